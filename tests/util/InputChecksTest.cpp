#include <gtest/gtest.h>

#include "util/VqHelp.h"

namespace {

struct DateCase {
  const wchar_t* year;
  const wchar_t* month;
  const wchar_t* day;
  const wchar_t* hour;
  bool solar;
  bool leap;
  const wchar_t* message;  // empty: the date passes
  int badField;
};

void CheckDates(const DateCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const DateCase& c = cases[i];
    VqHelp::DATA_INFO date{c.year, c.month, c.day, c.hour, c.solar};
    int badField = 99;
    CStringW message = L"stale";
    const bool ok = VqHelp::IsYearMonDayLegality(badField, message, date, c.leap);
    const bool expectOk = *c.message == L'\0';
    SCOPED_TRACE(testing::Message() << "case " << i << ": " << c.year << "-" << c.month << "-" << c.day << " "
                                    << c.hour << (c.solar ? " solar" : " lunar") << (c.leap ? " leap" : ""));
    EXPECT_EQ(ok, expectOk);
    EXPECT_EQ(message.str(), std::wstring(c.message));
    EXPECT_EQ(badField, expectOk ? 99 : c.badField);
  }
}

class DateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { VqHelp::SetYearRang(1859, 2199); }
  void TearDown() override { VqHelp::SetYearRang(1859, 2199); }
};

TEST_F(DateCheckTest, GregorianDates) {
  const DateCase cases[] = {
      {L"2024", L"2", L"29", L"0", true, false, L"", 0},
      {L"2023", L"2", L"29", L"0", true, false, L"日期不符合实际", 3},
      {L"1900", L"2", L"29", L"0", true, false, L"日期不符合实际", 3},
      {L"2000", L"2", L"29", L"0", true, false, L"", 0},
      {L"2024", L"4", L"31", L"12", true, false, L"日期不符合实际", 3},
      {L"2024", L"12", L"31", L"23", true, false, L"", 0},
      {L"2024", L"01", L"09", L"08", true, false, L"", 0},
      {L"2024", L"2", L"00", L"1", true, false, L"日期不符合实际", 3},
      {L"2024", L"2", L"3", L"1", true, true, L"", 0},  // the leap flag means nothing for a Gregorian date
  };
  CheckDates(cases, std::size(cases));
}

TEST_F(DateCheckTest, EachFieldInOrder) {
  const DateCase cases[] = {
      {L"", L"x", L"x", L"x", true, false, L"年份不为空", 1},
      {L"0", L"1", L"1", L"1", true, false, L"年份不可以为0", 1},
      {L"20245", L"1", L"1", L"1", true, false, L"输入年份数字长度太长", 1},
      {L"0123", L"1", L"1", L"1", true, false, L"年份包含非数字", 1},
      {L"20a4", L"1", L"1", L"1", true, false, L"年份包含非数字", 1},
      {L"abcd", L"1", L"1", L"1", true, false, L"年份包含非数字", 1},
      {L"+999", L"1", L"1", L"1", true, false, L"年份包含非数字", 1},
      {L"-123", L"1", L"1", L"1", true, false, L"目前支持的日期范围在1859年至2199年", 1},
      {L"1800", L"1", L"1", L"1", true, false, L"目前支持的日期范围在1859年至2199年", 1},
      {L"2200", L"1", L"1", L"1", true, false, L"目前支持的日期范围在1859年至2199年", 1},
      {L"2024", L"", L"x", L"x", true, false, L"月份为空", 2},
      {L"2024", L"0", L"1", L"1", true, false, L"月份不可以为0", 2},
      {L"2024", L"123", L"1", L"1", true, false, L"月份输入数字太长", 2},
      {L"2024", L"1a", L"1", L"1", true, false, L"月份包含非数字,请输入小于3位数字月份", 2},
      {L"2024", L" 1", L"1", L"1", true, false, L"月份包含非数字,请输入小于3位数字月份", 2},
      {L"2024", L"13", L"1", L"1", true, false, L"月份不符合实际", 2},
      {L"2024", L"00", L"1", L"1", true, false, L"月份不符合实际", 2},
      {L"2024", L"1", L"", L"x", true, false, L"日期不为空", 3},
      {L"2024", L"1", L"0", L"1", true, false, L"日期不可以为0", 3},
      {L"2024", L"1", L"100", L"1", true, false, L"日期输入数字太长", 3},
      {L"2024", L"1", L"3x", L"1", true, false, L"日期包含非数字,请输入小于3位数字日期", 3},
      {L"2024", L"1", L"32", L"1", true, false, L"日期不符合实际", 3},
      {L"2024", L"1", L"1", L"", true, false, L"时数不为空", 4},
      {L"2024", L"1", L"1", L"123", true, false, L"时数输入数字太长", 4},
      {L"2024", L"1", L"1", L"1a", true, false, L"时数含非数字,请输入小于3位数字时数", 4},
      {L"2024", L"1", L"1", L"24", true, false, L"时数不符合实际", 4},
      {L"2024", L"1", L"1", L"0", true, false, L"", 0},
      {L"2024", L"1", L"1", L"00", true, false, L"", 0},
  };
  CheckDates(cases, std::size(cases));
}

