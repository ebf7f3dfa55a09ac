#pragma once
// One SQLite database of the program. Statements and values are GBK narrow strings; the files hold
// UTF-8. Statements that carry values write a "?" per value and pass the values, in order, as typed
// parameters: a value is never pasted into a statement. No operation throws.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A statement parameter: text (GBK), integer or real.
class DbValue {
 public:
  DbValue(std::string text) : value_(std::move(text)) {}
  DbValue(const char* text) : value_(std::string(text ? text : "")) {}
  DbValue(int number) : value_(static_cast<std::int64_t>(number)) {}
  DbValue(std::int64_t number) : value_(number) {}
  DbValue(double number) : value_(number) {}

  bool IsText() const { return std::holds_alternative<std::string>(value_); }
  bool IsInteger() const { return std::holds_alternative<std::int64_t>(value_); }
  bool IsReal() const { return std::holds_alternative<double>(value_); }
  const std::string& Text() const { return std::get<std::string>(value_); }
  std::int64_t Integer() const { return std::get<std::int64_t>(value_); }
  double Real() const { return std::get<double>(value_); }

 private:
  std::variant<std::string, std::int64_t, double> value_;
};

using DbParams = std::vector<DbValue>;
// One row: a GBK text per result column, null values as empty texts.
using DbRow = std::vector<std::string>;
using DbRows = std::vector<DbRow>;

class IDbAccess {
 public:
  virtual ~IDbAccess() = default;
  // Closes the database when it is open.
  virtual void Close() = 0;
  // Opens (or creates) the file at path (GBK); true at once when already open. The second text is
  // unused; key is handed to the wrapper unchanged.
  virtual bool Open(const std::string& path, const std::string& unused, const std::string& key) = 0;
  // True when the statement yields at least one row.
  virtual bool HasRows(const std::string& statement, const DbParams& params = {}) = 0;
  virtual bool TableExists(const std::string& table) = 0;
  // Runs statements that return no rows (several, separated by semicolons, take the values in order).
  virtual bool Exec(const std::string& statement, const DbParams& params = {}) = 0;
  virtual std::int32_t LastRowId() = 0;
  // Appends the statement's rows to rows; false for a statement without result columns.
  virtual bool Query(const std::string& statement, const DbParams& params, DbRows& rows) = 0;
  // Releases every row and empties the list.
  virtual void FreeRows(DbRows& rows) = 0;
  // 1 on success, 0 on failure.
  virtual int BeginTransaction() = 0;
  virtual int Commit() = 0;
  virtual int Rollback() = 0;
};
