#pragma once
// The idea board's list area as HTML: one block per idea with its user, time and content and the
// answers given to it. Every text from the server is escaped, so it shows as text.
#include <string>
#include <vector>

#include "online/SuggestAnswers.h"
#include "ui/HtmlEscape.h"

namespace ui {

// The HTML of every idea in order (texts GBK, as the server client reads them).
std::wstring BuildRewardListHtml(const std::vector<SuggestEntry>& ideas);
// A time of the server as shown: each "T" becomes two blanks, and a fraction after "." goes.
std::wstring RewardTime(const std::wstring& time);

}  // namespace ui
