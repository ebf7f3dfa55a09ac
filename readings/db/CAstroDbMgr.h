#pragma once
// The result-database manager of the local command facade. Not locked: the facade makes its first
// requests one at a time.
#include <memory>

#include "readings/db/BaziDbAccess.h"
#include "readings/db/CCustomDbAccess.h"
#include "readings/db/ConsDbAccess.h"
#include "readings/db/DzDbAccess.h"
#include "readings/db/IAstroDbMgr.h"
#include "readings/db/NameDbAccess.h"
#include "readings/db/ProDbAccess.h"
#include "readings/db/XzDsDbAccess.h"
#include "readings/db/ZiweiDbAccess.h"

class CAstroDbMgr : public IAstroDbMgr {
 public:
  CAstroDbMgr() = default;
  CAstroDbMgr(const CAstroDbMgr&) = delete;
  CAstroDbMgr& operator=(const CAstroDbMgr&) = delete;
  ~CAstroDbMgr() override;

  bool Init(IDbAccessMgr* dbMgr) override;
  bool ReleaseAll() override;
  bool GetBaziDbAccess(IBaziDbAccess** out) override;
  bool GetZiweiDbAccess(IZiweiDbAccess** out) override;
  bool GetNameDbAccess(INameDbAccess** out) override;
  bool GetConsDbAccess(IConsDbAccess** out) override;
  bool GetCustomDbAccess(ICustomDbAccess** out) override;
  bool GetDzDbAccess(ICDzDbAccess** out) override;
  bool GetProDbAccess(ICProDbAccess** out) override;
  bool GetXzDsDbAccess(IXzDsDbAccess** out) override;

 private:
  // The accessor in member, made over the database of the type on its first request.
  template <class Accessor, class Interface>
  bool Get(std::unique_ptr<Accessor>& member, int dbType, Interface** out);

  IDbAccessMgr* m_pDbMgr = nullptr;
  // In deletion order.
  std::unique_ptr<CZiweiDbAccess> m_pZiwei;
  std::unique_ptr<CNameDbAccess> m_pName;
  std::unique_ptr<CBaziDbAccess> m_pBazi;
  std::unique_ptr<CConsDbAccess> m_pCons;
  std::unique_ptr<CCustomDbAccess> m_pCustom;
  std::unique_ptr<CDzDbAccess> m_pDz;
  std::unique_ptr<CProDbAccess> m_pPro;
  std::unique_ptr<CXzDsDbAccess> m_pXzDs;
};
