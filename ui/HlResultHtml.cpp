#include "ui/HlResultHtml.h"

#include "platform/base/CodePage.h"

namespace ui {

namespace {

// The runs of white space between the pieces of a block, as the page has always been written.
const std::wstring kTitleGap(6, L'\t');
const std::wstring kRowGap = std::wstring(6, L'\t') + L"  ";

void ReplaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with) {
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

std::wstring FindModernName(const COMUSENAME& terms, const std::string& classic) {
  std::wstring modern;
  for (const Dorrin_COMUSENAME& term : terms.vecComUseName)
    if (term.sDetailOriginalName == classic) modern = platform::GbkToWide(term.sDetailModernName);
  return modern;
}

std::wstring BuildResultHtml(const std::vector<Dorrin_HDJR>& results, const COMUSENAME& terms) {
  std::wstring html;
  for (const Dorrin_HDJR& record : results) {
    const std::wstring classic = EscapeHtml(platform::GbkToWide(record.sTerm));
    const std::wstring modern = EscapeHtml(FindModernName(terms, record.sTerm));
    html += L"<div class=\"hlTitle\">黄历查询传统词<span class=\"OutShow\">\"" + classic +
            L"\"</span>，现代理解也是<span class=\"OutShow\">\"" + modern + L"\"</span>意思 " + kTitleGap +
            L"其结果&nbsp;&nbsp;&nbsp;&nbsp;<b>" + std::to_wstring(record.vecDays.size()) + L"个</b></div>";
    for (const CEvyDayAdviceInfo& day : record.vecDays) {
      std::wstring yi = EscapeHtml(platform::GbkToWide(day.sAppropriate));
      std::wstring ji = EscapeHtml(platform::GbkToWide(day.sQuit));
      ReplaceAll(yi, modern, L"<b>" + modern + L"</b>");
      ReplaceAll(ji, modern, L"<b>" + modern + L"</b>");
      const std::wstring& R = kRowGap;
      html += L"<div class=\"hlTable\"> <table>" + R + L"<tr>" + R + L"<td>" +
              EscapeHtml(platform::GbkToWide(day.sDateInfo)) + L"</td>" + R + L"</tr>" + R + L"<tr><td><table>" + R +
              L"<tr><td valign=\"top\" width=\"20px\" class=\"Yi\">宜</td><td>" + yi + L"</td>" + R + L"</tr>" + R +
              L"<tr>" + R + L"<td span class=\"Ji\">忌</td><td>" + ji + L"</td>" + R + L"</tr></table></td></tr>" + R +
              L"</table></div><div class=\"line\"></div>";
    }
  }
  return html;
}

}  // namespace ui
