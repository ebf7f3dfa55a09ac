#include "ui/TermLineBreak.h"

namespace ui {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\x3000'; }

bool IsSeparator(wchar_t c) {
  static constexpr std::wstring_view kPunctuation = L"、，,；;。.：:！!？?";
  return IsBlank(c) || kPunctuation.find(c) != std::wstring_view::npos;
}

// One term with the separators after it.
struct Piece {
  std::wstring text;
  int width = 0;         // of the whole piece
  int visibleWidth = 0;  // without its trailing blanks: the room it needs at a line's end
};

std::vector<Piece> SplitPieces(const std::wstring& text, const std::function<int(wchar_t)>& charWidth) {
  std::vector<Piece> pieces;
  for (std::wstring& term : SplitTerms(text)) {
    Piece piece;
    for (const wchar_t c : term) {
      piece.width += charWidth(c);
      if (!IsBlank(c)) piece.visibleWidth = piece.width;
    }
    piece.text = std::move(term);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

void TrimBlanksAtEnd(std::wstring& text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
}

// Breaks one line-feed-free paragraph into out.
void BreakParagraph(const std::wstring& paragraph, int width, const std::function<int(wchar_t)>& charWidth,
                    std::wstring& out) {
  std::wstring line;
  int used = 0;
  const auto endLine = [&] {
    TrimBlanksAtEnd(line);
    out += line;
    out += L'\n';
    line.clear();
    used = 0;
  };
  for (const Piece& piece : SplitPieces(paragraph, charWidth)) {
    if (used > 0 && used + piece.visibleWidth > width) endLine();
    if (used + piece.visibleWidth <= width) {
      line += piece.text;
      used += piece.width;
      continue;
    }
    // A term longer than a line on its own: cut where each line is full.
    for (const wchar_t c : piece.text) {
      const int w = charWidth(c);
      if (used > 0 && used + w > width && !IsBlank(c)) endLine();
      line += c;
      used += w;
    }
  }
  TrimBlanksAtEnd(line);
  out += line;
}

}  // namespace

std::vector<std::wstring> SplitTerms(const std::wstring& text) {
  std::vector<std::wstring> terms;
  std::wstring term;
  bool inSeparators = false;
  for (const wchar_t c : text) {
    if (inSeparators && !IsSeparator(c)) {
      terms.push_back(std::move(term));
      term.clear();
      inSeparators = false;
    }
    term += c;
    inSeparators = inSeparators || IsSeparator(c);
  }
  if (!term.empty()) terms.push_back(std::move(term));
  return terms;
}

std::wstring BreakBetweenTerms(const std::wstring& text, int width, const std::function<int(wchar_t)>& charWidth) {
  std::wstring out;
  std::size_t start = 0;
  while (true) {
    const std::size_t feed = text.find(L'\n', start);
    BreakParagraph(text.substr(start, feed == std::wstring::npos ? std::wstring::npos : feed - start), width, charWidth,
                   out);
    if (feed == std::wstring::npos) break;
    out += L'\n';
    start = feed + 1;
  }
  return out;
}

}  // namespace ui
