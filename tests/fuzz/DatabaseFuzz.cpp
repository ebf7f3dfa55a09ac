// Fuzz target for database files: any bytes as a SQLite file opened through the program's database
// access. Lists the tables the file claims, reads each, asks what the program asks of its people
// database, and writes a row. Every failure must come back as a failed call, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/SqliteDbAccess.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

constexpr std::size_t kMaxTables = 8;

// A table name as a quoted identifier, whatever it holds.
std::string Identifier(const std::string& name) {
  std::string out = "\"";
  for (const char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fuzz::ScratchFolder() / "fuzz.db";
  std::error_code ec;
  std::filesystem::remove(fuzz::ScratchFolder() / "fuzz.db-journal", ec);
  fuzz::WriteFile(file, data, size);

  SqliteDbAccess db;
  if (!db.Open(file.string(), "", "")) return 0;
  DbRows tables;
  db.Query("SELECT name FROM sqlite_master WHERE type='table'", {}, tables);
  for (std::size_t i = 0; i < tables.size() && i < kMaxTables; ++i) {
    DbRows rows;
    if (!tables[i].empty()) db.Query("SELECT * FROM " + Identifier(tables[i][0]) + " LIMIT 64", {}, rows);
  }
  if (db.TableExists("PEOPLE_LIST")) {
    DbRows rows;
    db.Query("SELECT sPersonName, iYear, iMonth, iDay FROM PEOPLE_LIST WHERE iGroupId=? ORDER BY AutoCode", {0}, rows);
    db.HasRows("SELECT * FROM PEOPLE_LIST WHERE bIsHost=1");
  }
  if (db.BeginTransaction()) {
    db.Exec("INSERT INTO CLIENT_CONFIG (iClientDbVersion, iPepListVersion) VALUES (?, ?)", {1, 0});
    db.LastRowId();
    db.Rollback();
  }
  db.Close();
  return 0;
}
