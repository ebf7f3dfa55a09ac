#pragma once
// The command facade. The local form, made over the context's database manager, routes each
// command to the module of its code (made on the module's first command and kept); only module
// 50000, the local almanac readings, has an implementation. The server form hands every command on
// to its server-command sender and answers no local command.
#include <map>
#include <memory>
#include <mutex>

#include "core/commands/IAstroApiFacader.h"
#include "core/commands/ISeverApiFacaderMgr.h"

class IAstroDbMgr;
class IDbAccessMgr;
namespace kivclient {
class CKivClient;
}

class CAstroApiMgr : public IAstroApiFacader {
 public:
  // The local form over the context's databases (not owned).
  explicit CAstroApiMgr(IDbAccessMgr* dbMgr);
  // The server form, owning its sender (which may be null: every CallServer then fails).
  explicit CAstroApiMgr(std::unique_ptr<ISeverApiFacaderMgr> sender);
  // The server form over the account client of the signed-in server client (borrowed; may be null).
  explicit CAstroApiMgr(kivclient::CKivClient* client);
  CAstroApiMgr(const CAstroApiMgr&) = delete;
  CAstroApiMgr& operator=(const CAstroApiMgr&) = delete;
  ~CAstroApiMgr() override;

  // Makes the result-database manager over the database manager; false without one.
  bool Init() override;
  // Releases the result-database accessors and the modules; true.
  bool Uninit() override;
  bool CallJson(std::uint32_t cmd, const Json::Value& param, Json::Value& result) override;
  bool Call(std::uint32_t cmd, IAstroData* param, IAstroData* result) override;
  bool CallServer(std::uint32_t cmd, IAstroData* param, IAstroData* result) override;

  // The module of the command, made on its first command; null for a code of no module or a module
  // that cannot be made (nothing is kept then, so the next command tries again).
  IAstroApiFacader* GetFacader(std::uint32_t cmd);

 private:
  std::unique_ptr<IAstroApiFacader> CreateFacader(int module);

  std::unique_ptr<IAstroDbMgr> m_pAstroDbMgr;
  IDbAccessMgr* m_pDbAccessMgr = nullptr;
  // The UI thread and the clock's worker may send a module's first command together.
  std::mutex m_facadersLock;
  std::map<int, std::unique_ptr<IAstroApiFacader>> m_facaders;
  std::unique_ptr<ISeverApiFacaderMgr> m_pSender;
};
