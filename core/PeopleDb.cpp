#include "core/PeopleDb.h"

#include "core/AstroContextHelpers.h"
#include "core/IUserProfileMgr.h"
#include "core/StringHelpers.h"
#include "core/UserProfileSettings.h"
#include "util/VqHelp.h"

namespace {

// Every read selects the columns in this order.
const char kSelectColumns[] =
    "SELECT dGuid, sPersonName, sPersonTitle, sSex, sBirthplace, sTimeZone, iLongitude, iLongitude_ex, "
    "iDifRealTime, bLeap, iYear, iMonth, iDay, iHour, iMinute, iLlYear, iLlMonth, iLlDay, sLlHour, sSaveUserInput, "
    "bIsHost, bIsZeRurid, sHeadImg, iDataOpt, iSynchronize, AutoCode, iGroupId, sWdZone, iTimeZone, iLatitude, "
    "iLatitude_ex FROM PEOPLE_LIST";
constexpr std::size_t kColumnCount = 31;

// The written columns after dGuid, in the order of the insert and of the update.
const char* const kWrittenColumns[] = {
    "sPersonName", "sPersonTitle", "sSex", "sBirthplace", "sTimeZone", "sWdZone", "iTimeZone", "iLongitude",
    "iLongitude_ex", "iLatitude", "iLatitude_ex", "iDifRealTime", "bLeap", "iYear", "iMonth", "iDay", "iHour",
    "iMinute", "iLlYear", "iLlMonth", "iLlDay", "sLlHour", "sSaveUserInput", "iDataOpt", "iSynchronize", "bIsHost",
    "bIsZeRurid", "sHeadImg", "iGroupId"};

int Number(const std::string& text) { return LeadingInt(text); }

PeopleInfoOpt ReadRow(const DbRow& row, const PeopleVersions& versions) {
  PeopleInfoOpt r;
  r.dGuid = VqHelp::CSTR2GUID(row[0]);
  r.sPersonName = row[1];
  r.sPersonTitle = row[2];
  r.sSex = row[3];
  r.sBirthplace = row[4];
  r.sTimeZone = row[5];
  r.iLongitude = Number(row[6]);
  r.iLongitude_ex = Number(row[7]);
  r.iDifRealTime = Number(row[8]);
  r.bLeap = row[9] == "1";
  r.iYear = Number(row[10]);
  r.iMonth = Number(row[11]);
  r.iDay = Number(row[12]);
  r.iHour = Number(row[13]);
  r.iMinute = Number(row[14]);
  r.iLlYear = Number(row[15]);
  r.iLlMonth = Number(row[16]);
  r.iLlDay = Number(row[17]);
  r.sLlHour = row[18];
  r.sSaveUserInput = row[19];
  r.bIsHost = row[20] == "1";
  r.bIsZeRurid = row[21] == "1";
  r.sHeadImg = row[22];
  r.iDataOpt = Number(row[23]);
  r.iSynchronize = Number(row[24]);
  r.ipeopleId = Number(row[25]);
  r.iGroupId = Number(row[26]);
  r.sWdZone = row[27];
  r.iTimeZone = Number(row[28]);
  r.iLatitude = Number(row[29]);
  r.iLatitude_ex = Number(row[30]);
  r.iVersion = versions.iPepListVersion;
  r.iPendingOp = kPendingNone;
  r.iOrigin = kOriginDatabase;
  return r;
}

// The values of the written columns, in kWrittenColumns order; bIsZeRurid is always stored as 0.
DbParams WrittenValues(const PeopleInfoOpt& r) {
  return {r.sPersonName, r.sPersonTitle, r.sSex, r.sBirthplace, r.sTimeZone, r.sWdZone, r.iTimeZone,
          r.iLongitude, r.iLongitude_ex, r.iLatitude, r.iLatitude_ex, r.iDifRealTime, r.bLeap ? 1 : 0, r.iYear,
          r.iMonth, r.iDay, r.iHour, r.iMinute, r.iLlYear, r.iLlMonth, r.iLlDay, r.sLlHour, r.sSaveUserInput,
          r.iDataOpt, r.iSynchronize, r.bIsHost ? 1 : 0, 0, r.sHeadImg, r.iGroupId};
}

void SetShowWhichOne() {
  if (IUserProfileMgr* settings = GetUserProfileMgrHelper()) settings->SetInt(kSettingShowWhichOne, 2);
}

}  // namespace

bool IsSoundPeopleDb(IDbAccess& db) {
  DbRows rows;
  if (!db.Query("PRAGMA quick_check", {}, rows) || rows.size() != 1 || rows[0].size() != 1 || rows[0][0] != "ok")
    return false;
  return db.TableExists("PEOPLE_LIST");
}

