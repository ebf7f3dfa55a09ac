#include "core/commands/AstroCommandProtocol.h"

#include "calendar/DateInfo.h"
#include "core/JsonWriter.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/AstroDataCast.h"
#include "core/commands/CharacterList.h"
#include "core/commands/FortuneRecords.h"
#include "core/commands/ListTextRecords.h"
#include "core/commands/LoveRecords.h"
#include "core/commands/NatureRecords.h"
#include "online/KivClient.h"
#include "online/ReplyJson.h"

namespace {

constexpr int kAttempts = 4;
constexpr int kTimeoutMs = 30000;
const char* const kCommandPath = "/astrocommand";

// A result is read from an object only: a bare number or text carries no record.
template <class R>
bool ReadResult(const Json::Value& reply, IAstroData& result) {
  return reply.isObject() && ReadJsonInto<R>(reply, result);
}

}  // namespace

std::string MakeAstroCommandBody(std::uint32_t cmd, const IAstroData& param) {
  Json::Value envelope(Json::objectValue);
  envelope["comdcode"] = Json::UInt(cmd);
  envelope["paramcontent"] = WriteJson(param.ToJson());
  return WriteJson(envelope);
}

bool SendAstroCommand(kivclient::CKivClient* client, const IAstroData& param, std::uint32_t cmd, Json::Value& reply) {
  const std::string body = MakeAstroCommandBody(cmd, param);
  if (!client) return false;
  std::string text;
  bool answered = false;
  for (int attempt = 0; attempt < kAttempts && !answered; ++attempt) {
    text.clear();
    answered = client->DoHttpMethod(text, kivclient::CKivClient::kHttpPost, kCommandPath, body, false, kTimeoutMs);
  }
  return answered && ParseAstroCommandReply(text, reply);
}

bool ParseAstroCommandReply(const std::string& text, Json::Value& reply) {
  Json::Value envelope;
  if (!ParseReplyJsonA(text, envelope) || !envelope.isObject()) return false;
  const Json::Value& inner = envelope["sresponbuf"];
  if (!inner.isString()) return false;
  Json::Value value;
  if (!ParseReplyJsonA(inner.asString(), value)) return false;
  reply = std::move(value);
  return true;
}

bool ConvertCharacterResult(const Json::Value& reply, IAstroData& result) {
  return ReadResult<SP_CHARACTER_LIST>(reply, result);
}

bool ConvertDayResult(const Json::Value& reply, IAstroData& result, std::uint32_t index) {
  switch (index) {
    case 0:
      return ReadResult<CCYjInfo>(reply, result);
    case 1:
      return ReadResult<CEvyDayAdviceInfo>(reply, result);
    case 2:
      return ReadResult<DateInfoList>(reply, result);
    case 3:
      return ReadResult<CTdyGoodTime>(reply, result);
    case 12:
      return ReadResult<COMUSENAME>(reply, result);
    default:  // 4005..4012 have no reply record
      return false;
  }
}

bool ConvertFortuneResult(const Json::Value& reply, IAstroData& result, std::uint32_t cmd) {
  switch (cmd) {
    case 5001:
      return ReadResult<CNatureResult>(reply, result);
    case 5010:
    case 5011:
    case 5012:
      return ReadResult<DZYS_FLOWYEAR_EXP>(reply, result);
    case 5013:
      return ReadResult<CLoveTaoHuaResult>(reply, result);
    case 5014:
      return ReadResult<CDzHeHunResult>(reply, result);
    case 5015:
      return ReadResult<HostPageInfo>(reply, result);
    case 5016:
    case 5017:
    case 5018:
      return ReadResult<PALACE_JXVALUE_FORMOBILE>(reply, result);
    case 5022:
      return ReadResult<TITLE_EXP>(reply, result);
    case 5025:
      return ReadResult<FlowLuckyInfo>(reply, result);
    default:
      return false;
  }
}
