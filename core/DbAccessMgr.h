#pragma once
// The open databases of the program by type id: one accessor per type, made and opened on the
// first request and kept until it is closed here; the people database of the current user made
// from its template.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/IDbAccessMgr.h"

class CUserFolders;
class SqliteDbAccess;

class CDbAccessMgr : public IDbAccessMgr {
 public:
  // resultKey: the key handed to the wrapper with every result database.
  CDbAccessMgr(const CUserFolders& folders, std::string resultKey);
  ~CDbAccessMgr();
  CDbAccessMgr(const CDbAccessMgr&) = delete;
  CDbAccessMgr& operator=(const CDbAccessMgr&) = delete;

  // A database file that does not exist is not created: the accessor stays unopened, 0 is
  // returned, and a later request tries to open it again.
  int GetDbAccess(int type, IDbAccess** out) override;
  // The file of a type: the data folder's result databases, the current user's people database;
  // empty for 9 and for every id not in the table.
  std::wstring GetDbPath(int type) const;
  // 1 when the current user's people database exists or was made from the template, else 0.
  // A new database appears whole or not at all: the template is copied to a temporary file, given
  // its first row, and only then renamed to the database's name. Callers on several threads are
  // served one after the other, so they share one temporary file without meeting in it.
  int OpenPeopleDb();
  // Closes the people database and forgets its accessor; the next request opens the database of
  // the user name then stored.
  void ClosePeopleDb();
  // Closes and deletes every accessor, in the order they were made.
  void CloseAll();
  // Number of accessors held (type 9 ones included).
  std::size_t Count() const;

 private:
  const CUserFolders& folders_;
  const std::string resultKey_;
  mutable std::mutex lock_;
  std::mutex creating_;  // held by OpenPeopleDb, never while lock_ is held
  std::vector<std::pair<int, std::unique_ptr<SqliteDbAccess>>> open_;
};

// The result-database key, a setting of the installation: [Database] ResultKey of "config.ini" in
// the program folder, the shipped key when it is not set.
std::string ReadResultDbKey(const std::filesystem::path& programFolder);