TEST_F(DateCheckTest, LunarDates) {
  // Lunar 2020 has a leap 4th month of 29 days; lunar 2013's 12th month has 30 days.
  const DateCase cases[] = {
      {L"2020", L"4", L"29", L"5", false, true, L"", 0},
      {L"2020", L"4", L"30", L"5", false, true, L"该日不符合实际", 3},
      {L"2020", L"5", L"1", L"5", false, true, L"该月不是闰月", 2},
      {L"2020", L"5", L"1", L"5", false, false, L"", 0},
      {L"2013", L"12", L"30", L"5", false, false, L"", 0},
      {L"2020", L"4", L"00", L"5", false, true, L"", 0},  // a lunar day has no lower bound
      {L"2020", L"5", L"31", L"5", false, false, L"该日不符合实际", 3},
      {L"2020", L"5", L"1", L"24", false, false, L"时数不符合实际", 4},
  };
  CheckDates(cases, std::size(cases));
}

TEST_F(DateCheckTest, YearRangeIsProcessWide) {
  VqHelp::SetYearRang(100, 2199);
  const DateCase wide[] = {
      {L"123", L"1", L"1", L"1", true, false, L"", 0},
      {L"99", L"1", L"1", L"1", true, false, L"目前支持的日期范围在100年至2199年", 1},
  };
  CheckDates(wide, std::size(wide));
  VqHelp::SetYearRang(2199, 1859);  // not reordered: nothing passes
  const DateCase reversed[] = {{L"2000", L"1", L"1", L"1", true, false, L"目前支持的日期范围在2199年至1859年", 1}};
  CheckDates(reversed, std::size(reversed));
}

struct NameCase {
  int mode;  // -1: the surname check
  const wchar_t* name;
  const wchar_t* message;  // empty: the name passes
};

TEST(NameCheck, SurnamesAndGivenNames) {
  const NameCase cases[] = {
      {-1, L"王", L""},
      {-1, L"欧阳", L""},
      {-1, L" 欧阳\t", L""},  // blanks at both ends are trimmed
      {-1, L"欧阳王", L"姓氏过长，不能超过2个汉字"},
      {-1, L"", L"姓为空"},
      {-1, L"   ", L"姓为空"},
      {-1, L"王a", L"姓氏包含非汉字"},
      {-1, L"a王", L"姓氏包含非汉字"},
      {-1, L"ａ", L"姓氏包含非汉字"},    // full-width Latin letter: GBK row 0xA3
      {-1, L"①", L"姓氏包含非汉字"},     // circled digit: GBK row 0xA2
      {-1, L"\U00020000", L"姓氏包含非汉字"},  // no GBK form: becomes "?"
      {0, L"一二三", L""},
      {0, L"一二三四", L"名字过长，不能超过3个汉字"},
      {1, L"一二三四", L""},
      {2, L"一二三四", L""},
      {1, L"一二三四五", L""},
      {1, L"一二三四五六", L"名字过长，不能超过5个汉字"},
      {7, L"一二三四五六七八九十一二", L""},
      {0, L"", L"名字为空"},
      {1, L" ", L"名字为空"},
      {0, L"小明1", L"名字包含非汉字"},
      {2, L"John", L"名字包含非汉字"},
      {0, L"Jo", L"名字包含非汉字"},
  };
  for (const auto& c : cases) {
    CStringW message = L"stale";
    const CStringW name = c.name;
    const bool ok = c.mode < 0 ? VqHelp::IsSurnameLegality(name, message)
                               : VqHelp::IsFirstNameLegality(name, message, c.mode);
    EXPECT_EQ(ok, *c.message == L'\0') << c.mode << L" " << c.name;
    EXPECT_EQ(message.str(), std::wstring(c.message)) << c.mode << L" " << c.name;
    EXPECT_EQ(name.str(), std::wstring(c.name));  // the caller's text is not trimmed
  }
}

