#pragma once
// The frame every result-database accessor is built on: the attached database and the query
// conventions all accessors follow. Values are always bound as statement parameters; rows come back
// as GBK texts, a NULL column as the empty text; integer columns read by their leading digits.
#include <initializer_list>
#include <string>

#include "core/IDbAccess.h"
#include "readings/db/IResultDbAccess.h"
#include "readings/db/KeptRows.h"

template <class Interface>
class CResultDbAccessor : public Interface {
 public:
  ~CResultDbAccessor() override { m_pDb = nullptr; }

  bool Init(IDbAccess* db) override {
    if (!db) return false;
    m_pDb = db;
    return true;
  }
  bool Uninit() override { return true; }

 protected:
  // Runs one query on the attached database and appends its rows to rows. False when no database
  // is attached or the query fails (missing table or column, closed database).
  bool Query(const std::string& sql, const DbParams& params, DbRows& rows) const {
    if (!m_pDb) return false;
    if (!m_pDb->Query(sql, params, rows)) {
      m_pDb->FreeRows(rows);
      return false;
    }
    return true;
  }
  // Hands rows back to the database once they are read.
  void Release(DbRows& rows) const {
    if (m_pDb) m_pDb->FreeRows(rows);
  }
  bool Attached() const { return m_pDb != nullptr; }

  // Single-row read: the first row's columns, in order, into the fields; further rows are ignored.
  // False when the query fails or gives no row; the fields are then untouched.
  bool ReadFirstRow(const std::string& sql, const DbParams& params,
                    std::initializer_list<std::string*> fields) const {
    bool found = false;
    return ReadRows(sql, params, FirstRowInto(fields, found)) && found;
  }
  // As ReadFirstRow, from the rows kept of the query (KeptRows.h): the query runs on the first read
  // of each list of values only.
  bool ReadFirstRowKept(CKeptRows& kept, const std::string& sql, const DbParams& params,
                        std::initializer_list<std::string*> fields) const {
    bool found = false;
    return ReadRowsKept(kept, sql, params, FirstRowInto(fields, found)) && found;
  }
  // Every row in turn into the same fields, so the last row stays. False when the query fails or
  // gives no row.
  bool ReadLastRow(const std::string& sql, const DbParams& params,
                   std::initializer_list<std::string*> fields) const {
    bool found = false;
    return ReadRows(sql, params,
                    [&](const DbRow& row) {
                      if (row.size() < fields.size()) return;
                      Fill(row, fields);
                      found = true;
                    }) &&
           found;
  }
  // List read: hands each row, in order, to read (which appends it to the caller's list). False
  // only when the query fails; no row is a success.
  template <class Read>
  bool ReadRows(const std::string& sql, const DbParams& params, Read read) const {
    DbRows rows;
    if (!Query(sql, params, rows)) return false;
    for (const DbRow& row : rows) read(row);
    Release(rows);
    return true;
  }
  // As ReadRows, from the rows kept of the query.
  template <class Read>
  bool ReadRowsKept(CKeptRows& kept, const std::string& sql, const DbParams& params, Read read) const {
    return kept.Use(
        params,
        [&](DbRows& rows) {
          DbRows fetched;
          if (!Query(sql, params, fetched)) return false;
          rows = fetched;
          Release(fetched);
          return true;
        },
        [&](const DbRows& rows) {
          for (const DbRow& row : rows) read(row);
        });
  }

  IDbAccess* m_pDb = nullptr;

 private:
  static void Fill(const DbRow& row, std::initializer_list<std::string*> fields) {
    std::size_t column = 0;
    for (std::string* field : fields) *field = row[column++];
  }
  // The reader of ReadFirstRow: the first row with enough columns into the fields.
  static auto FirstRowInto(std::initializer_list<std::string*> fields, bool& found) {
    return [fields, &found](const DbRow& row) {
      if (found || row.size() < fields.size()) return;
      Fill(row, fields);
      found = true;
    };
  }
};
