// The shipped place lists against the division data they are generated from (tools/gen/city, whose
// divisions.tsv holds the data's prefecture-level and county-level entries as they are): every
// division is a place of the birthplace lists (CITY_INFO, COUNTY_INFO under its city) and a weather
// place (its own code, in its city's area), once, named as in the other list, with coordinates
// inside China; the data's statistical areas are in neither. The places of each province are
// counted against the data's and written to the test's output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/SqliteDbAccess.h"
#include "core/TempFolder.h"
#include "platform/base/CodePage.h"

namespace placelists {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = ALMANAC_SOURCE_DIR;

std::string SourceText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One entry of the division data: six-digit code, name, the code of the division above it.
struct Division {
  std::string code;
  std::wstring name;
  std::string parent;
};

std::vector<Division> ReadDivisions() {
  std::vector<Division> divisions;
  std::ifstream in(kSource / "tools/gen/city/divisions.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string code, name, parent;
    std::getline(fields, code, '\t');
    std::getline(fields, name, '\t');
    std::getline(fields, parent, '\t');
    divisions.push_back({code, platform::Utf8ToWide(name), parent});
  }
  return divisions;
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A place as the lists hold it.
struct Place {
  int province = 0;
  std::wstring city;  // its city's name, for a county
  std::wstring name;
  int lonD = 0, lonM = 0, latD = 0, latM = 0;
};

// What the division data asks of the lists: the places of the birthplace lists by division code
// (the cities, and the counties with the code of their city's place), and the statistical areas.
struct Expected {
  std::map<std::string, std::string> cities;    // division code -> province code
  std::map<std::string, std::string> counties;  // division code -> its city place's division code
  std::set<std::string> leftOut;
};

Expected FromDivisions(const std::vector<Division>& divisions) {
  Expected expected;
  std::map<std::string, const Division*> byCode;
  for (const Division& d : divisions) byCode.emplace(d.code, &d);
  for (const Division& d : divisions) {
    const bool prefectureLevel = d.parent.substr(2) == "0000";
    if (prefectureLevel) {
      // A municipality's districts and counties belong to the municipality's one place; the
      // counties governed by their province itself are places of the province.
      if (d.name == L"市辖区" || d.name == L"县")
        expected.cities[d.parent] = d.parent.substr(0, 2);
      else if (d.name.find(L"直辖县级行政区划") == std::wstring::npos)
        expected.cities[d.code] = d.code.substr(0, 2);
      continue;
    }
    const Division& city = *byCode.at(d.parent);
    const int part = std::stoi(d.code.substr(4, 2));
    if ((part >= 71 && part <= 79) || EndsWith(d.name, L"委员会")) {
      expected.leftOut.insert(d.code);
    } else if (d.code == d.parent || d.name == city.name) {
      continue;  // the city listed once more as its own county
    } else if (city.name.find(L"直辖县级行政区划") != std::wstring::npos) {
      expected.cities[d.code] = d.code.substr(0, 2);
    } else {
      expected.counties[d.code] = city.name == L"市辖区" || city.name == L"县" ? city.parent : city.code;
    }
  }
  return expected;
}

class PlaceListsCompletenessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.Open((temp_.Path() / "MainResult.db").string(), "", ""));
    ASSERT_EQ(db_.BeginTransaction(), 1);
    for (const char* file : {"50-city.sql", "60-weather.sql"})
      ASSERT_TRUE(db_.Exec(platform::Utf8ToGbk(SourceText(kSource / "data/sql/data/MainResult.db" / file)))) << file;
    ASSERT_EQ(db_.Commit(), 1);
  }
  DbRows Rows(const std::string& query) {
    DbRows rows;
    EXPECT_TRUE(db_.Query(query, {}, rows)) << query;
    return rows;
  }

  TempFolder temp_;
  SqliteDbAccess db_;
};

