/*
 * Runs local almanac commands on the topic that the factory gives out for the code. InitTopicMgr
 * has to come first, since it makes the factory; until then both call routes give false. CallJson
 * wraps Call, turning JSON into records before it and the result record into JSON after it.
 */
#include "core/commands/CCustomApiFacader.h"

#include <json/value.h>

#include "core/commands/CommandCodes.h"
#include "core/commands/CreateTopicData.h"
#include "readings/CCustomTopicMgr.h"
#include "readings/ICustomTopic.h"

CCustomApiFacader::CCustomApiFacader() = default;
CCustomApiFacader::~CCustomApiFacader() = default;

bool CCustomApiFacader::Init() { return true; }

bool CCustomApiFacader::Uninit() {
  if (m_pTopicFactory) m_pTopicFactory->ClearTopics();
  return true;
}

// A later call keeps the existing factory and passes it the new accessor.
bool CCustomApiFacader::InitTopicMgr(ICustomDbAccess* access) {
  if (!access) return false;
  m_pDbAccess = access;
  if (!m_pTopicFactory) m_pTopicFactory = std::make_unique<CCustomTopicMgr>();
  return m_pTopicFactory->SetDbAccess(access);
}

bool CCustomApiFacader::Call(std::uint32_t cmd, IAstroData* param, IAstroData* result) {
  if (!m_pTopicFactory) return false;
  ICustomTopic* topic = nullptr;
  if (!m_pTopicFactory->GetTopic(static_cast<int>(cmd), &topic)) return false;
  return topic->HandleTopic(static_cast<int>(cmd), param, result);
}

bool CCustomApiFacader::CallJson(std::uint32_t cmd, const Json::Value& param, Json::Value& result) {
  if (cmd - 4000u > 500u || !m_pTopicFactory) return false;
  // Unsigned subtraction lets one comparison test both ends: 4000 - 4001 wraps to 4294967295 and
  // 4023 - 4001 gives 22, both above 21.
  if (cmd - kFirstAlmanacCommand > kLastAlmanacCommand - kFirstAlmanacCommand) return false;
  std::unique_ptr<IAstroData> paramRecord;
  std::unique_ptr<IAstroData> resultRecord;
  if (!CreateTopicData(param, paramRecord, resultRecord, static_cast<int>(cmd - kFirstAlmanacCommand))) return false;
  if (!Call(cmd, paramRecord.get(), resultRecord.get())) return false;
  // The assignment happens only once ToJson has returned, so a JSON exception leaves the caller's
  // value unchanged.
  try {
    result = resultRecord->ToJson();
  } catch (const Json::Exception&) {
    return false;
  }
  return true;
}

bool CCustomApiFacader::CallServer(std::uint32_t, IAstroData*, IAstroData*) { return false; }
