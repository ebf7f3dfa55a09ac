// The almanac vocabulary tables: their lengths, the entries the almanac fixes, and the form of the
// entries written for this program.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/base/CodePage.h"
#include "readings/tables/AlmanacDayVocabulary.h"
#include "readings/tables/AstroDbVocabulary.h"
#include "readings/tables/BaziVocabulary.h"

namespace {

// The text as UTF-32 code points, so characters can be counted and compared.
std::u32string Chars(const char* gbk) {
  const std::string utf8 = platform::GbkToUtf8(gbk);
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The first byte of a UTF-8 sequence tells its length: below 0x80 one byte, below 0xE0 two,
    // below 0xF0 three, otherwise four.
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The mask drops the length bits of the first byte, and each following byte adds six bits. For
    // 星, bytes E6 98 9F, the length is 3 and the mask 0x0F: E6 gives 0x6, then 0x198, then 0x661F,
    // its code point.
    char32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  return out;
}
std::u32string Chars(const std::string& gbk) { return Chars(gbk.c_str()); }

// The loops in the other tests run to fixed bounds such as 28, 72 and 80, so these lengths are
// what keeps their indices inside the tables.
TEST(VocabularyTables, TablesHaveTheirLengths) {
  EXPECT_EQ(std::size(MansionStarNames), 28u);
  EXPECT_EQ(std::size(MansionVerses), 28u);
  EXPECT_EQ(std::size(PengzuTaboos), 22u);
  EXPECT_EQ(std::size(ClashTexts), 12u);
  EXPECT_EQ(std::size(GodDirectionTables), 5u);
  EXPECT_EQ(std::size(GodDirectionTables[0]), 10u);
  EXPECT_EQ(std::size(DayOfficerNames), 12u);
  EXPECT_EQ(std::size(ConstellationNames), 12u);
  EXPECT_EQ(std::size(BloodTypeNames), 4u);
  // Six rows of twelve hours, stored flat; the row test below relies on that layout.
  EXPECT_EQ(std::size(HourGodNames), 72u);
  EXPECT_EQ(std::size(NameNumberVerdicts), 80u);
  EXPECT_EQ(std::size(PersonalityTexts), 9u);
}

// First and last entries are among the cases, so a table shifted by one place is noticed at its
// ends.
TEST(VocabularyTables, FixedEntries) {
  const struct {
    const char* entry;
    const char* expected;
  } cases[] = {
      {PengzuTaboos[2], "丙不修灶"},
      {PengzuTaboos[12], "寅不祭祀"},
      {PengzuTaboos[21], "亥不嫁娶"},
      {ClashTexts[6], "冲马(子午相冲)"},
      {ClashTexts[0], "冲鼠(子午相冲)"},
      {HourGodNames[4], "青龙（吉）"},
      {HourGodNames[0], "天牢（凶）"},
      {HourGodNames[71], "玄武（凶）"},
      {BloodTypeNames[3], "AB"},
      {DayOfficerNames[0], "建"},
      {DayOfficerNames[11], "闭"},
      {GodDirectionTables[0][0], "东北"},
      {GodDirectionTables[4][9], "正东"},
      {GodDirectionTables[3][2], "正西"},
      {NameNumberVerdicts[1], "大展鸿图，信用得固，名利双收，可获成功。（吉）"},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.entry, c.expected);
}

// The names an almanac reader knows, written out here independently of the tables: the 28 mansions
// with their element and animal in the cycle that starts at 心 (1900-01-01 is a 心 day), and the
// twelve Western signs from 白羊.
constexpr const char* kStandardMansions[28] = {
    "心月狐", "尾火虎", "箕水豹", "斗木獬", "牛金牛", "女土蝠", "虚日鼠", "危月燕", "室火猪", "壁水貐",
    "奎木狼", "娄金狗", "胃土雉", "昴日鸡", "毕月乌", "觜火猴", "参水猿", "井木犴", "鬼金羊", "柳土獐",
    "星日马", "张月鹿", "翼火蛇", "轸水蚓", "角木蛟", "亢金龙", "氐土貉", "房日兔"};
constexpr const char* kStandardSigns[12] = {"白羊", "金牛", "双子", "巨蟹", "狮子", "处女",
                                            "天秤", "天蝎", "射手", "摩羯", "水瓶", "双鱼"};

TEST(VocabularyTables, EverySignAndMansionNameIsItsStandardForm) {
  for (int k = 0; k < 28; ++k) {
    const std::string name = kStandardMansions[k];
    EXPECT_EQ(std::string(MansionStarNames[k]), name + "宿星") << k;
    // The other mansion table starts at 角, four places later in the cycle.
    EXPECT_EQ(std::string(BaziVocabulary::MansionAnimalNames[(k + 4) % 28]), name) << k;
    // Two bytes are one GBK character, so the short name is the first character of the full one.
    // The index turns as above: 心 (k = 0) is at 4, and 角 (k = 24) is at (24 + 4) % 28 = 0.
    EXPECT_EQ(std::string(BaziVocabulary::MansionShortNames[(k + 4) % 28]), name.substr(0, 2)) << k;
    // Each verse opens with its mansion's character (the 星 mansion's as "星宿").
    EXPECT_EQ(std::string(MansionVerses[k]).substr(0, 2), name.substr(0, 2)) << k;
  }
  for (int k = 0; k < 12; ++k) {
    EXPECT_STREQ(ConstellationNames[k], kStandardSigns[k]) << k;
    EXPECT_STREQ(BaziVocabulary::SignNames[k], kStandardSigns[k]) << k;
  }
}

// Entries six apart name the two animals of one clash. The first two characters, such as 冲鼠 and
// 冲马, differ; the rest, (子午相冲), must be equal. The texts are decoded first so that substr(2) drops
// two characters and not two bytes.
TEST(VocabularyTables, ClashPairsShareTheirText) {
  for (int k = 0; k < 6; ++k) {
    const std::u32string a = Chars(ClashTexts[k]);
    const std::u32string b = Chars(ClashTexts[k + 6]);
    EXPECT_EQ(a.substr(2), b.substr(2)) << k;
  }
}

// Hour h of one row reappears at hour h + 2 of the next, wrapping at twelve. 青龙（吉） at entry 4 is
// thus expected at 12 + 6 = 18, and hour 11 of row 0 at 12 + 1 = 13. Together with the fixed
// entries this ties down the later rows.
TEST(VocabularyTables, EachHourGodRowIsTheRowBeforeTurnedByTwoHours) {
  for (int r = 1; r < 6; ++r) {
    for (int h = 0; h < 12; ++h) {
      EXPECT_STREQ(HourGodNames[12 * r + (h + 2) % 12], HourGodNames[12 * (r - 1) + h]) << r << " " << h;
    }
  }
}

TEST(VocabularyTables, MansionVersesAreEightClausesOfSevenCharacters) {
  for (int k = 0; k < 28; ++k) {
    const std::u32string verse = Chars(MansionVerses[k]);
    // Eight clauses of seven characters and one mark make 64. A wrong length ends the test here,
    // before the fixed positions 7, 15, up to 63 are read.
    ASSERT_EQ(verse.size(), 64u) << k;
    for (int clause = 0; clause < 8; ++clause) {
      const char32_t mark = verse[static_cast<std::size_t>(clause * 8 + 7)];
      EXPECT_TRUE(mark == U'，' || mark == U'。') << k << " clause " << clause;
    }
    // The verse begins with the mansion's character and 星 (the 星 mansion: 星宿).
    const std::u32string name = Chars(MansionStarNames[k]);
    EXPECT_EQ(verse[0], name[0]) << k;
    // Index 20 is the 星 mansion itself, whose verse would otherwise open with the same character
    // twice.
    EXPECT_EQ(verse[1], k == 20 ? U'宿' : U'星') << k;
    // The verse at index 19 ends in a comma in the table, and the test holds it to that form.
    EXPECT_EQ(verse.back(), k == 19 ? U'，' : U'。') << k;
  }
  EXPECT_STREQ(
      MansionVerses[0],
      "心星造作大为凶，更遭刑讼狱囚中，忤逆官非宅产退，埋葬卒暴死相从。婚姻若是用此日，子死儿亡泪满胸，"
      "三年之内连遭祸，事事教君没始终。");
  // Seven characters are the first clause without its mark.
  EXPECT_EQ(Chars(MansionVerses[7]).substr(0, 7), Chars("危星不可造高楼"));
  EXPECT_EQ(Chars(MansionVerses[27]).substr(0, 7), Chars("房星造作田园进"));
}

// The sets hold table indices. They are written out apart from the table, so a verdict changed by
// mistake in the texts does not change the expectation with it.
TEST(VocabularyTables, NumberVerdictsHaveTheirFormAndVerdict) {
  const std::set<int> lucky = {1,  3,  5,  6,  7,  8,  11, 13, 15, 16, 17, 18, 21, 23, 24, 25, 29,
                               31, 32, 33, 35, 37, 39, 41, 45, 47, 48, 52, 63, 65, 67, 68, 73};
  const std::set<int> luckyMixed = {0, 27, 30, 40, 42, 43, 50, 51, 53, 55, 61, 71, 75, 77, 78};
  const std::set<int> unluckyMixed = {26, 38, 57, 58};
  for (int k = 0; k < 80; ++k) {
    std::u32string text = Chars(NameNumberVerdicts[k]);
    // Entry 38 carries one trailing space. It is required and then removed, so that the checks
    // below can treat this entry like the others.
    if (k == 38) {
      ASSERT_EQ(text.back(), U' ');
      text.pop_back();
    }
    // Four phrases of four characters and a mark take 20 places, and the shortest verdict, such as
    // （吉）, takes three. From here on the positions 4, 9, 14 and 19 and the cut at 20 are within
    // the text.
    ASSERT_GE(text.size(), 23u) << k;
    for (int phrase = 0; phrase < 4; ++phrase) {
      EXPECT_EQ(text[static_cast<std::size_t>(phrase * 5 + 4)], phrase == 3 ? U'。' : U'，') << k;
    }
    const std::u32string verdict = text.substr(20);
    // An index found in none of the three sets is expected to be plainly unlucky. Index 38 is in
    // the last set and so ends in （凶带吉）.
    const char* expected = lucky.count(k)          ? "（吉）"
                           : luckyMixed.count(k)   ? "（吉带凶）"
                           : unluckyMixed.count(k) ? "（凶带吉）"
                                                   : "（凶）";
    EXPECT_EQ(verdict, Chars(expected)) << k;
  }
}

TEST(VocabularyTables, PersonalityTextsHaveTheirForm) {
  const char* types[9] = {"自我牺牲/性格被动型", "要面包不要爱情型",  "不善表达/疑心大型",
                          "大胆行事冲动派型",    "高度戒备难交心型",  "好奇心旺求知欲强型",
                          "做事喜好凭直觉型",    "独断独行/吸引人型", "热情/善变梦想家型"};
  for (int k = 0; k < 9; ++k) {
    // Entry k speaks of number k, except that entry 0 speaks of 9, as a remainder after division
    // by nine would place it.
    const std::string head = std::string("个性系数为 ") + std::to_string(k == 0 ? 9 : k) +
                             " ，主人性格类型：[" + types[k] + "]，其具体表现为：";
    const std::string text = PersonalityTexts[k];
    // The heading must match before the text is cut at its length, so a mismatch stops the test.
    ASSERT_EQ(text.compare(0, head.size(), head), 0) << k;
    EXPECT_GT(Chars(text.substr(head.size())).size(), 20u) << k;
    EXPECT_EQ(Chars(text).back(), U'。') << k;
  }
}

}  // namespace
