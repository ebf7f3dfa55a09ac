#pragma once
// Hands out the topic that answers a local command code. The factory owns its topics; a caller uses
// the topic for the command at hand and never deletes it.
class ICustomDbAccess;
class ICustomTopic;

class ICustomTopicFactory {
 public:
  // Frees the topic map; deleting the topics is ClearTopics' work.
  virtual ~ICustomTopicFactory() = default;
  // Keeps the accessor handed to topics made from now on; false for null (the former one stays).
  virtual bool SetDbAccess(ICustomDbAccess* access) = 0;
  // Uninitialises and deletes every topic, in key order, and empties the map. Always true.
  virtual bool ClearTopics() = 0;
  // The topic of the code in *out (made on the first request). False, *out untouched, for a code the
  // factory does not answer or when the topic cannot be initialised.
  virtual bool GetTopic(int code, ICustomTopic** out) = 0;
};
