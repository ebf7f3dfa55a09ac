#pragma once
// One SQLite database file. Texts in and out are UTF-8. Every failure, a call on a closed database
// included, is raised as a CppSQLite3Exception; nothing is left half-done on the caller's side.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class CppSQLite3Exception : public std::runtime_error {
 public:
  CppSQLite3Exception(int code, const std::string& message)
      : std::runtime_error(message), code_(code) {}
  int ErrorCode() const { return code_; }

 private:
  int code_;
};

// A value bound to a "?" placeholder: UTF-8 text, integer or real.
using CppSQLite3Param = std::variant<std::string, std::int64_t, double>;

class CppSQLite3DB {
 public:
  CppSQLite3DB();
  virtual ~CppSQLite3DB();
  CppSQLite3DB(const CppSQLite3DB&) = delete;
  CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;

  // Opens or creates the file (an open database is closed first). The key is accepted for the
  // callers' sake; no cipher is applied. True on success; a failure raises.
  bool Open(const char* pathUtf8, const char* key);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // Expands the printf-style format and runs the result as CmdParams(statement, {}) does.
  int Cmd(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Runs the statements of the text (up to its first zero byte) in order, binding params to their
  // placeholders in order of appearance across all of them; the count must match. The rows of the
  // last statement are then stepped with More. Returns the number of rows the last statement
  // inserted, updated or deleted (0 for any other statement). A text of one statement stays
  // prepared, so running the same text again skips parsing it.
  int CmdParams(const std::string& statements, const std::vector<CppSQLite3Param>& params);
  // Advances to the next row of the last statement; false when none is left.
  bool More();
  // Column of the current row as UTF-8 text, or dflt when the value is null.
  std::string Get(int column, const char* dflt = "");
  // Column count of the last statement.
  int NumFields();
  // True when a table of that name exists (names compare as SQLite compares identifiers).
  bool TableExists(const char* name);
  long LastRowId();

  // Transactions nest: the outer one is BEGIN/COMMIT/ROLLBACK, an inner one is a savepoint, so an
  // inner rollback undoes only the inner work. Each returns 1; a failure raises.
  int BeginTransaction();
  int Commit();
  int Rollback();
  // Number of transactions begun and not yet ended (0 outside any).
  int TransactionDepth() const { return depth_; }

 private:
  void RequireOpen() const;
  void Raise(int code, const std::string& what) const;
  void FinishStatement();
  // Ends the use of a statement: a kept one is reset for its next run, any other is finalized.
  void Discard(sqlite3_stmt* st, bool kept);
  // Binds the values of st's placeholders from params[used..] and steps it (through all its rows
  // unless it is the last statement, whose rows More hands out). Returns the rows it changed.
  int Run(sqlite3_stmt* st, const std::vector<CppSQLite3Param>& params, std::size_t& used, bool last,
           bool kept);
  void Exec(const char* sql);
  void SyncDepth();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool stmtKept_ = false;
  // Statements kept prepared, by their text.
  std::unordered_map<std::string, sqlite3_stmt*> kept_;
  int rowState_ = 0;  // none, first row stepped by Cmd but not yet handed out, on a row, done
  int depth_ = 0;
};
