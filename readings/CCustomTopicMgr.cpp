/*
 * Makes the one shared topic at the first accepted request and lends the same pointer until
 * ClearTopics deletes it, so no caller may use it after that.
 */
#include "readings/CCustomTopicMgr.h"

#include <memory>

#include "core/commands/CommandCodes.h"
#include "readings/CEdAdviceTopic.h"

CCustomTopicMgr::~CCustomTopicMgr() { ClearTopics(); }

// Reaches only a topic made later; one already in the map keeps its accessor.
bool CCustomTopicMgr::SetDbAccess(ICustomDbAccess* access) {
  if (!access) return false;
  std::lock_guard guard(lock_);
  m_pDbAccess = access;
  return true;
}

bool CCustomTopicMgr::ClearTopics() {
  std::lock_guard guard(lock_);
  for (auto& [key, topic] : m_topics) {
    topic->Uninit();
    delete topic;
    topic = nullptr;
  }
  m_topics.clear();
  return true;
}

bool CCustomTopicMgr::GetTopic(int code, ICustomTopic** out) {
  if (!out || code < kFirstAlmanacCommand || code > kLastAlmanacCommand || code == kNoAlmanacCommand) return false;
  std::lock_guard guard(lock_);
  auto found = m_topics.find(kAdviceTopicKey);
  if (found != m_topics.end()) {
    *out = found->second;
    return true;
  }
  auto topic = std::make_unique<CEdAdviceTopic>();
  // Fails while no accessor is set; the unique_ptr then frees the topic, the map stays empty and a
  // later call tries again.
  if (!topic->Init(m_pDbAccess)) return false;
  *out = topic.get();
  m_topics.emplace(kAdviceTopicKey, topic.release());
  return true;
}

std::size_t CCustomTopicMgr::TopicCount() const {
  std::lock_guard guard(lock_);
  return m_topics.size();
}
