#pragma once
// The only IDbAccess: one SQLite database through the wrapper. Statements and values cross in GBK
// and are held in UTF-8 by the file. A lock serialises the operations, because the UI thread and
// worker threads share one accessor and the wrapper keeps one current statement.
#include <memory>
#include <mutex>

#include "core/IDbAccess.h"

class CppSQLite3DB;

class SqliteDbAccess : public IDbAccess {
 public:
  SqliteDbAccess();
  ~SqliteDbAccess() override;

  void Close() override;
  bool Open(const std::string& path, const std::string& unused, const std::string& key) override;
  bool HasRows(const std::string& statement, const DbParams& params = {}) override;
  // The name is converted like a statement, so a GBK name finds its UTF-8 table.
  bool TableExists(const std::string& table) override;
  bool Exec(const std::string& statement, const DbParams& params = {}) override;
  std::int32_t LastRowId() override;
  bool Query(const std::string& statement, const DbParams& params, DbRows& rows) override;
  void FreeRows(DbRows& rows) override;
  int BeginTransaction() override;
  int Commit() override;
  int Rollback() override;

  bool IsOpen() const { return open_; }

 private:
  bool Run(const std::string& statement, const DbParams& params);

  std::unique_ptr<CppSQLite3DB> db_;
  bool open_ = false;
  std::recursive_mutex lock_;
};
