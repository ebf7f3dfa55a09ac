/*
 * Turns a text into measured lines. LayoutText splits it into paragraphs at line ends, strips
 * mnemonic prefixes, expands tabs and then has BreakParagraph cut each paragraph to the width. The
 * breaking works on character offsets from the font face, so a line's width is the difference of
 * two offsets rather than a new measurement. The line limit is applied before the ellipses, since
 * the last kept line may have to show that text was left out.
 */
#include "platform/gdi/TextLayout.h"

#include <algorithm>

namespace platform::gdi {
namespace {

constexpr wchar_t kEllipsis[] = L"...";

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == 0x3000; }

// Wide (East Asian) characters may be broken before and after, like the original platform does.
bool IsWide(wchar_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Allows a break after a space and on either side of a wide character. The start and the end of
// the text are no breaks, since one there would leave an empty line. In "ab cd" the only break is
// before "c", at 3.
bool CanBreakBefore(std::wstring_view s, std::size_t i) {
  if (i == 0 || i >= s.size()) return false;
  return IsSpace(s[i - 1]) || IsWide(s[i - 1]) || IsWide(s[i]);
}

struct Paragraph {
  std::wstring text;
  // Indexes the text after the prefixes are removed, not the original; −1 means none.
  int underlineAt = -1;
};

// Removes mnemonic prefixes: "&x" underlines x, "&&" is one "&".
Paragraph StripPrefixes(std::wstring_view s, UINT format) {
  Paragraph p;
  if (format & DT_NOPREFIX) {
    p.text.assign(s);
    return p;
  }
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'&') {
      // A lone "&" at the end is dropped. Only the first mnemonic is kept: "&Save &As" becomes
      // "Save As" with index 0.
      if (i + 1 >= s.size()) break;
      ++i;
      if (s[i] != L'&' && p.underlineAt < 0 && !(format & DT_HIDEPREFIX)) p.underlineAt = static_cast<int>(p.text.size());
    }
    p.text.push_back(s[i]);
  }
  return p;
}

// Tabs become spaces up to the next stop, every eight average character widths.
std::wstring ExpandTabs(const std::wstring& s, const FontFace& face) {
  if (s.find(L'\t') == std::wstring::npos) return s;
  const int stop = std::max(1, face.Metrics().aveCharWidth * 8);
  const int space = std::max(1, face.Width(L" "));
  std::wstring out;
  for (wchar_t c : s) {
    if (c != L'\t') {
      out.push_back(c);
      continue;
    }
    // With a stop of 56, a space of 4 and text ending at 30, the gap of 26 is rounded up to 7
    // spaces. Text that ends exactly on a stop goes on to the next one.
    const int at = face.Width(out);
    const int next = (at / stop + 1) * stop;
    out.append(static_cast<std::size_t>(std::max(1, (next - at + space - 1) / space)), L' ');
  }
  return out;
}

// x holds the offsets of the whole text, so from and to index it directly. The width is taken
// after the trailing spaces are trimmed, and a mnemonic outside the remaining range is dropped.
TextLine MakeLine(const std::wstring& text, std::size_t from, std::size_t to, const std::vector<int>& x, int underlineAt) {
  // Spaces where a line was broken are not drawn.
  while (to > from && IsSpace(text[to - 1])) --to;
  TextLine line;
  line.text = text.substr(from, to - from);
  line.width = x[to] - x[from];
  if (underlineAt >= static_cast<int>(from) && underlineAt < static_cast<int>(to)) line.underlineAt = underlineAt - static_cast<int>(from);
  return line;
}

}  // namespace

// With offsets 0, 10, 20, 30, 40, dots of 9 and a width of 35, two characters stay and the line is
// 29 wide. If not even the dots fit, they are left alone and run past the width.
void FitWithEllipsis(TextLine& line, int width, const FontFace& face, bool always) {
  if (!always && line.width <= width) return;
  const std::vector<int> x = face.Offsets(line.text);
  const int dots = face.Width(kEllipsis);
  std::size_t keep = line.text.size();
  while (keep > 0 && x[keep] + dots > width) --keep;
  line.text = line.text.substr(0, keep) + kEllipsis;
  line.width = x[keep] + dots;
  if (line.underlineAt >= static_cast<int>(keep)) line.underlineAt = -1;
}

