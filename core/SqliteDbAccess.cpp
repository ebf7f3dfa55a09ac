/*
 * Turns calls on one database connection into wrapper calls and turns the wrapper's exceptions
 * into plain return values. Open must succeed before statements do anything: until then HasRows,
 * TableExists, Exec and Query return false. Statements go through Run, which leaves its result as
 * the wrapper's current one; HasRows and Query then read it with More while still holding the
 * lock, so no other thread can replace it in between.
 */
#include "core/SqliteDbAccess.h"

#include "platform/base/CodePage.h"
#include "platform/dolvex/CppSQLite3DB.h"

namespace {

std::vector<CppSQLite3Param> ToUtf8Params(const DbParams& params) {
  std::vector<CppSQLite3Param> out;
  out.reserve(params.size());
  for (const auto& value : params) {
    // Only text needs converting; numbers are bound with their own type, in the order of the
    // parameters.
    if (value.IsText()) {
      out.emplace_back(platform::GbkToUtf8(value.Text()));
    } else if (value.IsInteger()) {
      out.emplace_back(value.Integer());
    } else {
      out.emplace_back(value.Real());
    }
  }
  return out;
}

}  // namespace

SqliteDbAccess::SqliteDbAccess() : db_(std::make_unique<CppSQLite3DB>()) {}

SqliteDbAccess::~SqliteDbAccess() { Close(); }

void SqliteDbAccess::Close() {
  std::lock_guard guard(lock_);
  if (!open_) return;
  try {
    db_->Close();
    open_ = false;
  } catch (...) {
  }
}

// An accessor that is already open returns true without looking at path or key, so changing
// databases needs a Close first.
bool SqliteDbAccess::Open(const std::string& path, const std::string& unused, const std::string& key) {
  std::lock_guard guard(lock_);
  if (open_) return true;
  try {
    open_ = db_->Open(platform::GbkToUtf8(path).c_str(), key.c_str());
  } catch (...) {
    open_ = false;
  }
  return open_;
}

// Callers hold lock_ and catch: failure leaves here only as an exception, never as false.
bool SqliteDbAccess::Run(const std::string& statement, const DbParams& params) {
  db_->CmdParams(platform::GbkToUtf8(statement), ToUtf8Params(params));
  return true;
}

bool SqliteDbAccess::HasRows(const std::string& statement, const DbParams& params) {
  std::lock_guard guard(lock_);
  if (!open_) return false;
  try {
    Run(statement, params);
    return db_->More();
  } catch (...) {
    return false;
  }
}

bool SqliteDbAccess::TableExists(const std::string& table) {
  std::lock_guard guard(lock_);
  if (!open_) return false;
  try {
    return db_->TableExists(platform::GbkToUtf8(table).c_str());
  } catch (...) {
    return false;
  }
}

bool SqliteDbAccess::Exec(const std::string& statement, const DbParams& params) {
  std::lock_guard guard(lock_);
  if (!open_) return false;
  try {
    return Run(statement, params);
  } catch (...) {
    return false;
  }
}

std::int32_t SqliteDbAccess::LastRowId() {
  std::lock_guard guard(lock_);
  try {
    return static_cast<std::int32_t>(db_->LastRowId());
  } catch (...) {
    return 0;
  }
}

// Rows are appended, so a list of 2 that receives 3 ends with 5. An empty result is still true;
// false can leave rows read before the failure.
bool SqliteDbAccess::Query(const std::string& statement, const DbParams& params, DbRows& rows) {
  std::lock_guard guard(lock_);
  if (!open_) return false;
  try {
    Run(statement, params);
    const int columns = db_->NumFields();
    if (columns <= 0) return false;
    while (db_->More()) {
      DbRow row;
      row.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) row.push_back(platform::Utf8ToGbk(db_->Get(c, "")));
      rows.push_back(std::move(row));
    }
    return true;
  } catch (...) {
    return false;
  }
}

void SqliteDbAccess::FreeRows(DbRows& rows) {
  rows.clear();
  // clear alone keeps the capacity; this asks for it to be released.
  rows.shrink_to_fit();
}

int SqliteDbAccess::BeginTransaction() {
  std::lock_guard guard(lock_);
  try {
    return db_->BeginTransaction();
  } catch (...) {
    return 0;
  }
}

int SqliteDbAccess::Commit() {
  std::lock_guard guard(lock_);
  try {
    return db_->Commit();
  } catch (...) {
    return 0;
  }
}

int SqliteDbAccess::Rollback() {
  std::lock_guard guard(lock_);
  try {
    return db_->Rollback();
  } catch (...) {
    return 0;
  }
}
