#pragma once
// A real people database for one test: the template's tables made from the shipped SQL in a
// temporary file, and a people list working on it.
#include <fstream>
#include <sstream>
#include <string>

#include "core/CPeopleList.h"
#include "core/SqliteDbAccess.h"
#include "core/TempFolder.h"
#include "platform/base/CodePage.h"
#include "platform/base/Guid.h"
#include "support/PeopleDbFile.h"

class PeopleDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.Open(temp_.File("mybook.db"), "", ""));
    ASSERT_TRUE(testsupport::MakePeopleDb(db_, layout_));
  }
  CPeopleList MakeList() {
    return CPeopleList(CPeopleList::Services{[this] { return static_cast<IDbAccess*>(&db_); }, {}, {}});
  }
  // A person with a fresh GUID and a name (UTF-8 in the source, GBK in the record).
  static PeopleInfo Person(const std::wstring& name, bool host = false) {
    PeopleInfo p;
    CoCreateGuid(&p.dGuid);
    p.sPersonName = platform::WideToGbk(name);
    p.bIsHost = host;
    p.iYear = 1985;
    p.iMonth = 6;
    p.iDay = 15;
    return p;
  }
  std::string One(const std::string& sql) {
    DbRows rows;
    if (!db_.Query(sql, {}, rows) || rows.empty() || rows[0].empty()) return "<none>";
    return rows[0][0];
  }
  int layout_ = 8;  // the layout version the file starts with
  TempFolder temp_;
  SqliteDbAccess db_;
};
