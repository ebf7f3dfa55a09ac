#include "readings/db/CAstroDbMgr.h"

#include "core/IDbAccessMgr.h"

namespace {

// Database type ids of the result databases (the context's type table).
constexpr int DB_TYPE_ZW_RESULT = 2;
constexpr int DB_TYPE_BZ_RESULT = 3;
constexpr int DB_TYPE_NAME_RESULT = 4;
constexpr int DB_TYPE_MATCH_RESULT = 5;
constexpr int DB_TYPE_CUSTOM_RESULT = 6;
constexpr int DB_TYPE_SIMPLE_RESULT = 11;
constexpr int DB_TYPE_PRO_RESULT = 12;
constexpr int DB_TYPE_XZDS = 13;

}  // namespace

CAstroDbMgr::~CAstroDbMgr() { ReleaseAll(); }

bool CAstroDbMgr::Init(IDbAccessMgr* dbMgr) {
  if (!dbMgr) return false;
  m_pDbMgr = dbMgr;
  return true;
}

bool CAstroDbMgr::ReleaseAll() {
  m_pZiwei.reset();
  m_pName.reset();
  m_pBazi.reset();
  m_pCons.reset();
  m_pCustom.reset();
  m_pDz.reset();
  m_pPro.reset();
  m_pXzDs.reset();
  return true;
}

template <class Accessor, class Interface>
bool CAstroDbMgr::Get(std::unique_ptr<Accessor>& member, int dbType, Interface** out) {
  if (!m_pDbMgr || !out) return false;
  if (!member) {
    IDbAccess* db = nullptr;
    if (!m_pDbMgr->GetDbAccess(dbType, &db) || !db) return false;
    // Only this process reads the result databases, and no accessor but the Pro one writes: its
    // connection may keep the file lock from the first read on, which spares every later query its
    // lock calls and its check of the page cache.
    if (dbType != DB_TYPE_PRO_RESULT) db->Exec("PRAGMA locking_mode = EXCLUSIVE");
    auto accessor = std::make_unique<Accessor>();
    accessor->Init(db);
    member = std::move(accessor);
  }
  *out = member.get();
  return true;
}

bool CAstroDbMgr::GetBaziDbAccess(IBaziDbAccess** out) { return Get(m_pBazi, DB_TYPE_BZ_RESULT, out); }
bool CAstroDbMgr::GetZiweiDbAccess(IZiweiDbAccess** out) { return Get(m_pZiwei, DB_TYPE_ZW_RESULT, out); }
bool CAstroDbMgr::GetNameDbAccess(INameDbAccess** out) { return Get(m_pName, DB_TYPE_NAME_RESULT, out); }
bool CAstroDbMgr::GetConsDbAccess(IConsDbAccess** out) { return Get(m_pCons, DB_TYPE_MATCH_RESULT, out); }
bool CAstroDbMgr::GetCustomDbAccess(ICustomDbAccess** out) {
  return Get(m_pCustom, DB_TYPE_CUSTOM_RESULT, out);
}
bool CAstroDbMgr::GetDzDbAccess(ICDzDbAccess** out) { return Get(m_pDz, DB_TYPE_SIMPLE_RESULT, out); }
bool CAstroDbMgr::GetProDbAccess(ICProDbAccess** out) { return Get(m_pPro, DB_TYPE_PRO_RESULT, out); }
bool CAstroDbMgr::GetXzDsDbAccess(IXzDsDbAccess** out) { return Get(m_pXzDs, DB_TYPE_XZDS, out); }
