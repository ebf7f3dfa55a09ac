#pragma once
// The frame every result-database accessor is built on: the attached database and the query
// conventions all accessors follow. Values are always bound as statement parameters; rows come back
// as GBK texts, a NULL column as the empty text; integer columns read by their leading digits.
#include <string>

#include "core/IDbAccess.h"
#include "readings/db/IResultDbAccess.h"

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

  IDbAccess* m_pDb = nullptr;
};
