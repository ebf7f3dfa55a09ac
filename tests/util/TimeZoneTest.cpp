#include "util/TimeZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/SqliteDbAccess.h"
#include "core/TempFolder.h"

namespace {

// An in-memory SHICHA: answers the one query TimeZone makes, or fails when told to.
class FakeShiChaDb : public IDbAccess {
 public:
  explicit FakeShiChaDb(std::vector<DbRow> rows = {}) : rows_(std::move(rows)) {}
  void Close() override {}
  bool Open(const std::string&, const std::string&, const std::string&) override { return true; }
  bool HasRows(const std::string&, const DbParams&) override { return !rows_.empty(); }
  bool TableExists(const std::string& table) override { return table == "SHICHA"; }
  bool Exec(const std::string&, const DbParams&) override { return false; }
  std::int32_t LastRowId() override { return 0; }
  bool Query(const std::string& statement, const DbParams& params, DbRows& rows) override {
    ++queries;
    if (fail || statement != "select info from SHICHA" || !params.empty()) return false;
    rows.insert(rows.end(), rows_.begin(), rows_.end());
    return true;
  }
  void FreeRows(DbRows& rows) override {
    ++frees;
    rows.clear();
  }
  int BeginTransaction() override { return 0; }
  int Commit() override { return 0; }
  int Rollback() override { return 0; }

