/*
 * Runs SQL text with bound values on one SQLite connection and steps through the rows of the last
 * statement. Cmd formats a text and hands it to CmdParams, which prepares each statement in turn
 * and lets Run bind and step it. The last one stays open in stmt_ for More and Get, with rowState_
 * recording how far the reading has come; a new command, a transaction call or Close ends it.
 * Texts of a single statement stay prepared in kept_ for their next use. Transactions nest by
 * depth_, using savepoints inside the outermost one.
 */
#include "platform/dolvex/CppSQLite3DB.h"

#include <sqlite3.h>

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace {

// Row state of the last statement.
enum : int { kNoRow = 0, kPendingRow = 1, kRow = 2, kDone = 3 };

// How many statements stay prepared; when more are met, the kept ones are let go.
constexpr std::size_t kKeptStatements = 64;

// True when the text holds nothing but blanks, semicolons and comments: no statement is left.
bool IsBlank(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == ';') {
      ++i;
    } else if (text.substr(i, 2) == "--") {
      const auto end = text.find('\n', i);
      if (end == std::string_view::npos) return true;
      i = end + 1;
    } else if (text.substr(i, 2) == "/*") {
      const auto end = text.find("*/", i + 2);
      if (end == std::string_view::npos) return true;
      i = end + 2;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

CppSQLite3DB::CppSQLite3DB() = default;

CppSQLite3DB::~CppSQLite3DB() {
  try {
    Close();
  } catch (...) {
  }
}

void CppSQLite3DB::Raise(int code, const std::string& what) const {
  std::string message = what;
  // After SQLITE_MISUSE the connection's message may belong to another call, so it is left out.
  if (db_ != nullptr && code != SQLITE_MISUSE) {
    message += ": ";
    message += sqlite3_errmsg(db_);
  }
  throw CppSQLite3Exception(code, message);
}

void CppSQLite3DB::RequireOpen() const {
  if (db_ == nullptr) throw CppSQLite3Exception(SQLITE_MISUSE, "database not open");
}

bool CppSQLite3DB::Open(const char* pathUtf8, const char* key) {
  (void)key;  // accepted so that callers keep their keys; the files are plain SQLite
  // The old connection goes first and db_ is set only at the end, so a failed Open leaves the
  // object closed.
  Close();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(pathUtf8 ? pathUtf8 : "", &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message =
        std::string("cannot open database: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // SQLite can hand back a connection even when opening fails, and it must be closed. The
    // message is copied first because its text belongs to the connection.
    sqlite3_close(db);
    throw CppSQLite3Exception(rc, message);
  }
  // Waits up to 5000 ms for a lock held elsewhere; set early so that the schema read waits too.
  sqlite3_busy_timeout(db, 5000);
  // SQLite opens lazily; reading the schema now makes a file that is no database fail here.
  char* error = nullptr;
  const int check = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &error);
  if (check != SQLITE_OK) {
    const std::string message = std::string("cannot open database: ") + (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    throw CppSQLite3Exception(check, message);
  }
  db_ = db;
  depth_ = 0;
  return true;
}

// A kept statement is only reset and its values dropped, since kept_ still points at it; any other
// is finalized.
void CppSQLite3DB::Discard(sqlite3_stmt* st, bool kept) {
  if (kept) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  } else {
    sqlite3_finalize(st);
  }
}

void CppSQLite3DB::FinishStatement() {
  if (stmt_ != nullptr) Discard(stmt_, stmtKept_);
  stmt_ = nullptr;
  stmtKept_ = false;
  rowState_ = kNoRow;
}

void CppSQLite3DB::Close() {
  if (db_ == nullptr) return;
  // Must come before the loop, because the open statement may be one that the loop finalizes.
  FinishStatement();
  for (auto& [text, st] : kept_) sqlite3_finalize(st);
  kept_.clear();
  sqlite3_close_v2(db_);
  db_ = nullptr;
  depth_ = 0;
}

int CppSQLite3DB::Cmd(const char* format, ...) {
  RequireOpen();
  va_list args;
  va_start(args, format);
  // SQLite's own formatting adds %q, which doubles quotes: '%q' with it's gives 'it''s'. Different
  // values make different texts, so each gets its own entry in kept_.
  char* text = sqlite3_vmprintf(format, args);
  va_end(args);
  if (text == nullptr) throw CppSQLite3Exception(SQLITE_NOMEM, "out of memory");
  std::string statement(text);
  sqlite3_free(text);
  return CmdParams(statement, {});
}

// Takes values from params at used and moves used on, so the statements of one text share one
// list. With 2 and then 1 placeholders, 3 values are needed: the first statement checks 2 <= 3,
// the last must end at exactly 2 + 1 = 3. A failure discards the statement before throwing.
int CppSQLite3DB::Run(sqlite3_stmt* st, const std::vector<CppSQLite3Param>& params, std::size_t& used,
                      bool last, bool kept) {
  const int count = sqlite3_bind_parameter_count(st);
  if (used + count > params.size() || (last && used + count != params.size())) {
    Discard(st, kept);
    throw CppSQLite3Exception(SQLITE_RANGE, "statement has " + std::to_string(used + count) +
                                                " placeholders for " + std::to_string(params.size()) +
                                                " values");
  }
  int rc = SQLITE_OK;
  for (int i = 1; i <= count; ++i) {
    const auto& value = params[used++];
    if (const auto* text = std::get_if<std::string>(&value)) {
      // SQLITE_TRANSIENT makes SQLite copy the text, as rows may be read after params is gone.
      rc = sqlite3_bind_text(st, i, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
      rc = sqlite3_bind_int64(st, i, *integer);
    } else {
      rc = sqlite3_bind_double(st, i, std::get<double>(value));
    }
    if (rc != SQLITE_OK) {
      const std::string message = std::string("cannot bind value: ") + sqlite3_errmsg(db_);
      Discard(st, kept);
      throw CppSQLite3Exception(rc, message);
    }
  }
  const sqlite3_int64 changedBefore = sqlite3_total_changes64(db_);
  // The last statement stops at its first row, left for More to hand out; an earlier one is
  // stepped to its end and its rows are dropped.
  rc = sqlite3_step(st);
  while (rc == SQLITE_ROW && !last) rc = sqlite3_step(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    const std::string message = std::string("statement failed: ") + sqlite3_errmsg(db_);
    Discard(st, kept);
    throw CppSQLite3Exception(rc, message);
  }
  // sqlite3_changes keeps the count of the last write, so a statement that wrote nothing says 0.
  const int changes = sqlite3_total_changes64(db_) != changedBefore ? sqlite3_changes(db_) : 0;
  if (last) {
    stmt_ = st;
    stmtKept_ = kept;
    rowState_ = rc == SQLITE_ROW ? kPendingRow : kDone;
  } else {
    sqlite3_finalize(st);
  }
  return changes;
}

int CppSQLite3DB::CmdParams(const std::string& statements, const std::vector<CppSQLite3Param>& params) {
  RequireOpen();
  // Comes before the lookup: a kept statement still on a row must be reset before new values can
  // be bound.
  FinishStatement();
  std::size_t used = 0;
  if (auto found = kept_.find(statements); found != kept_.end()) {
    return Run(found->second, params, used, true, true);
  }
  // A zero byte ends the text as it ends a C string; SQLite would stop there without moving on.
  std::string_view rest(statements);
  rest = rest.substr(0, rest.find('\0'));
  const bool whole = rest.size() == statements.size();
  int changes = 0;
  bool first = true;
  while (!IsBlank(rest)) {
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, rest.data(), static_cast<int>(rest.size()), &st, &tail);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(st);
      Raise(rc, "cannot prepare statement");
    }
    rest.remove_prefix(static_cast<std::size_t>(tail - rest.data()));
    if (st == nullptr) continue;
    const bool last = IsBlank(rest);
    // Only a text that is one statement is kept: a longer text runs its statements once each.
    const bool keep = whole && first && last;
    first = false;
    if (keep) {
      if (kept_.size() >= kKeptStatements) {
        // None of these is in use, as FinishStatement above has let go of the open one.
        for (auto& [text, old] : kept_) sqlite3_finalize(old);
        kept_.clear();
      }
      kept_.emplace(statements, st);
    }
    changes = Run(st, params, used, last, keep);
  }
  // With no statement in the text, Run never checked the number of values.
  if (stmt_ == nullptr && used != params.size()) {
    throw CppSQLite3Exception(SQLITE_RANGE, "values given to a text without placeholders");
  }
  return changes;
}

bool CppSQLite3DB::More() {
  RequireOpen();
  switch (rowState_) {
    case kPendingRow:
      // Run has already stepped to this row; another step would skip it.
      rowState_ = kRow;
      return true;
    case kRow: {
      const int rc = sqlite3_step(stmt_);
      if (rc == SQLITE_ROW) return true;
      // Set before the throw, so the next call after a failure returns false and does not step
      // again.
      rowState_ = kDone;
      if (rc != SQLITE_DONE) Raise(rc, "cannot step to the next row");
      return false;
    }
    default:
      return false;  // no statement, or its rows are used up: never step a finished statement again
  }
}

std::string CppSQLite3DB::Get(int column, const char* dflt) {
  RequireOpen();
  if (rowState_ != kRow) throw CppSQLite3Exception(SQLITE_MISUSE, "no current row");
  if (column < 0 || column >= sqlite3_column_count(stmt_)) {
    throw CppSQLite3Exception(SQLITE_RANGE, "column index out of range");
  }
  // The type is asked before sqlite3_column_text, which may convert the value. The size is read
  // after it, so that it counts the bytes of the text form, inner zero bytes included.
  if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return dflt ? dflt : "";
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  const int size = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

int CppSQLite3DB::NumFields() {
  RequireOpen();
  return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

bool CppSQLite3DB::TableExists(const char* name) {
  RequireOpen();
  // A statement of its own, so rows being read from stmt_ stay where they are.
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(
      db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    Raise(rc, "cannot look up table");
  }
  sqlite3_bind_text(st, 1, name ? name : "", -1, SQLITE_TRANSIENT);
  rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Raise(rc, "cannot look up table");
  return rc == SQLITE_ROW;
}

long CppSQLite3DB::LastRowId() {
  RequireOpen();
  return static_cast<long>(sqlite3_last_insert_rowid(db_));
}

void CppSQLite3DB::Exec(const char* sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    const std::string message = std::string(sql) + " failed: " + (error ? error : "");
    sqlite3_free(error);
    throw CppSQLite3Exception(rc, message);
  }
}

void CppSQLite3DB::SyncDepth() {
  // SQLite ends a transaction by itself after some errors; the depth follows the engine.
  if (depth_ > 0 && sqlite3_get_autocommit(db_)) depth_ = 0;
}

static std::string SavepointName(int level) { return "almanac_level_" + std::to_string(level); }

// Depth 0 opens the transaction itself; deeper calls set a savepoint named by the depth they start
// from. Two calls run BEGIN and SAVEPOINT almanac_level_1 and leave depth_ at 2.
int CppSQLite3DB::BeginTransaction() {
  RequireOpen();
  FinishStatement();
  SyncDepth();
  if (depth_ == 0) {
    Exec("BEGIN");
  } else {
    Exec(("SAVEPOINT " + SavepointName(depth_)).c_str());
  }
  ++depth_;
  return 1;
}

int CppSQLite3DB::Commit() {
  RequireOpen();
  FinishStatement();
  SyncDepth();
  if (depth_ == 0) throw CppSQLite3Exception(SQLITE_MISUSE, "no transaction to commit");
  if (depth_ == 1) {
    Exec("COMMIT");
  } else {
    // The innermost level was opened at depth_ - 1: at depth 2 this releases almanac_level_1,
    // whose changes then wait for the outer COMMIT.
    Exec(("RELEASE " + SavepointName(depth_ - 1)).c_str());
  }
  // Reached only when Exec did not throw, so a COMMIT refused because of a lock can be tried
  // again.
  --depth_;
  return 1;
}

int CppSQLite3DB::Rollback() {
  RequireOpen();
  FinishStatement();
  SyncDepth();
  if (depth_ == 0) throw CppSQLite3Exception(SQLITE_MISUSE, "no transaction to roll back");
  if (depth_ == 1) {
    Exec("ROLLBACK");
  } else {
    const std::string name = SavepointName(depth_ - 1);
    // ROLLBACK TO undoes the changes but leaves the savepoint standing; RELEASE removes it, so the
    // engine's nesting matches depth_ again.
    Exec(("ROLLBACK TO " + name + "; RELEASE " + name).c_str());
  }
  --depth_;
  return 1;
}
