#include "core/CAtStenography.h"

#include <cstdio>
#include <cstdlib>

#include "calendar/DayNames.h"
#include "core/DbTypes.h"
#include "core/StringHelpers.h"

namespace {

std::string DayText(const DateInfo& date) { return FormatString("%04d-%02d-%02d", date.year, date.month, date.day); }

StenographyNote NoteOfRow(const DbRow& row) {
  StenographyNote note;
  if (row.size() > 0) note.id = static_cast<std::int32_t>(std::strtol(row[0].c_str(), nullptr, 10));
  if (row.size() > 1) {
    int y = 0, m = 0, d = 0;
    if (std::sscanf(row[1].c_str(), "%d-%d-%d", &y, &m, &d) == 3) note.date = DateInfo(y, m, d);
  }
  if (row.size() > 2) note.content = row[2];
  return note;
}

}  // namespace

IDbAccess* CAtStenography::Db() {
  IDbAccess* db = nullptr;
  return databases_ != nullptr && databases_->GetDbAccess(kPeopleDb, &db) == 1 ? db : nullptr;
}

std::int32_t CAtStenography::AddNote(const StenographyNote& note) {
  IDbAccess* db = Db();
  if (db == nullptr ||
      !db->Exec("INSERT INTO stenography(create_date, content) VALUES(?, ?)", {DayText(note.date), note.content})) {
    return -1;
  }
  return db->LastRowId();
}

bool CAtStenography::DeleteNote(const StenographyNote& note) {
  IDbAccess* db = Db();
  return db != nullptr && db->Exec("DELETE FROM stenography WHERE id = ?", {note.id});
}

bool CAtStenography::UpdateNote(const StenographyNote& note) {
  IDbAccess* db = Db();
  return db != nullptr && db->Exec("UPDATE stenography SET content = ? WHERE id = ?", {note.content, note.id});
}

bool CAtStenography::GetNotes(const DateInfo& date, std::int32_t kind, std::vector<StenographyNote>& out) {
  if (kind == 0) return false;
  IDbAccess* db = Db();
  if (db == nullptr) return false;
  DbRows rows;
  bool ok = false;
  if (kind == 1) {
    ok = db->Query("SELECT * FROM stenography;", {}, rows);
  } else if (kind == 2) {
    ok = db->Query("SELECT * FROM stenography WHERE create_date = ?", {DayText(date)}, rows);
  } else {
    // td is how many days the note lies before the date; with Monday as weekday 1 and Sunday as 7,
    // w - 7 <= td < w covers the Monday up to the Sunday of the date's week., with Monday as weekday 1 and Sunday as 7.
    int w = GetWeekday(date);
    if (w == 0) w = 7;
    ok = db->Query(
        "SELECT *, (julianday(?) - julianday(create_date)) AS td FROM stenography WHERE CAST(? AS INTEGER) <= td "
        "AND td < CAST(? AS INTEGER)",
        {DayText(date), std::to_string(w - 7), std::to_string(w)}, rows);
  }
  if (!ok) return false;
  for (const DbRow& row : rows) out.push_back(NoteOfRow(row));
  db->FreeRows(rows);
  return true;
}