  std::vector<DbRow> rows_;
  bool fail = false;
  int queries = 0;
  int frees = 0;
};

UserBirthInfo Birth(int month, int day, const std::string& direction, int degrees, int minutes) {
  UserBirthInfo info;
  info.year = 2024;
  info.month = month;
  info.day = day;
  info.hour = 12;
  info.minute = 0;
  info.second = 0;
  info.longitudeDirection = direction;
  info.longitudeDegrees = degrees;
  info.longitudeMinutes = minutes;
  return info;
}

int Correction(IDbAccess* db, const UserBirthInfo& birth) {
  TimeZone zone;
  zone.SetDbAccess(db);
  UserBirthInfo info = birth;
  const int result = zone.GetUserRealTimeInfo(info);
  EXPECT_EQ(info.correction, result);
  return result;
}

TEST(TimeZone, LongitudePartAndDirections) {
  struct Case {
    std::string direction;
    int degrees, minutes;
    int expected;
  } cases[] = {
      {"E", 120, 0, 0},
      {"E", 116, 23, -868},  // 4 s x (6983 - 7200)
      {"E", 121, 28, 352},
      {"W", 120, 0, -57600},
      {"W", 74, 0, -4 * (4440 + 7200)},
      // Only "E" is east: every other text is west, the empty one and a lower-case "e" included.
      {"", 116, 23, -4 * (6983 + 7200)},
      {"e", 116, 23, -4 * (6983 + 7200)},
      {" E", 116, 23, -4 * (6983 + 7200)},
      {"w", 74, 0, -4 * (4440 + 7200)},
      {"X", 0, 0, -28800},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Correction(nullptr, Birth(6, 1, c.direction, c.degrees, c.minutes)), c.expected)
        << "'" << c.direction << "' " << c.degrees << "°" << c.minutes;
}

TEST(TimeZone, RowsGiveSignedSeconds) {
  FakeShiChaDb db({{"1Y1R-3M9S"}, {"3Y5R11M30S"}, {"3Y6R-11M30S"}, {"3Y7R-0M30S"}, {"3Y8R0M30S"},
                   {"3Y9R+2M0S"}, {" 3Y10R-1M5S "}});
  struct Case {
    int month, day, expected;
  } cases[] = {{1, 1, -189}, {3, 5, 690}, {3, 6, -690}, {3, 7, -30}, {3, 8, 30},
               {3, 9, 120},  {3, 10, -65}, {3, 11, 0},  {0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Correction(&db, Birth(c.month, c.day, "E", 120, 0)), c.expected) << c.month << "/" << c.day;
  EXPECT_EQ(Correction(&db, Birth(2, 11, "E", 116, 23)), -868);
  EXPECT_EQ(db.queries, db.frees);
}

TEST(TimeZone, MalformedAndOutOfTableRowsAreSkipped) {
  FakeShiChaDb db({
      {"13Y1R5M0S"}, {"1Y32R5M0S"}, {"-1Y1R5M0S"}, {"1Y-1R5M0S"}, {"99999999999Y1R5M0S"},
      {"garbage"},   {""},          {},            {"1Y1R5M"},    {"1Y1RM5S"},
      {"1Y1R5M60S"}, {"1Y1R5M0Sx"}, {"1Y1R5MxS"},  {"Y1R5M0S"},   {"1Y2R3M4S", "extra column"},
  });
  // None of these reach the table (and none is written outside it, which the sanitizers check).
  for (int day : {0, 1, 31}) EXPECT_EQ(Correction(&db, Birth(1, day, "E", 120, 0)), 0) << day;
  for (int day : {0, 1, 31}) EXPECT_EQ(Correction(&db, Birth(12, day, "E", 120, 0)), 0) << day;
  EXPECT_EQ(Correction(&db, Birth(1, 2, "E", 120, 0)), 184);  // the first column of a wider row
}

TEST(TimeZone, BirthOutsideTheTableGetsTheLongitudePartOnly) {
  FakeShiChaDb db({{"12Y31R5M0S"}, {"0Y0R1M0S"}});
  EXPECT_EQ(Correction(&db, Birth(12, 31, "E", 120, 0)), 300);
  EXPECT_EQ(Correction(&db, Birth(0, 0, "E", 120, 0)), 60);
  for (auto [month, day] : {std::pair{13, 1}, {-1, 5}, {12, 32}, {1, -1}, {-1, -1}})
    EXPECT_EQ(Correction(&db, Birth(month, day, "E", 116, 23)), -868) << month << "/" << day;
}

TEST(TimeZone, TableIsReloadedOnEveryCallAndKeptWhenTheQueryFails) {
  FakeShiChaDb db({{"5Y1R1M0S"}, {"5Y1R2M0S"}});  // a later row replaces an earlier one
  TimeZone zone;
  zone.SetDbAccess(&db);
  UserBirthInfo info = Birth(5, 1, "E", 120, 0);
  EXPECT_EQ(zone.GetUserRealTimeInfo(info), 120);
  db.rows_ = {{"5Y1R3M0S"}};
  EXPECT_EQ(zone.GetUserRealTimeInfo(info), 180);
  db.fail = true;
  EXPECT_EQ(zone.GetUserRealTimeInfo(info), 180);
  EXPECT_EQ(db.queries, 3);

  TimeZone copy = zone;  // the copy carries the table
  copy.SetDbAccess(nullptr);
  EXPECT_EQ(copy.GetUserRealTimeInfo(info), 180);
  EXPECT_EQ(info.correction, 180);
}

TEST(TimeZone, TimeDifferenceSplit) {
  struct Case {
    int west, degrees, minutes;
    int h, m, s, sign;
  } cases[] = {
      {1, 120, 0, 16, 0, 0, -1},  {0, 116, 23, 0, 14, 28, -1}, {0, 121, 30, 0, 6, 0, 1},
      {0, 120, 0, 0, 0, 0, 1},    {0, 0, 0, 8, 0, 0, -1},      {1, 0, 1, 8, 0, 4, -1},
  };
  TimeZone zone;
  for (const auto& c : cases) {
    int h = -1, m = -1, s = -1, sign = 0;
    zone.GetTimeDifferent(c.west, c.degrees, c.minutes, h, m, s, sign);
    EXPECT_EQ(h, c.h) << c.degrees << "°" << c.minutes;
    EXPECT_EQ(m, c.m) << c.degrees << "°" << c.minutes;
    EXPECT_EQ(s, c.s) << c.degrees << "°" << c.minutes;
    EXPECT_EQ(sign, c.sign) << c.degrees << "°" << c.minutes;
  }
}

// The equation of time by an independent approximation (Spencer's Fourier series), in seconds;
// within about 45 seconds of the precise value.
double SpencerSeconds(int dayOfYear) {
  const double b = 2 * M_PI * (dayOfYear - 1) / 365.0;
  const double minutes = 229.18 * (0.000075 + 0.001868 * std::cos(b) - 0.032077 * std::sin(b) -
                                   0.014615 * std::cos(2 * b) - 0.040849 * std::sin(2 * b));
  return minutes * 60;
}

int DayOfYear(int month, int day) {
  static const int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return kBefore[month - 1] + day;
}

class ShippedTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(ALMANAC_SOURCE_DIR) + "/data/sql/data/MainResult.db/30-shicha.sql");
    const std::string sql((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(sql.empty());
    ASSERT_TRUE(db_.Open(temp_.File("MainResult.db"), "", ""));
    ASSERT_TRUE(db_.Exec(sql));
  }
  TempFolder temp_;
  SqliteDbAccess db_;
};

TEST_F(ShippedTableTest, HasEveryDayOnce) {
  DbRows rows;
  ASSERT_TRUE(db_.Query("select count(*), count(distinct substr(info, 1, instr(info, 'R'))) from SHICHA", {}, rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "366");
  EXPECT_EQ(rows[0][1], "366");
}

TEST_F(ShippedTableTest, CitiesAgainstAnIndependentEquationOfTime) {
  struct Case {
    const char* city;
    std::string direction;
    int degrees, minutes;
    int month, day;
  } cases[] = {
      {"Beijing", "E", 116, 23, 2, 11},  {"Urumqi", "E", 87, 37, 11, 3},   {"Shanghai", "E", 121, 28, 7, 26},
      {"Harbin", "E", 126, 38, 4, 15},   {"Lhasa", "E", 91, 7, 9, 1},      {"Guangzhou", "E", 113, 16, 12, 25},
      {"New York", "W", 74, 0, 5, 14},   {"Kashgar", "E", 75, 59, 6, 30},
  };
  for (const auto& c : cases) {
    const int arcMinutes = c.degrees * 60 + c.minutes;
    const double longitudePart = c.direction != "E" ? -4.0 * (arcMinutes + 7200) : 4.0 * (arcMinutes - 7200);
    const double expected = longitudePart + SpencerSeconds(DayOfYear(c.month, c.day));
    EXPECT_NEAR(Correction(&db_, Birth(c.month, c.day, c.direction, c.degrees, c.minutes)), expected, 45)
        << c.city;
  }
}

TEST_F(ShippedTableTest, SignOfMinutesBelowOneIsKept) {
  // Around 15 April the equation of time crosses zero: the rows before the crossing are written
  // "-0M..S" and must read as negative.
  DbRows rows;
  ASSERT_TRUE(db_.Query("select info from SHICHA where info like '%R-0M%'", {}, rows));
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    const std::string& text = row[0];
    const int month = std::stoi(text);
    const int day = std::stoi(text.substr(text.find('Y') + 1));
    const int seconds = std::stoi(text.substr(text.find('M') + 1));
    EXPECT_EQ(Correction(&db_, Birth(month, day, "E", 120, 0)), -seconds) << text;
  }
}

}  // namespace
