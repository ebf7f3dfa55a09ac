// The icon name of every weather text: the table of compound texts, a picture named after the whole
// text or its last part, the kind of weather by character, and no icon at all; checked against the
// skin the build drew.
#include "UiFixture.h"
#include "controls/SkinDraw.h"
#include "platform/base/CodePage.h"
#include "ui/WeatherIconName.h"

namespace {

std::wstring IconOf(const std::wstring& weather) {
  return platform::GbkToWide(ui::WeatherIconName(platform::WideToGbk(weather)));
}

class WeatherIconNameTest : public uitest::UiTest {};

TEST_F(WeatherIconNameTest, EveryCompoundTextOfTheTableHasItsIconAndTheIconAPicture) {
  const auto table = ui::WeatherIconTable();
  EXPECT_EQ(table.size(), 45u);
  for (const ui::WeatherIconRow& row : table) {
    const std::wstring weather = platform::GbkToWide(row.weather);
    EXPECT_EQ(IconOf(weather), platform::GbkToWide(row.icon)) << platform::WideToUtf8(weather);
    std::unique_ptr<Gdiplus::Image> picture(ui::LoadWeatherPicture(row.icon));
    EXPECT_GT(skindraw::Width(picture.get()), 0) << platform::WideToUtf8(weather);
  }
}

TEST_F(WeatherIconNameTest, OtherTextsByTheirPictureTheirLastPartOrTheirKind) {
  struct Case {
    const wchar_t* weather;
    const wchar_t* icon;
  };
  const Case cases[] = {
      {L"晴", L"晴"},                // a picture of the whole text
      {L"雨夹雪", L"雨夹雪"},
      {L"霾", L"霾"},
      {L"小雨转晴", L"晴"},          // not in the table: the part after "转"
      {L"雷阵雨转扬沙", L"扬沙"},
      {L"阴转中雪", L"大雪"},        // 中雪 has no picture: by kind, 雪
      {L"大雨转雾霾", L"大雨"},      // 雾霾 has no picture; 雨 comes first among the kinds
      {L"阵风", L"大风"},            // no picture of its own
      {L"轻雾", L"雾"},
      {L"沙尘", L"沙尘暴"},
      {L"小雪转雨", L"大雨"},        // 雨 is looked for before 雪
      {L"晴间", L""},                // none of the kinds
      {L"转", L""},
      {L"", L""},
      {L"../天气图标/晴", L""},     // a text naming a picture through another folder names none
      {L"小雨转../../天气图标/晴", L"大雨"},
      {L"..\\天气图标\\晴", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(IconOf(c.weather), c.icon) << platform::WideToUtf8(c.weather);
}

}  // namespace
