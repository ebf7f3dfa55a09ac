#pragma once
// The statements on the user's people database (mybook.db, database type 8): its layout versions,
// the upgrade of older layouts, reading every person, writing one person by its pending operation,
// and the rule that at most one stored person is the host. Every value is bound, never pasted.
#include <string>

#include "core/IDbAccess.h"
#include "core/commands/PeopleInfoOpt.h"

// The two versions kept in CLIENT_CONFIG: the people-list version agreed with the server and the
// layout version of the file.
struct PeopleVersions {
  int iPepListVersion = 0;
  int iClientDbVersion = 0;
};

constexpr int kPeopleDbLayoutVersion = 8;

// True when the database is a sound people database: SQLite's quick check finds nothing wrong and
// the PEOPLE_LIST table is there. Reads only; an empty, foreign, cut short or damaged file fails.
bool IsSoundPeopleDb(IDbAccess& db);
// Reads both versions of the first CLIENT_CONFIG row; leaves them when there is none.
void ReadPeopleVersions(IDbAccess& db, PeopleVersions& versions);
// Runs the upgrade steps from versions.iClientDbVersion on (failed statements are ignored: a table
// or column may exist already).
void UpgradePeopleDb(IDbAccess& db, const PeopleVersions& versions);
// After an upgrade, keeps one row per GUID: the host copy, else a changed copy, else the newest.
void RemoveDuplicatePeople(IDbAccess& db, const PeopleVersions& versions);
// Stamps the current layout version when the file's is older.
void StampPeopleDbVersion(IDbAccess& db, const PeopleVersions& versions);
// Stores a people-list version in CLIENT_CONFIG.
bool StorePeopleListVersion(IDbAccess& db, int version);

// Replaces target with every row, in the database's order: records read from the database with
// the list version, the first non-deleted host as host; later host rows lose the flag in memory
// and in the table. False when the select fails (target then empty).
bool LoadAllPeople(IDbAccess& db, const PeopleVersions& versions, PeopleInfoList& target);
// The person fields of the stored host row into out (unchanged when there is none); false when the
// select fails.
bool ReadHostRow(IDbAccess& db, const PeopleVersions& versions, PeopleInfo& out);
// The largest AutoCode: 0 for an empty table, -1 when the select yields no row, 0 when it fails.
int MaxPeopleAutoCode(IDbAccess& db);

// Runs the row statement of the record's iPendingOp: insert, update (by GUID and row key), delete
// (a row read from the database is deleted, others are marked deleted); true when none is due.
bool WritePersonRow(IDbAccess& db, const PeopleInfoOpt& record);
// WritePersonRow, first clearing every stored host when the record is host, in one transaction
// (savepoint when one is open): the table is unchanged when either statement fails.
bool WritePerson(IDbAccess& db, const PeopleInfoOpt& record);
// makeHost: the row of autoCode becomes the only non-deleted host (autoCode -1 is refused).
// Otherwise clears the host flag of every non-deleted host row, or of autoCode's row only. Touched
// rows are marked changed.
bool SetHostFlags(IDbAccess& db, int autoCode, bool makeHost);

// The row statement of a record (empty when none is due) and its values, as WritePersonRow runs it.
std::string PersonRowStatement(const PeopleInfoOpt& record, DbParams& params);
