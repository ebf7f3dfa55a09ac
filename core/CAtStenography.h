#pragma once
// The quick-note store over the table stenography of the user's people database.
//
// The people database is fetched from the database manager for every operation instead of being
// kept: the context closes and frees that accessor when another user's data is loaded, and a kept
// pointer would then point at freed memory. The manager hands out the same accessor while it is
// open, so fetching costs a lookup.
#include "core/IAtStenography.h"
#include "core/IDbAccessMgr.h"

class CAtStenography : public IAtStenography {
 public:
  explicit CAtStenography(IDbAccessMgr* databases = nullptr) : databases_(databases) {}
  // The manager the people database comes from (the context's, given to the tool host's Init).
  void SetDatabases(IDbAccessMgr* databases) { databases_ = databases; }

  void ResetDb() override {}
  std::int32_t AddNote(const StenographyNote& note) override;
  bool DeleteNote(const StenographyNote& note) override;
  bool UpdateNote(const StenographyNote& note) override;
  bool GetNotes(const DateInfo& date, std::int32_t kind, std::vector<StenographyNote>& out) override;

 private:
  // The open people database, or null.
  IDbAccess* Db();
  IDbAccessMgr* databases_;
};
