// The ephemeris and sign accessor over tables the test makes: interpolation at and between rows and
// along the Wd nodes, equal rows, the day wrap of the TdNum search, the text lookups, and the
// database of type 13 that has no tables.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "readings/db/XzDsDbAccess.h"

namespace {

using namespace readings_test;

// The six iWd columns hold values at fixed nodes, and a query names any wd, which is then worked
// out from the two nodes used for it. The two aspect tables are tied by iKeyCode: one names the
// pair of planets, the other the text for an angle.
const char* const kSchema =
    "CREATE TABLE Xz_BaseInfo (iSunTime INTEGER, iTdNum INTEGER, iWd56 INTEGER, iWd1357 INTEGER, "
    "iWd1503 INTEGER, iWd1873 INTEGER, iWd2443 INTEGER, iWd3090 INTEGER);"
    "CREATE TABLE XingXingZai12XingZuo (sXingXingName TEXT, sXingZuoName TEXT, sContent TEXT);"
    "CREATE TABLE XingXingZai12Gong (sXingXingName TEXT, sGongName TEXT, sContent TEXT);"
    "CREATE TABLE XingXingXiangWei (iKeyCode INTEGER, sXingXingNameA TEXT, sXingXingNameB TEXT);"
    "CREATE TABLE XingXingXiangWeiS (iKeyCode INTEGER, iAngle INTEGER, sContent TEXT);"
    "CREATE TABLE GongZaiXingZuo (sGongName TEXT, sXingZuoName TEXT, sContent TEXT);";

class XzDsDbAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.Open(temp_.File("xzds.db"), "", ""));
    ASSERT_TRUE(db_.Exec("PRAGMA synchronous = OFF"));
    ASSERT_TRUE(db_.Exec(kSchema));
    ASSERT_TRUE(access_.Init(&db_));
  }
  // A row whose node values are base + node index * step.
  void AddRow(int time, int td, int base, int step = 100) {
    // With base 1000 and step 100 the node values are 1000, 1100, 1200, 1300, 1400 and 1500, so a
    // result shows which nodes it came from.
    ASSERT_TRUE(db_.Exec("INSERT INTO Xz_BaseInfo VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                         {time, td, base, base + step, base + 2 * step, base + 3 * step,
                          base + 4 * step, base + 5 * step}));
  }
  // Members are destroyed from last to first: the accessor goes before the database it was given,
  // and the database before the folder that holds its file.
  TempFolder temp_;
  SqliteDbAccess db_;
  CXzDsDbAccess access_;
};

// A single row in reach gives its values unchanged in time, which leaves the interpolation along
// wd to be seen alone. A wd below 56 or above 3090 continues the line of the nearest two nodes.
// The products are formed before the integer division: 30 gives 1000 - 2600 / 1301 = 999, and 4000
// gives 1500 + 91000 / 647 = 1640.
TEST_F(XzDsDbAccessTest, OneRowAndTheWdNodes) {
  AddRow(1000, 2, 1000);
  struct Case {
    int wd;
    int value;
  } cases[] = {
      {56, 1000},
      {1357, 1100},
      {55, 1000 - 1 * 100 / 1301},
      {30, 1000 - 26 * 100 / 1301},
      {1400, 1100 + 43 * 100 / 146},
      {3090, 1500},
      {3091, 1500 + 1 * 100 / 647},
      {4000, 1500 + 910 * 100 / 647},
  };
  for (const auto& c : cases) {
    int td = -1, value = -1;
    ASSERT_TRUE(access_.GetBaseInfoByTime(1100, c.wd, td, value)) << c.wd;
    // The stored iTdNum comes back times 60, so the row's 2 is read as 120.
    EXPECT_EQ(td, 120);
    EXPECT_EQ(value, c.value) << c.wd;
  }
  int td = 7, value = 7;
  // The row at 1000 is 310 away and out of reach, so the call fails and leaves td as it was. A row
  // 300 away still counts, as the next test needs for its three rows.
  EXPECT_FALSE(access_.GetBaseInfoByTime(1310, 56, td, value));
  EXPECT_EQ(td, 7);
}

