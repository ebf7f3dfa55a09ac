#pragma once
// The weather picture of a forecast's weather text. Texts and icon names are GBK; a picture is
// "Image/Normal/SolenHelp/天气图标/" + icon name + ".png" below the program folder.
#include <span>
#include <string>

#include "platform/base/CString.h"
#include "platform/gdi/GdiPlus.h"

namespace ui {

// A weather text with the icon the feed's compound texts are shown with.
struct WeatherIconRow {
  const char* weather;
  const char* icon;
};
// The fixed table of compound texts.
std::span<const WeatherIconRow> WeatherIconTable();

// The file name of an icon's picture, relative to the program folder.
CStringW WeatherPictureName(const std::string& icon);
// The no-data picture's name.
CStringW NoWeatherPictureName();
// The icon's picture through the image-pack reader; owned by the caller, 0 x 0 when missing.
Gdiplus::Image* LoadWeatherPicture(const std::string& icon);

// The icon name of a weather text: the table's, else the whole text or the part after the last
// "转" when a picture of that name exists, else by the first of 雨, 雪, 风, 雾, 尘 in the text
// (大雨, 大雪, 大风, 雾, 沙尘暴); empty when none of these applies.
std::string WeatherIconName(const std::string& weather);

}  // namespace ui
