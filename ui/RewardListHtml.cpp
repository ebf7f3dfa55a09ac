#include "ui/RewardListHtml.h"

#include "platform/base/CodePage.h"

namespace ui {

namespace {

constexpr const wchar_t* kLineBreakMark = L"&nbsp;";

std::wstring Tabs(int count) { return std::wstring(static_cast<std::size_t>(count), L'\t'); }

// An answer's content: escaped, with each "&nbsp;" of the server turned into a line break.
std::wstring AnswerContent(const std::wstring& text) {
  std::wstring out;
  std::size_t from = 0;
  const std::wstring mark = kLineBreakMark;
  for (std::size_t at = text.find(mark); at != std::wstring::npos; at = text.find(mark, from)) {
    out += EscapeHtml(text.substr(from, at - from)) + L"<br>";
    from = at + mark.size();
  }
  return out + EscapeHtml(text.substr(from));
}

std::wstring AnswersPart(const std::vector<SuggestReply>& answers) {
  if (answers.empty())
    return L"<div class=\"staticText\" ><p>回复于：</p></div>" + Tabs(7) + L"<div id=\"RespondContent\"></div>";
  std::wstring out;
  for (const SuggestReply& a : answers) {
    out += L"<div class=\"staticText\" ><p>回复于：" + EscapeHtml(RewardTime(platform::GbkToWide(a.sDateTime))) +
           L"</p></div>" + Tabs(8) + L"<div id=\"RespondContent\">" + AnswerContent(platform::GbkToWide(a.sContent)) +
           L"</div><br>";
  }
  return out;
}

}  // namespace

std::wstring RewardTime(const std::wstring& time) {
  std::wstring out;
  for (wchar_t c : time) {
    if (c == L'.') break;
    out += c == L'T' ? std::wstring(L"  ") : std::wstring(1, c);
  }
  return out;
}

std::wstring BuildRewardListHtml(const std::vector<SuggestEntry>& ideas) {
  std::wstring html;
  for (const SuggestEntry& idea : ideas) {
    html += L"<div class=\"staticText\" >" + Tabs(3) + L"<div id=\"LoginName\"style=\"float:left\">" +
            EscapeHtml(platform::GbkToWide(idea.sUserName)) + L"</div>" + Tabs(3) +
            L"<div id=\"AdviceTime\" style=\"margin-left:400px;\">分享于：" +
            EscapeHtml(RewardTime(platform::GbkToWide(idea.sSubmitTime))) + L"</div>" + Tabs(3) + L"</div>" + Tabs(3) +
            L"<div id=\"AskContent\">" + EscapeHtml(platform::GbkToWide(idea.sContent)) + L"</div>" + Tabs(3) +
            AnswersPart(idea.vecReply) + Tabs(3) + L"<div class=\"line\"></div>";
  }
  return html;
}

}  // namespace ui
