#include "core/commands/AstroCommandProtocol.h"

#include "calendar/DateInfo.h"
#include "core/JsonWriter.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/AstroDataCast.h"
#include "core/commands/CharacterList.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/CommandModules.h"
#include "core/commands/FortuneRecords.h"
#include "core/commands/ListTextRecords.h"
#include "core/commands/LoveRecords.h"
#include "core/commands/NatureRecords.h"
#include "online/KivClient.h"
#include "online/ReplyJson.h"

namespace {

constexpr int kAttempts = 4;
constexpr std::uint32_t kCharacterListCommand = 2102;
constexpr std::uint32_t kFirstDayCommand = CMD_GET_DAY_YIJI;
constexpr std::uint32_t kLastDayCommand = CMD_GET_COMUSE_NAMES;
constexpr int kFortuneModule = 60000;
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

namespace {

// The record each code's reply is read into; the codes not listed fill no record (4005..4012,
// the other codes of module 60000, every other module but 2102 of module 30000).
struct CodeReader {
  std::uint32_t cmd;
  ReplyReader read;
};
constexpr CodeReader kReplyReaders[] = {
    {2102, &ReadResult<SP_CHARACTER_LIST>},
    {CMD_GET_DAY_YIJI, &ReadResult<CCYjInfo>},
    {CMD_GET_EVY_DAY_ADVICE, &ReadResult<CEvyDayAdviceInfo>},
    {CMD_SEARCH_DAYS_FOR_MATTER, &ReadResult<DateInfoList>},
    {CMD_GET_GOOD_TIMES, &ReadResult<CTdyGoodTime>},
    {CMD_GET_COMUSE_NAMES, &ReadResult<COMUSENAME>},
    {5001, &ReadResult<CNatureResult>},
    {5010, &ReadResult<DZYS_FLOWYEAR_EXP>},
    {5011, &ReadResult<DZYS_FLOWYEAR_EXP>},
    {5012, &ReadResult<DZYS_FLOWYEAR_EXP>},
    {5013, &ReadResult<CLoveTaoHuaResult>},
    {5014, &ReadResult<CDzHeHunResult>},
    {5015, &ReadResult<HostPageInfo>},
    {5016, &ReadResult<PALACE_JXVALUE_FORMOBILE>},
    {5017, &ReadResult<PALACE_JXVALUE_FORMOBILE>},
    {5018, &ReadResult<PALACE_JXVALUE_FORMOBILE>},
    {5022, &ReadResult<TITLE_EXP>},
    {5025, &ReadResult<FlowLuckyInfo>},
};

bool Convert(std::uint32_t cmd, const Json::Value& reply, IAstroData& result) {
  const ReplyReader read = ReplyReaderOf(cmd);
  return read && read(reply, result);
}

}  // namespace

ReplyReader ReplyReaderOf(std::uint32_t cmd) {
  for (const CodeReader& entry : kReplyReaders) {
    if (entry.cmd == cmd) return entry.read;
  }
  return nullptr;
}

bool ConvertCharacterResult(const Json::Value& reply, IAstroData& result) {
  return Convert(kCharacterListCommand, reply, result);
}

bool ConvertDayResult(const Json::Value& reply, IAstroData& result, std::uint32_t index) {
  return index <= kLastDayCommand - kFirstDayCommand && Convert(kFirstDayCommand + index, reply, result);
}

bool ConvertFortuneResult(const Json::Value& reply, IAstroData& result, std::uint32_t cmd) {
  return ModuleOfCommand(cmd) == kFortuneModule && Convert(cmd, reply, result);
}
