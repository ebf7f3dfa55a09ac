#pragma once
// The common operations of every result-database accessor: attach the borrowed database and let go
// of it. An accessor never owns, closes or deletes its database; the context does.
class IDbAccess;

class IResultDbAccess {
 public:
  // Forgets the attached database.
  virtual ~IResultDbAccess() = default;
  // Attaches db, replacing any earlier one; false for null (the former one stays attached).
  virtual bool Init(IDbAccess* db) = 0;
  // Does nothing; true.
  virtual bool Uninit() = 0;
};
