#include "core/commands/CAstroApiMgr.h"

#include "core/commands/CCustomApiFacader.h"
#include "core/commands/CSeverApiFacaderMgr.h"
#include "core/commands/CommandModules.h"
#include "readings/db/CAstroDbMgr.h"

CAstroApiMgr::CAstroApiMgr(IDbAccessMgr* dbMgr) : m_pDbAccessMgr(dbMgr) {}

CAstroApiMgr::CAstroApiMgr(std::unique_ptr<ISeverApiFacaderMgr> sender) : m_pSender(std::move(sender)) {}

CAstroApiMgr::CAstroApiMgr(kivclient::CKivClient* client)
    : m_pSender(std::make_unique<CSeverApiFacaderMgr>(client)) {}

// The modules go before the result-database manager, whose accessors their topics borrow.
CAstroApiMgr::~CAstroApiMgr() {
  m_facaders.clear();
  m_pAstroDbMgr.reset();
}

bool CAstroApiMgr::Init() {
  if (!m_pDbAccessMgr) return false;
  m_pAstroDbMgr = std::make_unique<CAstroDbMgr>();
  return m_pAstroDbMgr->Init(m_pDbAccessMgr);
}

bool CAstroApiMgr::Uninit() {
  std::lock_guard guard(m_facadersLock);
  if (m_pAstroDbMgr) m_pAstroDbMgr->ReleaseAll();
  m_pAstroDbMgr.reset();
  for (auto& [module, facader] : m_facaders) facader->Uninit();
  m_facaders.clear();
  return true;
}

IAstroApiFacader* CAstroApiMgr::GetFacader(std::uint32_t cmd) {
  const int module = ModuleOfCommand(cmd);
  if (module == 0) return nullptr;
  std::lock_guard guard(m_facadersLock);
  auto found = m_facaders.find(module);
  if (found != m_facaders.end()) return found->second.get();
  auto facader = CreateFacader(module);
  if (!facader) return nullptr;
  return m_facaders.emplace(module, std::move(facader)).first->second.get();
}

std::unique_ptr<IAstroApiFacader> CAstroApiMgr::CreateFacader(int module) {
  if (!m_pAstroDbMgr || module != kLocalReadingsModule) return nullptr;
  auto facader = std::make_unique<CCustomApiFacader>();
  facader->Init();
  ICustomDbAccess* access = nullptr;
  if (!m_pAstroDbMgr->GetCustomDbAccess(&access) || !access || !facader->InitTopicMgr(access)) return nullptr;
  return facader;
}

bool CAstroApiMgr::CallJson(std::uint32_t cmd, const Json::Value& param, Json::Value& result) {
  IAstroApiFacader* facader = GetFacader(cmd);
  return facader && facader->CallJson(cmd, param, result);
}

bool CAstroApiMgr::Call(std::uint32_t cmd, IAstroData* param, IAstroData* result) {
  IAstroApiFacader* facader = GetFacader(cmd);
  return facader && facader->Call(cmd, param, result);
}

bool CAstroApiMgr::CallServer(std::uint32_t cmd, IAstroData* param, IAstroData* result) {
  return m_pSender && m_pSender->CallServer(cmd, param, result);
}