using Check = bool (*)(CStringW, CStringW&);

struct PatternCase {
  Check check;
  const wchar_t* text;
  const wchar_t* message;  // empty: the text passes
};

TEST(PatternCheck, AcceptedAndRefusedTexts) {
  const Check tel = VqHelp::IsTelephoneNumberLegality;
  const Check num = VqHelp::IsNumLegality;
  const Check qq = VqHelp::IsQQNumberLegality;
  const Check mail = VqHelp::IsEmailLegality;
  const wchar_t* telMsg = L"请输入11位数字合法手机号码";
  const wchar_t* numMsg = L"请输入两位小数的正实数";
  const wchar_t* bigMsg = L"请输入小于999999999的数字";
  const wchar_t* qqMsg = L"请输入大于4位且小于11位QQ号码";
  const wchar_t* mailMsg = L"email地址格式不对";
  const PatternCase cases[] = {
      {tel, L"13812345678", L""},
      {tel, L" 13812345678 ", L""},
      {tel, L"", L""},
      {tel, L"   ", L""},
      {tel, L"10812345678", telMsg},
      {tel, L"1381234567", telMsg},
      {tel, L"138123456789", telMsg},
      {tel, L"23812345678", telMsg},
      {tel, L"1381234567a", telMsg},
      {tel, L"1381234567８", telMsg},
      {num, L"12.5", L""},
      {num, L"12.34", L""},
      {num, L"0", L""},
      {num, L" 12 ", L""},
      {num, L"12a34", L""},  // the unescaped dot takes any character
      {num, L"", L""},
      {num, L"12.345", numMsg},
      {num, L"12.", numMsg},
      {num, L".5", numMsg},
      {num, L"-1", numMsg},
      {num, L"1e5", L""},    // "1", any character, "5": read as 100000
      {num, L"1e15", bigMsg},
      {num, L"1000000000", L""},
      {num, L"1000000020", L""},  // rounds to 1000000000 in single precision
      {num, L"1000000100", bigMsg},
      {num, L"2000000000", bigMsg},
      {qq, L"1234", L""},
      {qq, L"12345", L""},
      {qq, L"1234567890", L""},
      {qq, L"", L""},
      {qq, L"  ", L""},
      {qq, L"123", qqMsg},
      {qq, L"01234", qqMsg},
      {qq, L"12345678901", qqMsg},
      {qq, L" 12345 ", qqMsg},  // the pattern sees the surrounding blanks
      {qq, L"12345\n", qqMsg},  // a trailing line break too
      {mail, L"a@b.com", L""},
      {mail, L"a.b-c+d@x-y.example.cn", L""},
      {mail, L" a_1@b.com ", L""},
      {mail, L"", L""},
      {mail, L"a@b", mailMsg},
      {mail, L"@b.com", mailMsg},
      {mail, L"a@@b.com", mailMsg},
      {mail, L"a b@c.com", mailMsg},
      {mail, L"张@b.com", mailMsg},
  };
  for (const auto& c : cases) {
    CStringW message = L"stale";
    EXPECT_EQ(c.check(c.text, message), *c.message == L'\0') << c.text;
    EXPECT_EQ(message.str(), std::wstring(c.message)) << c.text;
  }
}

TEST(PatternCheck, CallersPattern) {
  const std::wstring oneOrTwoDigits = L"^\\d{2}$|^\\d{1}$";
  struct Case {
    const wchar_t* text;
    bool matches;
  } cases[] = {{L"7", true}, {L"42", true}, {L"123", false}, {L"", false}, {L" 7", false}, {L"4a", false}};
  for (const auto& c : cases) EXPECT_EQ(VqHelp::IsMatchLegality(c.text, oneOrTwoDigits), c.matches) << c.text;
  EXPECT_TRUE(VqHelp::IsMatchLegality(L"abc", L"b"));  // somewhere in the text
  EXPECT_FALSE(VqHelp::IsMatchLegality(L"abc", L"(b"));
}

}  // namespace