TEST_F(XzDsDbAccessTest, BetweenRowsFromTheNearerSide) {
  AddRow(1000, 10, 0, 1);
  AddRow(1240, 14, 240, 1);
  AddRow(1480, 18, 720, 1);
  int td = 0, value = 0;
  // Three rows, t past the second: the second and third rows, from the second's side.
  ASSERT_TRUE(access_.GetBaseInfoByTime(1300, 56, td, value));
  // The rows' td values are 14 * 60 = 840 and 18 * 60 = 1080. Sixty of the 240 seconds between
  // them have passed, so td is 840 + 60 = 900 and the value 240 + 120 = 360.
  EXPECT_EQ(td, 840 + 240 * 60 / 240);
  EXPECT_EQ(value, 240 + 480 * 60 / 240);
  // Two rows (1000, 1240); t = 1120 halfway uses the later row's formula.
  ASSERT_TRUE(access_.GetBaseInfoByTime(1120, 56, td, value));
  // The row at 1480 is 360 away and plays no part. Counting back 120 seconds from the row at 1240
  // gives 840 - 120 = 720 for td and 240 - 120 = 120 for the value.
  EXPECT_EQ(td, 840 - 240 * 120 / 240);
  EXPECT_EQ(value, 240 - 240 * 120 / 240);
  // At a row's own time the row's values come back.
  ASSERT_TRUE(access_.GetBaseInfoByTime(1000, 56, td, value));
  EXPECT_EQ(value, 0);
}

// Interpolating between these rows would divide by a time difference of 0. The first row's values
// are expected instead: td 3 * 60 = 180 and, at the node 1357, 100 + 100 = 200.
TEST_F(XzDsDbAccessTest, RowsOfEqualTimeDoNotDivideByZero) {
  AddRow(500, 3, 100);
  AddRow(500, 5, 300);
  int td = 0, value = 0;
  ASSERT_TRUE(access_.GetBaseInfoByTime(520, 1357, td, value));
  EXPECT_EQ(td, 180);
  EXPECT_EQ(value, 200);
}

TEST_F(XzDsDbAccessTest, WindowDoesNotWrapAndTdNumSearchDoes) {
  AddRow(5, 1, 50);
  AddRow(86390, 2, 60);
  AddRow(600, 3, 70);
  int td = 0, value = 0;
  ASSERT_TRUE(access_.GetBaseInfoByTime(100, 56, td, value));
  // Around midnight the row at 86390 would be 110 seconds from time 100, near enough to be used.
  // Since the window stops at the day's ends, the row at 5 stands alone and gives 60.
  EXPECT_EQ(td, 60);
  // TdNum 3 is at 600; 600 + 85805 = 86405 wraps to 5.
  ASSERT_TRUE(access_.GetBaseInfoByTdNum(180, 85805, 56, td));
  EXPECT_EQ(td, 60);
  // TdNum 1 is at 5; 5 - 15 = -10 wraps to 86390.
  ASSERT_TRUE(access_.GetBaseInfoByTdNum(119, -15, 56, td));
  // The search number is divided by 60 as an integer, so 119 still finds TdNum 1.
  EXPECT_EQ(td, 120);
  // 600 / 60 = 10 matches no row, which is a failure and not a fall back to the nearest one.
  EXPECT_FALSE(access_.GetBaseInfoByTdNum(600, 0, 56, td));
}

