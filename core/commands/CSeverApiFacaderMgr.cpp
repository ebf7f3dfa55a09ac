#include "core/commands/CSeverApiFacaderMgr.h"

#include "core/commands/AstroCommandProtocol.h"
#include "core/commands/CommandModules.h"
#include "core/commands/IAstroData.h"

namespace {

constexpr std::uint32_t kCharacterListCommand = 2102;
constexpr std::uint32_t kFirstDayCommand = 4001;
constexpr std::uint32_t kLastDayCommand = 4013;
constexpr int kCharacterModule = 30000;
constexpr int kFortuneModule = 60000;

}  // namespace

bool CSeverApiFacaderMgr::CallServer(std::uint32_t cmd, IAstroData* param, IAstroData* result) {
  if (!param || !result) return false;
  Json::Value reply;
  if (!SendAstroCommand(m_pKivClient, *param, cmd, reply)) return false;
  // Success means the result holds the server's answer: a command whose reply is read into no
  // record, or that does not convert, is reported as failed.
  const int module = ModuleOfCommand(cmd);
  if (module == kCharacterModule && cmd == kCharacterListCommand) return ConvertCharacterResult(reply, *result);
  if (module == kLocalReadingsModule && cmd >= kFirstDayCommand && cmd <= kLastDayCommand) {
    return ConvertDayResult(reply, *result, cmd - kFirstDayCommand);
  }
  if (module == kFortuneModule) return ConvertFortuneResult(reply, *result, cmd);
  return false;
}
