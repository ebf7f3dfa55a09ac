// Fuzz target for the replies of the public services and of the program's server: the first byte
// picks the reader the program calls on such a reply, the rest is the reply as it arrives. Every reader must give a result or a
// refusal; a refused reply leaves the caller's records as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "online/IpCityLocator.h"
#include "online/ReplyJson.h"
#include "online/SoapIpClient.h"
#include "online/WeatherReply.h"
#include "platform/base/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string reply(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 6) {
    case 0: {
      CurrentWeatherInfo now{"kept", "kept", "kept", "kept"};
      if (!ReadCurrentWeatherReply(reply, now) && now.temperature != "kept") std::abort();
      break;
    }
    case 1: {
      std::vector<ForecastDayInfo> days;
      const bool read = ReadForecastReply(reply, WeatherDate{2026, 12, 17}, days);
      if ((!read && !days.empty()) || days.size() > 6) std::abort();
      break;
    }
    case 2: {
      std::vector<std::wstring> texts = {L"kept"};
      if (!ReadCountryCityAnswer(reply, texts) && (texts.size() != 1 || texts[0] != L"kept")) std::abort();
      break;
    }
    case 3: {
      const std::wstring text = platform::GbkToWide(reply);
      std::wstring province, city;
      // A place that is found always names its province.
      if (SplitLocationText(text, province, city) && province.empty()) std::abort();
      if (AddressFromPage(text).size() > 31) std::abort();
      break;
    }
    case 4: {
      Json::Value out;
      ParseReplyJsonA(reply, out);
      break;
    }
    default: {
      std::wstring province = L"kept", city = L"kept";
      if (!ReadScriptNames(platform::GbkToWide(reply), province, city) && (province != L"kept" || city != L"kept")) {
        std::abort();
      }
      break;
    }
  }
  return 0;
}