void ReadPeopleVersions(IDbAccess& db, PeopleVersions& versions) {
  DbRows rows;
  if (!db.Query("SELECT iPepListVersion, iClientDbVersion FROM CLIENT_CONFIG LIMIT 1", {}, rows) || rows.empty() ||
      rows[0].size() < 2) {
    return;
  }
  versions.iPepListVersion = Number(rows[0][0]);
  versions.iClientDbVersion = Number(rows[0][1]);
}

void UpgradePeopleDb(IDbAccess& db, const PeopleVersions& versions) {
  const int from = versions.iClientDbVersion;
  if (from <= 1) {
    db.Exec("CREATE TABLE AlmanacDay (AlmanDayId int DEFAULT 0, nDateId integer, nPeopleId int, nShiye int, "
            "nShiyeNumber int, nJianKan int, nJianKanNumber int, nCaiFu int, nCaiFuNumber int, nGanQin int, "
            "nGanQinNumber int, nZongheYunSh int, nStarNum int, sShengSha varchar(100), sShengShaXiangxi varchar(50), "
            "sJi varchar(200), sYi varchar(200), sChong varchar(50))");
    db.Exec("CREATE UNIQUE INDEX main.AlmanIndex ON AlmanacDay (nPeopleId, nDateId)");
  }
  if (from <= 2) {
    db.Exec("CREATE TABLE PepHuangLiItem (nHuliId int, nPeopleId int, bLifeState int, sKaiYun nvarchar(500), "
            "bDayJiNianRi int, bDayRmark int, bDayOldBirthDay int, bDayNewBirthDay int, bDayNewFestalDay int, "
            "bDayOldFestalDay int, bDayJieQiDay int, bDayShowYJ int, nDayShowSJCG int, bDayShenSha int, "
            "bDayGuanSha int, bDayChJOrYuF int, bShowFlag int, bMonthYun int, bMonthShenSha int, "
            "bMonthShiJianCount int, bMonthYuJi int, bAllYunTiXin int, bIsCurSel int)");
    db.Exec("CREATE TABLE BirthDef (nHuliId int, nPeopleId int, bIsHasChanFu int, bIsMater int, bYunCorhy int, "
            "nBirth int, bIsHasChild int, nBirthOne int, nBirthTwo int, sNameOne varchar(20), sNameTwo varchar(20))");
  }
  if (from <= 3) {
    db.Exec("ALTER TABLE PEOPLE_LIST ADD COLUMN sWdZone varchar(10); ALTER TABLE PEOPLE_LIST ADD COLUMN iTimeZone int; "
            "ALTER TABLE PEOPLE_LIST ADD COLUMN iLatitude int; ALTER TABLE PEOPLE_LIST ADD COLUMN iLatitude_ex int");
  }
  if (from <= 5) {
    db.Exec("CREATE TABLE stenography (id integer PRIMARY KEY ASC AUTOINCREMENT UNIQUE, create_date datetime, "
            "content text)");
    db.Exec("delete  from  almanacday");
  }
  if (from <= 6) SetShowWhichOne();
}

void RemoveDuplicatePeople(IDbAccess& db, const PeopleVersions& versions) {
  if (versions.iClientDbVersion == 2) db.Exec("DELETE FROM AlmanacDay");
  if (versions.iClientDbVersion >= kPeopleDbLayoutVersion) return;
  // One row per GUID stays, chosen by rule rather than by the grouping's whim: the non-deleted host
  // copy, else a changed copy, else the newest row.
  db.Exec("DELETE FROM PEOPLE_LIST WHERE AutoCode NOT IN (SELECT (SELECT k.AutoCode FROM PEOPLE_LIST k "
          "WHERE k.dGuid IS g.dGuid ORDER BY (k.bIsHost = 1 AND k.iDataOpt <> 2) DESC, (k.iDataOpt = 1) DESC, "
          "k.AutoCode DESC LIMIT 1) FROM PEOPLE_LIST g GROUP BY g.dGuid)");
}

void StampPeopleDbVersion(IDbAccess& db, const PeopleVersions& versions) {
  if (versions.iClientDbVersion < kPeopleDbLayoutVersion) {
    db.Exec("UPDATE CLIENT_CONFIG SET iClientDbVersion = ?", {kPeopleDbLayoutVersion});
  }
}

bool StorePeopleListVersion(IDbAccess& db, int version) {
  return db.Exec("UPDATE CLIENT_CONFIG SET iPepListVersion = ?", {version});
}

