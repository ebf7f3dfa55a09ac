/*
 * Checks the layout of the festival tables, on which any lookup by key depends. ExpectEntryForm
 * tests one entry's text; the tests apply it to the Gregorian rows, the two week-rule tables and
 * the lunar table, and add checks on order, padding and single entries.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "calendar/FestivalTables.h"

namespace {

// Four key digits, a flag ("*" or a blank), then names separated by single blanks.
void ExpectEntryForm(const std::string& entry) {
  // Six bytes are four digits, the flag and at least one byte of a name. A failed ASSERT leaves
  // only this helper; the calling test goes on.
  ASSERT_GE(entry.size(), 6u) << entry;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(entry[i]))) << entry;
  EXPECT_TRUE(entry[4] == '*' || entry[4] == ' ') << entry;
  const std::string names = entry.substr(5);
  EXPECT_NE(names.front(), ' ') << entry;
  EXPECT_NE(names.back(), ' ') << entry;
  EXPECT_EQ(names.find("  "), std::string::npos) << entry;
}

TEST(FestivalTables, GregorianRowsHoldTheirMonthInKeyOrderThenEmptyTexts) {
  for (int month = 1; month <= 12; ++month) {
    const auto& row = SolarFestivals[month - 1];
    // Counts the entries before the first empty text; the loops below rely on that split.
    int filled = 0;
    while (filled < 31 && row[filled][0] != '\0') ++filled;
    EXPECT_GT(filled, 0) << month;
    for (int i = filled; i < 31; ++i) {
      ASSERT_NE(row[i], nullptr);
      EXPECT_STREQ(row[i], "") << month << "/" << i;
    }
    for (int i = 0; i < filled; ++i) {
      const std::string entry = row[i];
      ExpectEntryForm(entry);
      EXPECT_EQ(std::stoi(entry.substr(0, 2)), month) << entry;
      if (i > 0) {
        // Keys have a fixed width, so text order is date order. The strict comparison also rules
        // out two entries with one key.
        EXPECT_LT(std::string(row[i - 1]).substr(0, 4), entry.substr(0, 4)) << entry;
      }
    }
  }
}

TEST(FestivalTables, DaysNamedAfterPersonsAreListedLikeTheOthers) {
  struct Case {
    int month;
    const char* key;
    int names;
  } cases[] = {{3, "0305 ", 1}, {3, "0312 ", 2}, {9, "0909 ", 1}, {9, "0928 ", 1}, {11, "1112 ", 1}, {12, "1226 ", 1}};
  for (const Case& c : cases) {
    std::string found;
    for (const char* entry : SolarFestivals[c.month - 1])
      if (std::string(entry).rfind(c.key, 0) == 0) found = entry;
    ASSERT_FALSE(found.empty()) << c.key;
    // Names are parted by single blanks, so one blank after the key and flag means two names, as
    // for 0312.
    int blanks = 0;
    for (char ch : found.substr(5)) blanks += ch == ' ';
    EXPECT_EQ(blanks + 1, c.names) << found;
  }
  EXPECT_STREQ(SolarFestivals[2][4], "0312 植树节 孙中山逝世纪念日");
}

TEST(FestivalTables, RuleAndLunarEntriesHaveTheEntryForm) {
  for (const char* entry : WeekRuleFestivals) ExpectEntryForm(entry);
  for (const char* entry : LastWeekFestivals) ExpectEntryForm(entry);
  for (const char* entry : LunarFestivals) ExpectEntryForm(entry);
  // Key 1144 reads as month 11, fourth week, weekday 4: the fourth Thursday of November.
  EXPECT_STREQ(WeekRuleFestivals[7], "1144 感恩节");
  EXPECT_STREQ(LunarFestivals[0], "0101*春节");
}

}  // namespace