namespace {

void BreakParagraph(const Paragraph& p, UINT format, int width, const FontFace& face, std::vector<TextLine>& out) {
  const std::wstring& s = p.text;
  const std::vector<int> x = face.Offsets(s);
  // An empty paragraph still yields one empty line, so blank lines keep their height.
  if (!(format & DT_WORDBREAK) || s.empty()) {
    out.push_back(MakeLine(s, 0, s.size(), x, p.underlineAt));
    out.back().text = s;  // without word breaks trailing spaces stay
    out.back().width = x[s.size()];
    return;
  }
  std::size_t start = 0;
  while (start < s.size()) {
    // fit becomes the first character that no longer fits on the line.
    std::size_t fit = start;
    while (fit < s.size() && x[fit + 1] - x[start] <= width) ++fit;
    if (fit == s.size()) {
      out.push_back(MakeLine(s, start, fit, x, p.underlineAt));
      break;
    }
    // An end that does not lie past start means that no break was found. Take "hello world" at 10
    // a character and a width of 80: fit is 8, the search goes back to 6, and the line "hello" is
    // trimmed to a width of 50.
    std::size_t end = 0;
    if (IsSpace(s[fit])) {
      end = fit;
    } else {
      for (std::size_t b = fit; b > start; --b)
        if (CanBreakBefore(s, b)) {
          end = b;
          break;
        }
    }
    if (end <= start) {
      if (format & DT_EDITCONTROL) {
        // An edit control breaks a word that is wider than the line, at least one character a line.
        end = std::max(fit, start + 1);
      } else {
        // Otherwise the word stays whole and runs past the edge.
        end = fit + 1;
        while (end < s.size() && !CanBreakBefore(s, end)) ++end;
      }
    }
    out.push_back(MakeLine(s, start, end, x, p.underlineAt));
    // Each way of choosing end puts it past start, so the loop advances. Spaces at the break are
    // skipped and do not open the next line.
    start = end;
    while (start < s.size() && IsSpace(s[start])) ++start;
  }
}

}  // namespace

std::vector<TextLine> LayoutText(std::wstring_view text, UINT format, int width, const FontFace& face, int maxLines) {
  std::vector<Paragraph> paragraphs;
  // Line ends are removed without a space in their place: "ab", a line end and "cd" become "abcd".
  if (format & DT_SINGLELINE) {
    std::wstring one;
    for (wchar_t c : text)
      if (c != L'\r' && c != L'\n') one.push_back(c);
    paragraphs.push_back(StripPrefixes(one, format));
  } else {
    std::size_t begin = 0;
    // The loop runs one step past the last character to close the last paragraph. A text ending in
    // a line feed therefore yields a final empty line, while a CR LF pair counts as one line end.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == L'\n' || text[i] == L'\r') {
        paragraphs.push_back(StripPrefixes(text.substr(begin, i - begin), format));
        if (i + 1 < text.size() && text[i] == L'\r' && text[i + 1] == L'\n') ++i;
        begin = i + 1;
      }
    }
  }
  std::vector<TextLine> lines;
  for (Paragraph& p : paragraphs) {
    if (format & DT_EXPANDTABS) p.text = ExpandTabs(p.text, face);
    BreakParagraph(p, format, width, face, lines);
  }
  const bool ellipsis = (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;
  bool cut = false;
  if (maxLines >= 0 && static_cast<int>(lines.size()) > maxLines) {
    lines.resize(static_cast<std::size_t>(maxLines));
    cut = true;
  }
  if (ellipsis) {
    for (TextLine& line : lines) FitWithEllipsis(line, width, face, false);
    if (cut && (format & DT_EDITCONTROL) && !lines.empty()) FitWithEllipsis(lines.back(), width, face, true);
  }
  return lines;
}

}  // namespace platform::gdi