TEST_F(PlaceListsCompletenessTest, EveryDivisionIsABirthplaceAndAWeatherPlaceOnce) {
  const std::vector<Division> divisions = ReadDivisions();
  ASSERT_GT(divisions.size(), 3000u) << "tools/gen/city/divisions.tsv";
  const Expected expected = FromDivisions(divisions);

  // The birthplace lists, by division code.
  std::map<std::string, Place> cities, counties;
  std::map<std::pair<int, std::wstring>, std::string> cityCodes;
  for (const auto& row : Rows("select iCode, sCityName, iJinDuD, iJinDuF, iWDuD, iWDuF, sDivCode from CITY_INFO")) {
    if (row[6].empty()) continue;  // 台湾, 香港 and 澳门, as the lists held them
    const Place place{std::stoi(row[0]), L"", platform::GbkToWide(row[1]), std::stoi(row[2]), std::stoi(row[3]),
                      std::stoi(row[4]), std::stoi(row[5])};
    EXPECT_TRUE(cities.emplace(row[6], place).second) << row[6] << " twice";
    cityCodes[{place.province, place.name}] = row[6];
  }
  for (const auto& row : Rows("select iCode, sCityName, sCountyName, iJinDuD, iJinDuF, iWDuD, iWDuF, sDivCode "
                              "from COUNTY_INFO")) {
    const Place place{std::stoi(row[0]), platform::GbkToWide(row[1]), platform::GbkToWide(row[2]), std::stoi(row[3]),
                      std::stoi(row[4]), std::stoi(row[5]), std::stoi(row[6])};
    EXPECT_TRUE(counties.emplace(row[7], place).second) << row[7] << " twice";
  }

  // Each division's place, under the right city, in the right province; nothing besides.
  std::map<std::string, std::pair<int, int>> perProvince, expectedPerProvince;
  for (const auto& [code, province] : expected.cities) {
    ++expectedPerProvince[province].first;
    const auto found = cities.find(code);
    if (found == cities.end()) {
      ADD_FAILURE() << "the city " << code << " is missing";
      continue;
    }
    EXPECT_EQ(found->second.province, std::stoi(province)) << code;
  }
  for (const auto& [code, city] : expected.counties) {
    ++expectedPerProvince[code.substr(0, 2)].second;
    const auto found = counties.find(code);
    if (found == counties.end()) {
      ADD_FAILURE() << "the county " << code << " is missing";
      continue;
    }
    const std::string& placeOfCity = cityCodes[{found->second.province, found->second.city}];
    EXPECT_EQ(placeOfCity, city) << "the city of " << code;
  }
  for (const auto& [code, place] : cities) {
    EXPECT_TRUE(expected.cities.count(code)) << "the city " << code << " is no division of the data";
    ++perProvince[code.substr(0, 2)].first;
  }
  for (const auto& [code, place] : counties) {
    EXPECT_TRUE(expected.counties.count(code)) << "the county " << code << " is no division of the data";
    ++perProvince[code.substr(0, 2)].second;
  }
  for (const std::string& code : expected.leftOut) EXPECT_FALSE(cities.count(code) || counties.count(code)) << code;
  EXPECT_EQ(perProvince, expectedPerProvince);
  EXPECT_EQ(perProvince.size(), 31u);  // the mainland's provinces, autonomous regions and municipalities

  // Inside China, a name of its own within the province.
  std::map<int, std::set<std::wstring>> names;
  for (const auto* list : {&cities, &counties}) {
    for (const auto& [code, p] : *list) {
      SCOPED_TRACE(code);
      EXPECT_TRUE(p.lonD >= 73 && p.lonD <= 135 && p.latD >= 3 && p.latD <= 53) << p.lonD << " " << p.latD;
      EXPECT_TRUE(p.lonM >= 0 && p.lonM < 60 && p.latM >= 0 && p.latM < 60);
      EXPECT_FALSE(p.name.empty());
      EXPECT_TRUE(names[p.province].insert(p.name).second) << "a second " << platform::WideToUtf8(p.name);
    }
  }

  // The weather places: each division once, named as in the birthplace lists; a city is its area's
  // own place (01), a county a place in its city's area; no two weather places share a name (the
  // weather is asked for by the place's name alone).
  std::map<std::string, std::pair<std::string, std::wstring>> weather;  // division code -> code, name
  for (const auto& row : Rows("select d.divcode, c.citycode, c.cityname, c.areacode from weather_division d "
                              "join weather_city c on c.citycode = d.citycode join weather_area a on a.areacode = c.areacode")) {
    EXPECT_EQ(row[1].substr(0, 7), row[3]) << row[1];
    EXPECT_TRUE(weather.emplace(row[0], std::make_pair(row[1], platform::GbkToWide(row[2]))).second) << row[0] << " twice";
  }
  EXPECT_EQ(weather.size(), cities.size() + counties.size());
  for (const auto& [code, p] : cities) {
    const auto found = weather.find(code);
    ASSERT_NE(found, weather.end()) << "no weather place for the city " << code;
    EXPECT_EQ(found->second.first.substr(7), "01") << code;
    EXPECT_EQ(found->second.second, p.name) << code;
  }
  for (const auto& [code, p] : counties) {
    const auto found = weather.find(code);
    ASSERT_NE(found, weather.end()) << "no weather place for the county " << code;
    EXPECT_EQ(found->second.second, p.name) << code;
    const std::string cityCode = cityCodes[{p.province, p.city}];
    EXPECT_EQ(found->second.first.substr(0, 7), weather[cityCode].first.substr(0, 7)) << "the area of " << code;
  }
  EXPECT_TRUE(Rows("select cityname from weather_city group by cityname having count(*) > 1").empty());

  std::ostringstream table;
  int allCities = 0, allCounties = 0;
  for (const auto& [province, count] : perProvince) {
    table << province << ": " << count.first << " cities, " << count.second << " counties\n";
    allCities += count.first, allCounties += count.second;
  }
  table << "all: " << allCities << " cities, " << allCounties << " counties, " << expected.leftOut.size()
        << " statistical areas left out\n";
  std::cout << table.str();
  RecordProperty("places", table.str());
}

}  // namespace
}  // namespace placelists
