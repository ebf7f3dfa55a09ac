#include "ui/WeatherIconName.h"

#include <cstring>
#include <memory>

#include "controls/SkinDraw.h"
#include "platform/base/CodePage.h"
#include "ui/CJiuGongBaseDlg.h"

namespace ui {

namespace {

constexpr const wchar_t* kPictureFolder = L"Image/Normal/SolenHelp/天气图标/";
constexpr const wchar_t* kNoDataPicture = L"Image/Normal/SolenHelp/天气图标/没有数据.gif";
constexpr const char* kChange = "转";

// The last resort: the kind of weather by the first of these characters the text holds.
constexpr WeatherIconRow kByCharacter[] = {
    {"雨", "大雨"}, {"雪", "大雪"}, {"风", "大风"}, {"雾", "雾"}, {"尘", "沙尘暴"},
};

// An icon is a file name in the icon folder: a feed's text with a slash or a backslash (looked
// for in its characters, as a GBK trail byte may be 0x5C) would name a file elsewhere.
bool PictureExists(const std::string& icon) {
  if (icon.empty() || platform::GbkToWide(icon).find_first_of(L"/\\") != std::wstring::npos) return false;
  std::unique_ptr<Gdiplus::Image> picture(LoadWeatherPicture(icon));
  return skindraw::Width(picture.get()) > 0;
}

}  // namespace

CStringW WeatherPictureName(const std::string& icon) {
  return CStringW(kPictureFolder) + CStringW(platform::GbkToWide(icon).c_str()) + L".png";
}

CStringW NoWeatherPictureName() { return kNoDataPicture; }

Gdiplus::Image* LoadWeatherPicture(const std::string& icon) { return LoadPicture(WeatherPictureName(icon)); }

std::string WeatherIconName(const std::string& weather) {
  for (const WeatherIconRow& row : WeatherIconTable())
    if (weather == row.weather) return row.icon;
  if (PictureExists(weather)) return weather;
  // Byte searches over the GBK text, as the feed's texts have always been matched.
  const std::size_t change = weather.rfind(kChange);
  const std::string last = change == std::string::npos ? weather : weather.substr(change + std::strlen(kChange));
  if (PictureExists(last)) return last;
  for (const WeatherIconRow& row : kByCharacter)
    if (weather.find(row.weather) != std::string::npos) return row.icon;
  return {};
}

}  // namespace ui
