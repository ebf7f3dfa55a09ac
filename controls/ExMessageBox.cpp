#include "controls/ExMessageBox.h"

#include <cwchar>

#include "controls/CExMessageBoxDlg.h"
#include "platform/win/CWinApp.h"
#include "platform/win/UiThread.h"

namespace {

constexpr LOGFONTW StyleFont() {
  LOGFONTW lf{};
  lf.lfHeight = 13;
  lf.lfWeight = 400;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfPitchAndFamily = FF_SWISS;
  const wchar_t face[] = L"宋体";
  for (std::size_t i = 0; i < std::size(face); ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

// The caption sits on the light gold title band of the dialog mask, which the dialogs' black titles
// share, so both rows give it a dark colour: a deep slate for row 1 and a lacquer brown for row 6
// (pale colours would vanish on the band).
constexpr ExMessageBoxStyle kStyles[] = {
    {1, StyleFont(), 0x6B563A, 0x503C1E},
    {6, StyleFont(), 0x0B3461, 0x111A5C},
};

CStringW CaptionFor(const wchar_t* caption, CWnd* owner) {
  if (caption) return caption;
  if (!owner) return L"ExMessageBox";
  CStringW title;
  owner->GetWindowText(title);
  const int blank = title.Find(L' ');
  return blank > 0 ? title.Left(blank) : title;
}

int ShowBox(const wchar_t* text, wchar_t* caption, UINT type, LOGFONTW* font, COLORREF textColor, COLORREF titleColor,
            CWnd* parent) {
  CWnd* owner = parent ? parent : AfxGetMainWnd();
  if (owner && !::IsWindow(owner->GetSafeHwnd())) owner = nullptr;
  const LOGFONTW standard = StyleFont();
  CExMessageBoxDlg box(text ? text : L"", CaptionFor(caption, owner), type, owner);
  box.SetTextFont(font ? *font : standard);
  box.SetColors(textColor, titleColor);
  box.DoModal();
  return box.Result();
}

}  // namespace

const ExMessageBoxStyle& FindExMessageBoxStyle(int id) {
  for (const auto& row : kStyles)
    if (row.id == id) return row;
  return kStyles[1];
}

int ExMessageBox(const wchar_t* text, wchar_t* caption, UINT type, LOGFONTW* font, COLORREF textColor,
                 COLORREF titleColor, CWnd* parent) {
  // Windows belong to the UI thread: a worker's box is made and run there while the worker waits.
  int result = -1;
  platform::win::RunOnUiThread([&] { result = ShowBox(text, caption, type, font, textColor, titleColor, parent); });
  return result;
}

int ExMessageBox(int style, const wchar_t* text, wchar_t* caption, UINT type, CWnd* parent) {
  ExMessageBoxStyle row = FindExMessageBoxStyle(style);
  return ExMessageBox(text, caption, type, &row.font, row.textColor, row.titleColor, parent);
}
