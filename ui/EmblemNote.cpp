#include "ui/EmblemNote.h"

#include <string>

#include "controls/SkinDraw.h"
#include "ui/TermLineBreak.h"
#include "ui/UiFonts.h"
#include "util/VqHelp.h"

namespace ui {

namespace {
constexpr COLORREF kNoteColour = RGB(0x8C, 0x54, 0x1D);
constexpr int kNoteFontHeight = 14;
constexpr int kNoteWeight = 500;
constexpr int kLineSpacing = 8;
constexpr int kGap = 16;       // between the picture and the note
constexpr int kNoteDrop = 12;  // the note's first line below the picture's top
// The note with the blanks and tabs at each line's end dropped: as in a word-wrapped static text
// they take no room there, so they never wrap onto an empty line of their own.
CStringW WithoutBlanksAtLineEnds(const wchar_t* note) {
  std::wstring out;
  const auto trim = [&out] {
    while (!out.empty() && (out.back() == L' ' || out.back() == L'\t')) out.pop_back();
  };
  for (const wchar_t* c = note; *c; ++c) {
    if (*c == L'\n') trim();
    out += *c;
  }
  trim();
  return CStringW(out.c_str());
}

}  // namespace

void MakeEmblemNoteFont(CFont& font) {
  LOGFONTW description = SongFont(kNoteFontHeight, kNoteWeight);
  description.lfPitchAndFamily = FF_SWISS;
  font.CreateFontIndirect(&description);
}

int DrawEmblemNote(CDC* dc, Gdiplus::Image* picture, int x, int y, int right, CFont& font, const wchar_t* note,
                   CStringW* lines) {
  if (!dc || !dc->GetSafeHdc()) return y;
  int left = x;
  if (picture && skindraw::Width(picture) > 0) {
    Gdiplus::Graphics g(dc->GetSafeHdc());
    skindraw::AtOwnSize(g, picture, x, y);
    left = x + skindraw::Width(picture) + kGap;
  }
  const int saved = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(kNoteColour);
  dc->SelectObject(&font);
  const int top = y + kNoteDrop;
  const auto charWidth = [dc](wchar_t c) { return dc->GetTextExtent(CStringW(c)).cx; };
  const CStringW broken(BreakBetweenTerms(WithoutBlanksAtLineEnds(note).str(), right - left, charWidth).c_str());
  if (lines) *lines = broken;
  const int height = VqHelp::DrawMultiLineText(dc, CRect(left, top, right, top + 1000), broken, kLineSpacing,
                                               DT_WORDBREAK | DT_EDITCONTROL, nullptr, 0);
  dc->RestoreDC(saved);
  return top + height;
}

}  // namespace ui