TEST_F(XzDsDbAccessTest, TextLookupsSkipItemsWithoutRows) {
  ASSERT_TRUE(db_.Exec("INSERT INTO XingXingZai12XingZuo VALUES ('太阳', '白羊', '日羊'), ('月亮', '金牛', '月牛')"));
  ASSERT_TRUE(db_.Exec("INSERT INTO XingXingZai12Gong VALUES ('太阳', '第一宫', '日一')"));
  ASSERT_TRUE(db_.Exec("INSERT INTO GongZaiXingZuo VALUES ('第一宫', '白羊', '一羊')"));
  ASSERT_TRUE(db_.Exec("INSERT INTO XingXingXiangWei VALUES (1, '太阳', '月亮')"));
  ASSERT_TRUE(db_.Exec("INSERT INTO XingXingXiangWeiS VALUES (1, 90, '刑'), (1, 120, '拱')"));
  XzDsTextList input;
  input.vecItems = {{"白羊", "太阳", ""}, {"双子", "太阳", ""}, {"金牛", "月亮", ""}};
  XzDsTextList output;
  // An item already in the output shows that results are appended. One old item and two hits make
  // three; 双子 has no row and leaves no gap behind.
  output.vecItems = {{"x", "y", "z"}};
  ASSERT_TRUE(access_.GetPlanetInSign(input, output));
  ASSERT_EQ(output.vecItems.size(), 3u);
  EXPECT_EQ(output.vecItems[1].sFirst, "白羊");
  EXPECT_EQ(output.vecItems[1].sSecond, "太阳");
  EXPECT_EQ(output.vecItems[2].sContent, "月牛");

  XzDsTextList houses;
  ASSERT_TRUE(access_.GetPlanetInHouse({0, {{"第一宫", "太阳", ""}}}, houses));
  EXPECT_EQ(houses.vecItems.at(0).sFirst, "第一宫");
  XzDsTextList signs;
  ASSERT_TRUE(access_.GetHouseInSign({0, {{"第一宫", "白羊", ""}}}, signs));
  EXPECT_EQ(signs.vecItems.at(0).sContent, "一羊");
  XzDsAspectList aspects;
  // The pair of planets leads to key 1, and the key with angle 120 to 拱. Angle 60 has no text
  // under that key, so its item is dropped while the call still succeeds.
  ASSERT_TRUE(access_.GetPlanetAspect({0, {{120, "太阳", "月亮", ""}, {60, "太阳", "月亮", ""}}}, aspects));
  ASSERT_EQ(aspects.vecItems.size(), 1u);
  EXPECT_EQ(aspects.vecItems[0].iAngle, 120);
  EXPECT_EQ(aspects.vecItems[0].sContent, "拱");
  XzDsTextList none;
  // An empty request is answered with success, since there is nothing that could fail.
  EXPECT_TRUE(access_.GetPlanetInSign({}, none));
}

TEST(XzDsDbAccessFailures, TheTypeWithoutAFileAnswersNothing) {
  CXzDsDbAccess unattached;
  int td = 0, value = 0;
  EXPECT_FALSE(unattached.GetBaseInfoByTime(0, 56, td, value));
  XzDsTextList output;
  // Without a database the text lookup fails, whereas below, with a database that lacks the
  // tables, it succeeds and finds nothing. Callers can tell the two apart by the return value.
  EXPECT_FALSE(unattached.GetPlanetInSign({0, {{"白羊", "太阳", ""}}}, output));

  // The context opens type 13 with an empty path: a database with no tables.
  SqliteDbAccess noFile;
  // The result of Open is not checked, because the test is about what the accessor answers
  // afterwards.
  noFile.Open("", "", "");
  CXzDsDbAccess access;
  access.Init(&noFile);
  // The numeric queries must have a row to work from, so the missing table makes them fail, unlike
  // the text lookup that follows.
  EXPECT_FALSE(access.GetBaseInfoByTime(0, 56, td, value));
  EXPECT_FALSE(access.GetBaseInfoByTdNum(0, 0, 56, td));
  EXPECT_TRUE(access.GetPlanetInSign({0, {{"白羊", "太阳", ""}}}, output));
  EXPECT_TRUE(output.vecItems.empty());
}

}  // namespace
