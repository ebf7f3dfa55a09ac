#pragma once
// A people database for tests: the shipped template's tables (from its SQL text), brought to the
// current layout, with its CLIENT_CONFIG row.
#include <fstream>
#include <sstream>
#include <string>

#include "core/IDbAccess.h"

namespace testsupport {

// Fills an open, empty database; false when a statement fails.
inline bool MakePeopleDb(IDbAccess& db, int layoutVersion = 8, int listVersion = 0) {
  std::ifstream in(std::string(ALMANAC_SOURCE_DIR) + "/data/sql/mb.db/10-people.sql");
  std::stringstream sql;
  sql << in.rdbuf();
  if (!db.Exec(sql.str()) || !db.Exec("INSERT INTO CLIENT_CONFIG VALUES (?, ?)", {layoutVersion, listVersion})) {
    return false;
  }
  if (layoutVersion < 8) return true;
  return db.Exec("ALTER TABLE PEOPLE_LIST ADD COLUMN sWdZone varchar(10); ALTER TABLE PEOPLE_LIST ADD COLUMN "
                 "iTimeZone int; ALTER TABLE PEOPLE_LIST ADD COLUMN iLatitude int; ALTER TABLE PEOPLE_LIST ADD "
                 "COLUMN iLatitude_ex int; CREATE TABLE AlmanacDay (nDateId integer, nPeopleId int); CREATE TABLE "
                 "stenography (id integer PRIMARY KEY AUTOINCREMENT, create_date datetime, content text)");
}

}  // namespace testsupport
