#include "core/CCityDataProvide.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "core/DbAccessMgr.h"
#include "core/DbTypes.h"
#include "core/SqliteDbAccess.h"
#include "core/StringHelpers.h"
#include "core/TempFolder.h"
#include "core/UserFolders.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::wstring> Names(const std::list<CityInfo>& cities) {
  std::vector<std::wstring> names;
  for (const auto& c : cities) names.push_back(c.city);
  return names;
}

class CityDataProvideTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(temp_.Path() / "data"); }

  // Runs SQL into the main result database of the test's program folder.
  void Run(const std::string& sql) {
    SqliteDbAccess db;
    ASSERT_TRUE(db.Open(MainDb().string(), "", ""));
    ASSERT_EQ(db.BeginTransaction(), 1);
    ASSERT_TRUE(db.Exec(sql));
    ASSERT_EQ(db.Commit(), 1);
  }
  fs::path MainDb() const { return temp_.Path() / "data" / "MainResult.db"; }

  void MakeFixture() {
    Run("CREATE TABLE PRO_INFO (iCode INTEGER, sProName TEXT);"
        "CREATE TABLE CITY_INFO (iCode INTEGER, sCityName TEXT, iJinDuD, iJinDuF, iWDuD, iWDuF);"
        "INSERT INTO PRO_INFO VALUES (2, '浙江'), (1, 'O''Brien'), (3, '空省');"
        "INSERT INTO CITY_INFO VALUES (2, '杭州', '120', '9', '30', '16'), (2, '宁波', 121, 33, 29, 52),"
        "  (1, 'Quote''s', ' -12x', 'abc', '+7', ''), (9, '无省', 1, 2, 3, 4);");
  }

  TempFolder temp_;
  CUserFolders folders_{temp_.Path()};
  CDbAccessMgr databases_{folders_, std::string(kShippedResultDbKey)};
  CCityDataProvide provider_{databases_};
};

TEST_F(CityDataProvideTest, ProvincesComeInDatabaseOrderAndAreKept) {
  MakeFixture();
  std::list<std::wstring> out = {L"stale"};
  ASSERT_EQ(provider_.GetProvinces(out), 1);
  EXPECT_EQ(out, (std::list<std::wstring>{L"浙江", L"O'Brien", L"空省"}));
  // Read once: the second call does not touch the database.
  Run("DROP TABLE PRO_INFO");
  out.clear();
  ASSERT_EQ(provider_.GetProvinces(out), 1);
  EXPECT_EQ(out.size(), 3u);
}

TEST_F(CityDataProvideTest, CitiesOfAProvince) {
  MakeFixture();
  std::list<CityInfo> out(2);
  ASSERT_EQ(provider_.GetCities(L"浙江", out), 1);
  ASSERT_EQ(Names(out), (std::vector<std::wstring>{L"杭州", L"宁波"}));
  const CityInfo& hz = out.front();
  EXPECT_EQ(hz.longitudeDegrees, 120);
  EXPECT_EQ(hz.longitudeMinutes, 9);
  EXPECT_EQ(hz.latitudeDegrees, 30);
  EXPECT_EQ(hz.latitudeMinutes, 16);
  // The provider fills only the city and its coordinates.
  EXPECT_EQ(hz.province, L"");
  EXPECT_EQ(hz.longitudeDirection, L"");
  EXPECT_EQ(hz.timeZone, 0);

  // A quoted name is bound, and numbers are read from the start of the text.
  ASSERT_EQ(provider_.GetCities(L"O'Brien", out), 1);
  ASSERT_EQ(Names(out), (std::vector<std::wstring>{L"Quote's"}));
  EXPECT_EQ(out.front().longitudeDegrees, -12);
  EXPECT_EQ(out.front().longitudeMinutes, 0);
  EXPECT_EQ(out.front().latitudeDegrees, 7);
  EXPECT_EQ(out.front().latitudeMinutes, 0);

  // Unknown provinces and provinces without cities give an empty list, cached like the others.
  for (const wchar_t* name : {L"空省", L"nowhere", L"' OR '1'='1"}) {
    ASSERT_EQ(provider_.GetCities(name, out), 1) << name;
    EXPECT_TRUE(out.empty());
  }
  Run("DROP TABLE CITY_INFO");
  ASSERT_EQ(provider_.GetCities(L"浙江", out), 1);
  EXPECT_EQ(out.size(), 2u);
  ASSERT_EQ(provider_.GetCities(L"nowhere", out), 1);
  EXPECT_TRUE(out.empty());
  // A province not read before now fails, and nothing is cached for it.
  EXPECT_EQ(provider_.GetCities(L"无省", out), 0);
}

