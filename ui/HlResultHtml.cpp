#include "ui/HlResultHtml.h"

#include "platform/base/CodePage.h"
#include "ui/TermLineBreak.h"

namespace ui {

namespace {

// The runs of white space between the pieces of a block, as the page has always been written.
const std::wstring kTitleGap(6, L'\t');
const std::wstring kRowGap = std::wstring(6, L'\t') + L"  ";
constexpr wchar_t kWordJoiner = 0x2060;

void ReplaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with) {
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\x3000'; }

// The parts of a date line's term: "公历2024年3月8日(农历2024年1月28日)" gives the two dates.
std::vector<std::wstring> DateParts(const std::wstring& term) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (std::size_t at = term.find_first_of(L"(（", 1); at != std::wstring::npos; at = term.find_first_of(L"(（", at + 1)) {
    parts.push_back(term.substr(start, at - start));
    start = at;
  }
  parts.push_back(term.substr(start));
  return parts;
}

// The characters of a piece with a word joiner between every two: one word that no line ends in.
std::wstring Joined(const std::wstring& piece) {
  std::wstring joined;
  for (const wchar_t c : piece) {
    if (!joined.empty()) joined += kWordJoiner;
    joined += c;
  }
  return joined;
}

}  // namespace

std::wstring UnbreakablePieces(const std::wstring& text, const std::wstring& bold, bool dateParts) {
  const std::wstring escapedBold = EscapeHtml(bold);
  std::wstring html;
  for (const std::wstring& term : SplitTerms(text)) {
    std::size_t end = term.size();
    while (end > 0 && IsBlank(term[end - 1])) --end;
    const std::wstring word = term.substr(0, end);
    for (const std::wstring& part : dateParts ? DateParts(word) : std::vector{word}) {
      if (part.empty()) continue;
      std::wstring piece = EscapeHtml(part);
      if (escapedBold.empty() || piece.find(escapedBold) == std::wstring::npos) {
        html += EscapeHtml(Joined(part));
        continue;
      }
      ReplaceAll(piece, escapedBold, L"<b>" + escapedBold + L"</b>");
      html += L"<span class=\"term\">" + piece + L"</span>";
    }
    // The blank between two terms is where a line may end.
    if (end < term.size()) html += L' ';
  }
  return html;
}

std::wstring FindModernName(const COMUSENAME& terms, const std::string& classic) {
  std::wstring modern;
  for (const Dorrin_COMUSENAME& term : terms.vecComUseName)
    if (term.sDetailOriginalName == classic) modern = platform::GbkToWide(term.sDetailModernName);
  return modern;
}

std::size_t CountDays(const std::vector<Dorrin_HDJR>& results) {
  std::size_t days = 0;
  for (const Dorrin_HDJR& record : results) days += record.vecDays.size();
  return days;
}

std::wstring BuildResultHtml(const std::vector<Dorrin_HDJR>& results, const COMUSENAME& terms, std::size_t dayLimit) {
  std::wstring html;
  std::size_t written = 0;
  bool cut = false;
  for (const Dorrin_HDJR& record : results) {
    if (cut) break;
    const std::wstring classic = EscapeHtml(platform::GbkToWide(record.sTerm));
    const std::wstring modernName = FindModernName(terms, record.sTerm);
    const std::wstring modern = EscapeHtml(modernName);
    html += L"<div class=\"hlTitle\">黄历查询传统词<span class=\"OutShow term\">\"" + classic +
            L"\"</span>，现代理解也是<span class=\"OutShow term\">\"" + modern + L"\"</span>意思 " + kTitleGap +
            L"其结果&nbsp;&nbsp;&nbsp;&nbsp;<b>" + std::to_wstring(record.vecDays.size()) + L"个</b></div>";
    for (const CEvyDayAdviceInfo& day : record.vecDays) {
      if (written == dayLimit) {
        cut = true;
        break;
      }
      ++written;
      const std::wstring yi = UnbreakablePieces(platform::GbkToWide(day.sAppropriate), modernName, false);
      const std::wstring ji = UnbreakablePieces(platform::GbkToWide(day.sQuit), modernName, false);
      const std::wstring date = UnbreakablePieces(platform::GbkToWide(day.sDateInfo), L"", true);
      const std::wstring& R = kRowGap;
      html += L"<div class=\"hlTable\"> <table>" + R + L"<tr>" + R + L"<td>" + date + L"</td>" + R + L"</tr>" + R +
              L"<tr><td><table>" + R +
              L"<tr><td valign=\"top\" width=\"20px\" class=\"Yi\">宜</td><td>" + yi + L"</td>" + R + L"</tr>" + R +
              L"<tr>" + R + L"<td span class=\"Ji\">忌</td><td>" + ji + L"</td>" + R + L"</tr></table></td></tr>" + R +
              L"</table></div><div class=\"line\"></div>";
    }
  }
  return html;
}

}  // namespace ui
