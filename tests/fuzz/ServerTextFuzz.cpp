// Fuzz target for texts of the servers that the desktop interface puts on show: the first byte
// picks the use, the rest is the text (GBK, as the server client reads it).
// - a weather text of the feed names a picture in the weather icon folder only, never a path;
// - the idea board's ideas and answers are escaped into its list page: only the page's own
//   markup (and a line break per "&nbsp;" of an answer) is markup;
// - a server's address is a web address only with a host and without blanks or backslashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "online/SuggestAnswers.h"
#include "platform/base/CodePage.h"
#include "tests/fuzz/support/FuzzSupport.h"
#include "ui/RewardListHtml.h"
#include "ui/WeatherIconName.h"
#include "ui/WebAddress.h"

namespace {

std::size_t Count(const std::wstring& text, const std::wstring& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::vector<SuggestEntry> Ideas(const std::string& text) {
  SuggestEntry idea{text, text, text, {{text, text}, {text, text}}};
  return {idea, idea};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::wstring wide = platform::GbkToWide(text);
  switch (data[0] % 3) {
    case 0: {
      const std::wstring icon = platform::GbkToWide(ui::WeatherIconName(text));
      fuzz::Check(icon.find_first_of(L"/\\") == std::wstring::npos,
                  "a weather icon name names no other folder");
      break;
    }
    case 1: {
      const std::wstring html = ui::BuildRewardListHtml(Ideas(text));
      const std::wstring plain = ui::BuildRewardListHtml(Ideas("x"));
      // Each answer's content turns each of its "&nbsp;" into one "<br>".
      const std::size_t breaks = 4 * Count(wide, L"&nbsp;");
      fuzz::Check(Count(html, L"<") == Count(plain, L"<") + breaks, "server texts add no markup to the idea list");
      break;
    }
    default:
      if (ui::IsWebAddress(wide)) {
        fuzz::Check(wide.find_first_of(L" \t\r\n\\") == std::wstring::npos, "a web address has no blank or backslash");
      }
      break;
  }
  return 0;
}
