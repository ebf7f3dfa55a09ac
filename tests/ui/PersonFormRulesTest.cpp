// The person form's rules without its window: the name, date and place checks with their
// messages, the stored place text and typed moment, the sex of an honorific, and the
// true-solar-time offset and shifted moment.
#include <gtest/gtest.h>

#include "platform/base/CodePage.h"
#include "ui/PersonFormRules.h"

namespace {

namespace pf = ui::personform;
using platform::WideToGbk;
using platform::WideToUtf8;

TEST(PersonFormRules, NamesAreOneOrTwoAndOneToThreeChineseCharacters) {
  struct Case {
    std::string surname, given;
    const wchar_t* message;
    pf::NameField field;
  };
  const std::string fullWidthComma = "\xA3\xAC";
  const Case cases[] = {
      {WideToGbk(L"张"), WideToGbk(L"三"), L"", pf::NameField::kNone},
      {WideToGbk(L"欧阳"), WideToGbk(L"一二三"), L"", pf::NameField::kNone},
      {"", WideToGbk(L"三"), L"姓为空", pf::NameField::kSurname},
      {WideToGbk(L"欧阳子"), WideToGbk(L"三"), L"姓氏过长，不能超过2个汉字", pf::NameField::kSurname},
      {"Z", WideToGbk(L"三"), L"姓氏包含非汉字", pf::NameField::kSurname},
      {WideToGbk(L"张") + "ab", WideToGbk(L"三"), L"姓氏包含非汉字", pf::NameField::kSurname},
      {WideToGbk(L"张") + fullWidthComma, WideToGbk(L"三"), L"姓氏包含非汉字", pf::NameField::kSurname},
      {WideToGbk(L"张"), "", L"名字为空", pf::NameField::kGivenName},
      {WideToGbk(L"张"), WideToGbk(L"一二三四"), L"名字过长，不能超过3个汉字", pf::NameField::kGivenName},
      {WideToGbk(L"张"), WideToGbk(L"明") + "A", L"名字包含非汉字", pf::NameField::kGivenName},
      {WideToGbk(L"张"), WideToGbk(L"明") + fullWidthComma, L"名字包含非汉字", pf::NameField::kGivenName},
  };
  for (const Case& c : cases) {
    const pf::NameCheck check = pf::CheckNames(c.surname, c.given);
    EXPECT_EQ(WideToUtf8(check.message), WideToUtf8(c.message)) << platform::GbkToUtf8(c.surname + "/" + c.given);
    EXPECT_EQ(check.field, c.field) << platform::GbkToUtf8(c.surname + "/" + c.given);
  }
}

TEST(PersonFormRules, DateAndPlaceChecksSayWhatIsWrong) {
  EXPECT_EQ(pf::CheckBirthDate(1990, 5, L"23", 1990, 4, 12), L"");
  EXPECT_EQ(pf::CheckBirthDate(99, 5, L"23", 99, 4, 12), L"目前支持的公历日期范围在100年至2199年");
  EXPECT_EQ(pf::CheckBirthDate(2200, 5, L"23", 2200, 4, 12), L"目前支持的公历日期范围在100年至2199年");
  EXPECT_EQ(pf::CheckBirthDate(1990, 13, L"23", 1990, 4, 12), L"月份只能在1至12之间");
  EXPECT_EQ(pf::CheckBirthDate(1990, 5, L"", 1990, 4, 12), L"出生日期没有填完");
  EXPECT_EQ(pf::CheckBirthDate(1990, 5, L"0", 1990, 0, 12), L"出生日期没有填完");

  CityInfo place;
  place.province = L"北京", place.city = L"北京";
  place.longitudeDegrees = 179, place.longitudeMinutes = 59;
  EXPECT_EQ(pf::CheckPlace(true, place), L"");
  place.longitudeDegrees = 180;
  EXPECT_EQ(pf::CheckPlace(true, place), L"经纬度信息不对");
  place.longitudeDegrees = 120, place.longitudeMinutes = 60;  // a degree has 60 minutes: 0..59
  EXPECT_EQ(pf::CheckPlace(true, place), L"经纬度信息不对");
  place.longitudeMinutes = -1;
  EXPECT_EQ(pf::CheckPlace(true, place), L"经纬度信息不对");
  EXPECT_EQ(pf::CheckPlace(false, place), L"");  // by region the typed longitude is not used
  place.city.clear();
  EXPECT_EQ(pf::CheckPlace(false, place), L"出生地区还未选择");
  place.city = L"北京", place.province.clear(), place.longitudeMinutes = 0;
  EXPECT_EQ(pf::CheckPlace(true, place), L"出生地区还未选择");
}

TEST(PersonFormRules, PlaceTextReadsBothFormsAndWritesTheFourPartOne) {
  const pf::PlaceText old = pf::ReadPlaceText(WideToGbk(L"是|北京|北京"));
  EXPECT_TRUE(old.corrected);
  EXPECT_FALSE(old.byLongitude);
  EXPECT_EQ(old.province, WideToGbk(L"北京"));
  EXPECT_EQ(old.city, WideToGbk(L"北京"));
  const pf::PlaceText typed = pf::ReadPlaceText(WideToGbk(L"否|B|广东|广州"));
  EXPECT_FALSE(typed.corrected);
  EXPECT_TRUE(typed.byLongitude);
  EXPECT_EQ(typed.city, WideToGbk(L"广州"));
  EXPECT_EQ(pf::FormatPlaceText(typed), WideToGbk(L"否|B|广东|广州"));
  EXPECT_EQ(pf::FormatPlaceText(old), WideToGbk(L"是|A|北京|北京"));
  const pf::PlaceText empty = pf::ReadPlaceText("");
  EXPECT_FALSE(empty.corrected);
  EXPECT_TRUE(empty.province.empty());
}

TEST(PersonFormRules, TypedMomentHasExactlyFiveNumbers) {
  EXPECT_EQ(pf::ReadSavedInput("1990-5-6-23-10"), (std::array<int, 5>{1990, 5, 6, 23, 10}));
  EXPECT_EQ(pf::ReadSavedInput("1700-1-2-3-4"), (std::array<int, 5>{1800, 1, 2, 3, 4}));
  for (const char* bad : {"1990-5-6-23", "1990-5-6-23-10-1", "", "a-b-c-d-e", "1990--6-23-10"})
    EXPECT_FALSE(pf::ReadSavedInput(bad)) << bad;
}

TEST(PersonFormRules, HonorificGivesTheSex) {
  for (const wchar_t* male : {L"先生", L"君", L"阁下"}) EXPECT_STREQ(pf::SexOfHonorific(male), L"男");
  for (const wchar_t* female : {L"小姐", L"女士", L"夫人"}) EXPECT_STREQ(pf::SexOfHonorific(female), L"女");
}

TEST(PersonFormRules, TrueSolarOffsetKeepsHoursAndMinutes) {
  EXPECT_EQ(pf::TrueSolarOffset(-1234), -20 * 60);
  EXPECT_EQ(pf::TrueSolarOffset(1234), 20 * 60);
  EXPECT_EQ(pf::TrueSolarOffset(59), 0);
  EXPECT_EQ(pf::TrueSolarOffset(-3725), -(3600 + 2 * 60));
  EXPECT_EQ(pf::TrueSolarOffset(86400 + 3661), 3660);  // whole days dropped

  const auto back = pf::ShiftMoment(DateInfo(2000, 1, 1, 0, 10), -20 * 60);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, DateInfo(1999, 12, 31, 23, 50));
  EXPECT_FALSE(pf::ShiftMoment(DateInfo(2001, 2, 30, 12, 0), 60));
  EXPECT_FALSE(pf::ShiftMoment(DateInfo(2001, 2, 3, -1, 0), 60));
}

}  // namespace
