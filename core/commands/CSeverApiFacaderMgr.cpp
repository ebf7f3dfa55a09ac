#include "core/commands/CSeverApiFacaderMgr.h"

#include "core/commands/AstroCommandProtocol.h"
#include "core/commands/IAstroData.h"

bool CSeverApiFacaderMgr::CallServer(std::uint32_t cmd, IAstroData* param, IAstroData* result) {
  if (!param || !result) return false;
  Json::Value reply;
  if (!SendAstroCommand(m_pKivClient, *param, cmd, reply)) return false;
  // A code whose reply fills no record succeeds with the exchange; one that has a record succeeds
  // only when the reply reads into the caller's result.
  const ReplyReader read = ReplyReaderOf(cmd);
  return !read || read(reply, *result);
}
