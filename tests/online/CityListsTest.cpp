/*
 * Checks the names read from a city.ini in the fixture's program folder: provinces come from one
 * fixed section, cities from the section named after their province. Names are written and
 * returned as GBK bytes, so they are converted to wide text before comparing. The calls for daily
 * weather are expected to fail.
 */
#include "online/CityLists.h"

#include "tests/online/ServiceFixture.h"

namespace {

class CityListsTest : public ServiceTest {
 protected:
  void WriteCityIni(const std::wstring& text) { std::ofstream(program_ / "city.ini") << Gbk(text); }
  static std::vector<std::wstring> Wide(const std::vector<std::string>& list) {
    std::vector<std::wstring> out;
    for (const auto& s : list) out.push_back(platform::GbkToWide(s));
    return out;
  }
};

TEST_F(CityListsTest, NamesAreAppendedWithoutEmptyPieces) {
  WriteCityIni(L"[province]\ncity=;北京;;广东;内蒙古;\n[广东]\n广东=广州;;深圳;\n");
  // An entry already in the list must stay in front of the names read.
  std::vector<std::string> provinces = {"kept"};
  EXPECT_TRUE(GetProvinceList(provinces));
  EXPECT_EQ(Wide(provinces), (std::vector<std::wstring>{L"kept", L"北京", L"广东", L"内蒙古"}));
  std::vector<std::string> cities;
  EXPECT_TRUE(GetCityList(cities, Gbk(L"广东")));
  EXPECT_EQ(Wide(cities), (std::vector<std::wstring>{L"广州", L"深圳"}));
  cities.clear();
  EXPECT_TRUE(GetCityList(cities, Gbk(L"西藏")));  // no such section
  EXPECT_TRUE(cities.empty());
}

TEST_F(CityListsTest, AMissingFileGivesNothingAndLongValuesAreCutOnACharacter) {
  std::vector<std::string> list;
  EXPECT_TRUE(GetProvinceList(list));
  EXPECT_TRUE(list.empty());
  // 130 two-byte characters: the 255-byte read would end inside the 128th.
  std::wstring many;
  for (int i = 0; i < 130; ++i) many += L'广';
  WriteCityIni(L"[province]\ncity=" + many + L"\n");
  EXPECT_TRUE(GetProvinceList(list));
  ASSERT_EQ(list.size(), 1u);
  // 127 whole characters of two bytes; byte 255 would be half a character, so it is dropped.
  EXPECT_EQ(list[0].size(), 254u);
  EXPECT_EQ(platform::GbkToWide(list[0]), many.substr(0, 127));
}

TEST_F(CityListsTest, ThereIsNoSourceOfDailyEntries) {
  // Starting with two entries proves that the failing call empties the list, while the single-day
  // call below leaves its argument as it was.
  std::vector<WeatherDayText> days(2);
  EXPECT_FALSE(GetCityDailyInfoList("a", days, "b"));
  EXPECT_TRUE(days.empty());
  WeatherDayText day;
  day.texts[0] = "kept";
  EXPECT_FALSE(GetCityDailyInfo(day, "b", "a"));
  EXPECT_EQ(day.texts[0], "kept");
}

}  // namespace
