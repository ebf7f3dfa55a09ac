// Line breaking of VqHelp: texts cut into lines that fit a rectangle's width.
#include <algorithm>
#include <functional>

#include "platform/base/CodePage.h"
#include "platform/gdi/AfxDc.h"
#include "util/VqHelp.h"

namespace {

int Extent(CDC* dc, const CStringW& text) { return dc->GetTextExtent(text).cx; }

// The text as it reads after a round trip through the ANSI code page (characters it lacks become "?").
CStringW ThroughAnsi(const CStringW& text) {
  return CStringW(platform::ToWide(platform::FromWide(text.str(), CP_ACP), CP_ACP));
}

bool FitsWhole(CRect rect, const CStringW& text, std::vector<CStringW>& lines, CDC* dc) {
  if (Extent(dc, text) > rect.Width()) return false;
  lines.push_back(text);
  return true;
}

// Breaks text line by line: endsBefore(start, i) tells whether the line from start must end before
// character i, breakAt(start, i) where it then ends, store(line, forced) keeps it (forced: a line
// not ended by a break of the rule, the last one or a character wider than a line on its own).
// A line that would end empty takes its first character alone, so breaking always ends.
void BreakLines(const CStringW& text, const std::function<bool(int, int)>& endsBefore,
                const std::function<int(int, int)>& breakAt, const std::function<void(const CStringW&, bool)>& store) {
  int start = 0;
  int i = start;
  while (i < text.GetLength()) {
    if (!endsBefore(start, i)) {
      ++i;
      continue;
    }
    int end = breakAt(start, i);
    bool forced = false;
    if (end <= start) {
      end = start + 1;
      forced = true;
    }
    store(text.Mid(start, end - start), forced);
    start = end;
    i = std::max(i, start);
  }
  if (start < text.GetLength()) store(text.Mid(start), true);
}

}  // namespace

bool VqHelp::SegmentNormalStr(CRect rect, CStringW text, std::vector<CStringW>& lines, CDC* dc) {
  lines.clear();
  if (!dc) return false;
  const int width = rect.Width();
  CStringW line;
  int sum = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const CStringW ch(text.GetAt(i));
    const int w = Extent(dc, ch);
    if (w > width) {
      lines.clear();
      return false;
    }
    if (sum + w > width) {
      lines.push_back(line);
      line = ch;
      sum = w;
    } else {
      line += ch;
      sum += w;
    }
  }
  if (!line.IsEmpty()) lines.push_back(line);
  return true;
}

bool VqHelp::SegmentEngStr(CRect rect, CStringW text, std::vector<CStringW>& lines, CDC* dc) {
  lines.clear();
  if (!dc) return false;
  if (FitsWhole(rect, text, lines, dc)) return true;
  const int width = rect.Width();
  // The capacity test compares the height the lines need with the rectangle's width, as callers
  // have always had it; the rectangle's height is used nowhere.
  const CSize whole = dc->GetTextExtent(text);
  if (width > 0) {
    const long long needed = (whole.cx + width - 1) / width;
    if (needed * whole.cy > width) return false;
  }
  BreakLines(
      text, [&](int start, int i) { return Extent(dc, text.Mid(start, i - start + 1)) >= width - 8; },
      [](int, int i) { return i; },
      [&](const CStringW& piece, bool forced) {
        CStringW line = piece;
        const wchar_t last = line.IsEmpty() ? L'\0' : line.GetAt(line.GetLength() - 1);
        if (!forced && last != L'-' && last != L' ') line += L'-';
        lines.push_back(line);
      });
  return true;
}

bool VqHelp::SegmentEngSentenceStr(CRect rect, CStringW text, std::vector<CStringW>& lines, CDC* dc) {
  lines.clear();
  if (!dc) return false;
  if (FitsWhole(rect, text, lines, dc)) return true;
  const int width = rect.Width();
  BreakLines(
      text, [&](int start, int i) { return Extent(dc, text.Mid(start, i - start + 1)) > width; },
      [&](int start, int i) {
        for (int p = i - 1; p >= start; --p)
          if (text.GetAt(p) == L' ' || text.GetAt(p) == L'_') return p + 1;  // the space stays on the line
        return i;
      },
      [&](const CStringW& piece, bool) { lines.push_back(piece); });
  return true;
}

bool VqHelp::SegmentChnStr(CRect rect, CStringW text, std::vector<CStringW>& lines, CDC* dc, int limit,
                           CStringW clauseSep, CStringW phraseSep) {
  lines.clear();
  if (!dc) return false;
  if (FitsWhole(rect, text, lines, dc)) return true;
  if (clauseSep.IsEmpty()) clauseSep = L"；";
  if (phraseSep.IsEmpty()) phraseSep = L"，";
  int clauseEnd = text.Find(clauseSep);
  if (clauseEnd < 0) clauseEnd = text.Find(L';');
  const CStringW clause = clauseEnd < 0 ? text : text.Left(clauseEnd);
  const int width = rect.Width();
  int count = 0;
  // Stores an ended line; true when it was the last one the limit allows.
  auto endLine = [&](const CStringW& line) {
    ++count;
    if (count != limit) {
      lines.push_back(line);
      return false;
    }
    int cut = line.ReverseFind(phraseSep.GetAt(0));
    if (cut < 0 && phraseSep == L"，") cut = line.ReverseFind(L',');
    if (cut < 0) lines.push_back(line);
    else if (cut > 0) lines.push_back(line.Left(cut));
    return true;
  };
  CStringW line;
  for (int i = 0; i < clause.GetLength(); ++i) {
    const CStringW candidate = ThroughAnsi(line + clause.GetAt(i));
    if (Extent(dc, candidate) < width) {
      line = candidate;
      continue;
    }
    if (line.IsEmpty()) {
      // A character that reaches the width on its own gets a line of its own.
      if (endLine(candidate)) return true;
      continue;
    }
    if (endLine(line)) return true;
    line = ThroughAnsi(CStringW(clause.GetAt(i)));
  }
  if (!line.IsEmpty()) lines.push_back(line);
  return true;
}

bool VqHelp::SegmentChnStrByFlag(CRect rect, const CStringW& text, std::vector<CStringW>& lines, CDC* dc,
                                 const CStringW& delimiters) {
  if (!dc) return false;
  int start = 0;
  for (int i = 0; i <= text.GetLength(); ++i) {
    if (i < text.GetLength() && delimiters.Find(text.GetAt(i)) < 0) continue;
    if (i > start) {
      std::vector<CStringW> piece;
      if (SegmentNormalStr(rect, text.Mid(start, i - start), piece, dc)) lines.insert(lines.end(), piece.begin(), piece.end());
    }
    start = i + 1;
  }
  return true;
}