bool LoadAllPeople(IDbAccess& db, const PeopleVersions& versions, PeopleInfoList& target) {
  target.vecPeople.clear();
  target.iHostIndex = PeopleInfoList::kNoHost;
  target.iVersion = 0;
  DbRows rows;
  if (!db.Query(kSelectColumns, {}, rows)) return false;
  db.BeginTransaction();
  for (const DbRow& row : rows) {
    if (row.size() < kColumnCount) continue;
    PeopleInfoOpt record = ReadRow(row, versions);
    if (record.bIsHost && record.iDataOpt != kPeopleDeleted) {
      if (target.iHostIndex == PeopleInfoList::kNoHost) {
        target.iHostIndex = static_cast<int>(target.vecPeople.size());
      } else {
        record.bIsHost = false;
        SetHostFlags(db, record.ipeopleId, false);
      }
    }
    target.vecPeople.push_back(std::move(record));
  }
  db.Commit();
  db.FreeRows(rows);
  return true;
}

bool ReadHostRow(IDbAccess& db, const PeopleVersions& versions, PeopleInfo& out) {
  DbRows rows;
  if (!db.Query(std::string(kSelectColumns) + " WHERE bIsHost = 1", {}, rows)) return false;
  if (!rows.empty() && rows[0].size() >= kColumnCount) {
    const PeopleInfoOpt host = ReadRow(rows[0], versions);
    out = static_cast<const PeopleInfo&>(host);
  }
  return true;
}

int MaxPeopleAutoCode(IDbAccess& db) {
  DbRows rows;
  if (!db.Query("SELECT MAX(AutoCode) FROM PEOPLE_LIST", {}, rows)) return 0;
  if (rows.empty() || rows[0].empty()) return -1;
  return Number(rows[0][0]);
}

std::string PersonRowStatement(const PeopleInfoOpt& record, DbParams& params) {
  const std::string guid = VqHelp::GUID2CSTR(record.dGuid);
  switch (record.iPendingOp) {
    case kPendingInsert: {
      std::string columns = "dGuid";
      std::string marks = "?";
      for (const char* column : kWrittenColumns) {
        columns += std::string(", ") + column;
        marks += ", ?";
      }
      params.push_back(guid);
      for (DbValue& value : WrittenValues(record)) params.push_back(std::move(value));
      return "INSERT INTO PEOPLE_LIST (" + columns + ") VALUES (" + marks + ");";
    }
    case kPendingUpdate: {
      std::string sets;
      for (const char* column : kWrittenColumns) sets += std::string(sets.empty() ? "" : ", ") + column + " = ?";
      for (DbValue& value : WrittenValues(record)) params.push_back(std::move(value));
      params.push_back(guid);
      params.push_back(record.ipeopleId);
      return "UPDATE PEOPLE_LIST SET " + sets + " WHERE dGuid = ? AND AutoCode = ?;";
    }
    case kPendingDelete:
      params.push_back(guid);
      return record.iOrigin == kOriginDatabase ? "DELETE FROM PEOPLE_LIST WHERE dGuid = ?;"
                                               : "UPDATE PEOPLE_LIST SET iDataOpt = 2 WHERE dGuid = ?;";
    default:
      return {};
  }
}

bool WritePersonRow(IDbAccess& db, const PeopleInfoOpt& record) {
  DbParams params;
  const std::string statement = PersonRowStatement(record, params);
  return statement.empty() || db.Exec(statement, params);
}

bool WritePerson(IDbAccess& db, const PeopleInfoOpt& record) {
  if (!record.bIsHost) return WritePersonRow(db, record);
  db.BeginTransaction();
  if (!SetHostFlags(db, -1, false) || !WritePersonRow(db, record)) {
    db.Rollback();
    return false;
  }
  return db.Commit() == 1;
}

bool SetHostFlags(IDbAccess& db, int autoCode, bool makeHost) {
  if (makeHost) {
    if (autoCode == -1) return false;
    return db.Exec("UPDATE PEOPLE_LIST SET bIsHost = (CASE WHEN AutoCode = ? THEN 1 ELSE 0 END), iDataOpt = 1 "
                   "WHERE AutoCode = ? OR (bIsHost = 1 AND iDataOpt <> 2)",
                   {autoCode, autoCode});
  }
  if (autoCode == -1) {
    return db.Exec("UPDATE PEOPLE_LIST SET bIsHost = 0, iDataOpt = 1 WHERE bIsHost = 1 AND iDataOpt <> 2");
  }
  return db.Exec("UPDATE PEOPLE_LIST SET bIsHost = 0, iDataOpt = 1 WHERE bIsHost = 1 AND iDataOpt <> 2 AND AutoCode = ?",
                 {autoCode});
}
