#pragma once
// A topic answers the local commands of its codes: HandleTopic dispatches one command to its handler
// with the caller's parameter and result records. Failures are reported by the bool result alone.
class IAstroData;
class ICustomDbAccess;

class ICustomTopic {
 public:
  virtual ~ICustomTopic() = default;
  // Keeps the accessor (borrowed), replacing any earlier one; false for null.
  virtual bool Init(ICustomDbAccess* access) = 0;
  // Nothing to release; true.
  virtual bool Uninit() = 0;
  // Runs the handler of the command code; false for codes the topic does not answer.
  virtual bool HandleTopic(int code, IAstroData* param, IAstroData* result) = 0;
};
