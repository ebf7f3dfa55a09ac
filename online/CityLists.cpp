#include "online/CityLists.h"

#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"

namespace {

constexpr DWORD kProvinceBytes = 256;
constexpr DWORD kCityBytes = 1024;

// Reads one value of city.ini and appends its non-empty ";"-separated names. ";" is never the
// second byte of a GBK character, so cutting the bytes there keeps every character whole.
void AppendNames(const std::string& section, const std::string& key, DWORD bufferBytes, std::vector<std::string>& out) {
  const std::string file = platform::WideToGbk(platform::PathToWide(platform::ProgramFolder() / "city.ini"));
  std::string buffer(bufferBytes, '\0');
  const DWORD length =
      GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(), bufferBytes, file.c_str());
  buffer.resize(length);
  // A value cut at the buffer's end may end in the first byte of a character: drop that byte.
  std::size_t whole = 0;
  while (whole < buffer.size()) {
    const bool lead = static_cast<unsigned char>(buffer[whole]) >= 0x81;
    if (lead && whole + 1 >= buffer.size()) break;
    whole += lead ? 2 : 1;
  }
  buffer.resize(whole);
  std::size_t start = 0;
  while (start <= buffer.size()) {
    std::size_t end = buffer.find(';', start);
    if (end == std::string::npos) end = buffer.size();
    if (end > start) out.push_back(buffer.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

bool GetProvinceList(std::vector<std::string>& out) {
  AppendNames("province", "city", kProvinceBytes, out);
  return true;
}

bool GetCityList(std::vector<std::string>& out, const std::string& province) {
  AppendNames(province, province, kCityBytes, out);
  return true;
}

bool GetCityDailyInfoList(const std::string&, std::vector<WeatherDayText>& out, const std::string&) {
  out.clear();
  return false;
}

bool GetCityDailyInfo(WeatherDayText&, const std::string&, const std::string&) { return false; }