TEST_F(CityDataProvideTest, CountiesOfACityAreReadOnceEach) {
  MakeFixture();
  std::list<CityInfo> out(3);
  // A database from before counties: the question fails, nothing is cached.
  EXPECT_EQ(provider_.GetCounties(L"浙江", L"杭州", out), 0);
  EXPECT_TRUE(out.empty());
  Run("CREATE TABLE COUNTY_INFO (iCode INTEGER, sCityName TEXT, sCountyName TEXT, iJinDuD, iJinDuF, iWDuD, iWDuF);"
      "INSERT INTO COUNTY_INFO VALUES (2, '杭州', '西湖区', 120, 8, 30, 16), (2, '宁波', '海曙区', 121, 33, 29, 52),"
      "  (2, '杭州', '建德', '119', '17', 29, 29), (1, 'Quote''s', 'O''Hara', 1, 2, 3, 4), (9, '杭州', '无省', 1, 2, 3, 4);");
  ASSERT_EQ(provider_.GetCounties(L"浙江", L"杭州", out), 1);
  ASSERT_EQ(Names(out), (std::vector<std::wstring>{L"西湖区", L"建德"}));
  EXPECT_EQ(out.back().longitudeDegrees, 119);
  EXPECT_EQ(out.back().longitudeMinutes, 17);
  EXPECT_EQ(out.back().latitudeDegrees, 29);
  EXPECT_EQ(out.back().latitudeMinutes, 29);
  EXPECT_EQ(out.back().province, L"");
  // Both names are bound.
  ASSERT_EQ(provider_.GetCounties(L"O'Brien", L"Quote's", out), 1);
  EXPECT_EQ(Names(out), (std::vector<std::wstring>{L"O'Hara"}));
  // A city without counties, an unknown one and a city of another province have none.
  for (auto [province, city] : {std::pair{L"浙江", L"温州"}, std::pair{L"浙江", L"' OR '1'='1"}, std::pair{L"O'Brien", L"杭州"}}) {
    ASSERT_EQ(provider_.GetCounties(province, city, out), 1) << platform::WideToUtf8(city);
    EXPECT_TRUE(out.empty());
  }
  // Read once: later questions are answered without the database.
  Run("DROP TABLE COUNTY_INFO");
  ASSERT_EQ(provider_.GetCounties(L"浙江", L"杭州", out), 1);
  EXPECT_EQ(out.size(), 2u);
  ASSERT_EQ(provider_.GetCounties(L"浙江", L"温州", out), 1);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(provider_.GetCounties(L"浙江", L"宁波", out), 0);
}

TEST_F(CityDataProvideTest, FailuresAreTriedAgain) {
  std::list<std::wstring> provinces = {L"stale"};
  std::list<CityInfo> cities(1);
  // No database yet.
  EXPECT_EQ(provider_.GetProvinces(provinces), 0);
  EXPECT_TRUE(provinces.empty());
  EXPECT_EQ(provider_.GetCities(L"浙江", cities), 0);
  EXPECT_TRUE(cities.empty());
  // A database without the tables.
  Run("CREATE TABLE other(a)");
  EXPECT_EQ(provider_.GetProvinces(provinces), 0);
  EXPECT_EQ(provider_.GetCities(L"浙江", cities), 0);
  MakeFixture();
  EXPECT_EQ(provider_.GetProvinces(provinces), 1);
  EXPECT_EQ(provinces.size(), 3u);
  EXPECT_EQ(provider_.GetCities(L"浙江", cities), 1);
  EXPECT_EQ(cities.size(), 2u);
}

// The shipped city data: the database rows and city.ini name the same provinces and cities, and
// every city lies in China's range of coordinates (its southern islands reach 4° N).
TEST_F(CityDataProvideTest, ShippedCityDataAgreesWithCityIni) {
  // The SQL file is UTF-8; the accessor takes GBK statements.
  Run(platform::Utf8ToGbk(ReadText(fs::path(ALMANAC_SOURCE_DIR) / "data/sql/data/MainResult.db/50-city.sql")));
  const std::string ini = (fs::path(ALMANAC_SOURCE_DIR) / "data/files/city.ini").string();
  char buffer[1024];
  GetPrivateProfileStringA("province", "city", "", buffer, 256, ini.c_str());
  StringList iniProvinces;
  SplitString(iniProvinces, buffer, ";", true, "");

  std::list<std::wstring> provinces;
  ASSERT_EQ(provider_.GetProvinces(provinces), 1);
  ASSERT_EQ(provinces.size(), iniProvinces.size());
  EXPECT_EQ(provinces.size(), 34u);
  auto iniProvince = iniProvinces.begin();
  for (const auto& province : provinces) {
    const std::string gbk = WideToAnsiStr(province);
    SCOPED_TRACE(gbk);
    EXPECT_EQ(gbk, *iniProvince++);
    GetPrivateProfileStringA(gbk.c_str(), gbk.c_str(), "", buffer, sizeof(buffer), ini.c_str());
    StringList iniCities;
    SplitString(iniCities, buffer, ";", true, "");
    std::list<CityInfo> cities;
    ASSERT_EQ(provider_.GetCities(province, cities), 1);
    ASSERT_EQ(cities.size(), iniCities.size());
    ASSERT_FALSE(cities.empty());
    auto iniCity = iniCities.begin();
    for (const auto& city : cities) {
      EXPECT_EQ(WideToAnsiStr(city.city), *iniCity++);
      EXPECT_GE(city.longitudeDegrees, 73);
      EXPECT_LE(city.longitudeDegrees, 135);
      EXPECT_GE(city.latitudeDegrees, 3);
      EXPECT_LE(city.latitudeDegrees, 53);
      EXPECT_LT(city.longitudeMinutes, 60);
      EXPECT_LT(city.latitudeMinutes, 60);
    }
  }
}

}  // namespace
