#pragma once
// The topic factory of the local almanac commands 4001..4022 (4005 excepted): they all share one
// topic, kept under its own key 4501. The UI thread and the clock's worker both ask for topics, so
// the map is only touched under a lock and the first topic is made exactly once.
#include <map>
#include <mutex>

#include "readings/ICustomTopicFactory.h"

class CCustomTopicMgr : public ICustomTopicFactory {
 public:
  static constexpr int kAdviceTopicKey = 4501;

  CCustomTopicMgr() = default;
  CCustomTopicMgr(const CCustomTopicMgr&) = delete;
  CCustomTopicMgr& operator=(const CCustomTopicMgr&) = delete;
  // Deletes the topics still in the map, so a manager dropped without ClearTopics leaks none.
  ~CCustomTopicMgr() override;

  bool SetDbAccess(ICustomDbAccess* access) override;
  bool ClearTopics() override;
  bool GetTopic(int code, ICustomTopic** out) override;

  // How many topics the map holds.
  std::size_t TopicCount() const;

 private:
  mutable std::mutex lock_;
  std::map<int, ICustomTopic*> m_topics;
  ICustomDbAccess* m_pDbAccess = nullptr;
};
