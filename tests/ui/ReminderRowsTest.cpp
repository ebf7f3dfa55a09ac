// The reminder panel's rows and the reminder dialog's checks, as tables.
#include <gtest/gtest.h>

#include "core/StringHelpers.h"
#include "platform/base/CodePage.h"
#include "ui/ReminderInput.h"
#include "ui/ReminderRows.h"

namespace {

// Builds a record from wide literals, converting the relation and title to ANSI because the record
// holds narrow strings. The fields not set here keep what AtRdDateInfo's own construction gives
// them.
AtRdDateInfo Record(int kind, int days, const wchar_t* relation, const wchar_t* title) {
  AtRdDateInfo r;
  r.m_iSubjectType = kind;
  r.m_iToToDay = days;
  r.m_sRelation = WideToAnsiStr(relation);
  r.m_sTitle = WideToAnsiStr(title);
  return r;
}

// The cases sit on both sides of each boundary: 0 and 1 days give the soon colour, 2 to 7 the week
// colour, 8 and more the later one. A past day also takes the later colour, and its text shows the
// count without the sign, so -30 reads 过期30天. Kinds 5 and 9, just outside 6 to 8, give no row.
TEST(ReminderRowsTest, TextByKindAndSignAndColourByDaysToGo) {
  struct Case {
    AtRdDateInfo record;
    const wchar_t* text;  // null: no row
    COLORREF colour;
  };
  const Case cases[] = {
      {Record(6, 1, L"家人", L"张三"), L"【距今1天】家人张三生日!", ui::kReminderSoon},
      {Record(6, 0, L"家人", L"张三"), L"【距今0天】家人张三生日!", ui::kReminderSoon},
      {Record(7, 2, L"家庭", L"结婚"), L"【距今2天】家庭结婚纪念日!", ui::kReminderWeek},
      {Record(7, 7, L"家庭", L"结婚"), L"【距今7天】家庭结婚纪念日!", ui::kReminderWeek},
      {Record(8, 8, L"事业", L"交报告"), L"【距今8天】事业:交报告!", ui::kReminderLater},
      {Record(8, -1, L"事业", L"交报告"), L"【过期1天】事业:交报告!", ui::kReminderLater},
      {Record(6, -30, L"朋友", L"李四"), L"【过期30天】朋友李四生日!", ui::kReminderLater},
      {Record(5, 1, L"家人", L"张三"), nullptr, ui::kReminderSoon},
      {Record(9, 1, L"家人", L"张三"), nullptr, ui::kReminderSoon},
  };
  for (const Case& c : cases) {
    const auto text = ui::ReminderRowText(c.record);
    // A kind without a row ends here, so the colour given in its case is not compared.
    if (!c.text) {
      EXPECT_FALSE(text) << c.record.m_iSubjectType;
      continue;
    }
    // Must stop the test on failure, as the next line dereferences the text.
    ASSERT_TRUE(text) << c.record.m_iSubjectType;
    EXPECT_EQ(*text, c.text);
    EXPECT_EQ(ui::ReminderRowColour(c.record.m_iToToDay), c.colour) << platform::WideToUtf8(c.text);
  }
}

TEST(ReminderInputTest, ChecksInTheDialogsOrderAndBuildsTheRecord) {
  struct Case {
    int page;
    std::wstring text;
    // One valid date serves most cases, so that a refusal there can come only from the text or the
    // day count.
    DateInfo date;
    bool dayCountEnabled;
    std::wstring dayCount;
    std::wstring refusal;  // empty: accepted
  };
  const DateInfo day(2024, 8, 15);
  const Case cases[] = {
      {0, L"张三", day, false, L"", L""},
      {0, L"一二三四五", day, false, L"", L""},
      {0, L"一二三四五六", day, false, L"", L"名字过长，不能超过5个汉字"},
      {0, L"张a", day, false, L"", L"名字包含非汉字"},
      {0, L"张，三", day, false, L"", L"名字包含非汉字"},
      {0, L"", day, false, L"", L"名字为空"},
      {1, std::wstring(20, L'题'), day, false, L"", L""},
      {1, std::wstring(21, L'题'), day, false, L"", L"标题太长"},
      {1, L"", day, false, L"", L"标题不为空"},
      {2, std::wstring(50, L'备'), day, false, L"", L""},
      {2, std::wstring(51, L'备'), day, false, L"", L"内容太长"},
      {2, L"", day, false, L"", L"详细不能为空"},
      // The text is checked before the date.
      {2, L"", DateInfo(2023, 2, 29), false, L"", L"详细不能为空"},
      {2, L"x", day, true, L"7", L""},
      {2, L"x", day, true, L"15", L""},
      {2, L"x", day, true, L"0", L"天数不可以为0"},
      {2, L"x", day, true, L"16", L"天数不合法"},
      {2, L"x", day, true, L"007", L"天数不合法"},
      {2, L"x", day, true, L"7天", L"天数不合法"},
      {2, L"x", day, true, L"", L"天数不可以为空"},
  };
  for (const Case& c : cases) {
    // A fresh input and record for each case keep one case's values from reaching the next.
    ui::ReminderInput in;
    in.page = c.page;
    in.text = c.text;
    in.date = c.date;
    in.dayCountEnabled = c.dayCountEnabled;
    in.dayCount = c.dayCount;
    AtRdDateInfo out;
    EXPECT_EQ(ui::BuildReminder(in, out), c.refusal) << c.page << " " << platform::WideToUtf8(c.text) << " "
                                                     << platform::WideToUtf8(c.dayCount);
  }
  // Dates the date check refuses.
  for (const DateInfo& date : {DateInfo(2023, 2, 29), DateInfo(1858, 12, 31), DateInfo(2024, 13, 1)}) {
    // The title "t" passes the text check, which runs first, so a refusal here comes from the
    // date. Only its presence is tested, not its wording.
    ui::ReminderInput in;
    in.page = 1;
    in.text = L"t";
    in.date = date;
    AtRdDateInfo out;
    EXPECT_FALSE(ui::BuildReminder(in, out).empty()) << date.year << "-" << date.month << "-" << date.day;
  }

  ui::ReminderInput birthday;
  birthday.page = 0;
  birthday.code = 42;
  birthday.text = L"张三";
  birthday.relation = L"朋友";
  birthday.sex = L"女";
  birthday.date = day;
  birthday.timing = 1;
  AtRdDateInfo out;
  ASSERT_EQ(ui::BuildReminder(birthday, out), L"");
  EXPECT_EQ(out.m_iAutoCode, 42);
  // Page 0 becomes kind 6, the one whose row reads as a birthday; page 1 below becomes 7, the
  // anniversary.
  EXPECT_EQ(out.m_iSubjectType, 6);
  EXPECT_EQ(out.m_sTitle, WideToAnsiStr(L"张三"));
  EXPECT_EQ(out.m_sRelation, WideToAnsiStr(L"朋友"));
  EXPECT_EQ(out.m_sSex, WideToAnsiStr(L"女"));
  EXPECT_EQ(out.m_dateRm[0], 2024);
  EXPECT_EQ(out.m_dateRm[1], 8);
  EXPECT_EQ(out.m_dateRm[2], 15);
  EXPECT_EQ(out.m_iRemindType, 1);
  EXPECT_EQ(out.m_iEarlyDay, 0);
  EXPECT_EQ(out.m_iToToDay, 0);
  // Both the input, its sex still set, and the filled record are used again, so an empty sex
  // afterwards shows that building clears the old value instead of leaving it.
  birthday.page = 1;  // an anniversary carries no sex
  ASSERT_EQ(ui::BuildReminder(birthday, out), L"");
  EXPECT_EQ(out.m_iSubjectType, 7);
  EXPECT_EQ(out.m_sSex, "");
}

}  // namespace
