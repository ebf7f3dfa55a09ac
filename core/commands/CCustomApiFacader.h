#pragma once
// The command module of codes 4000..4500: hands the local almanac commands to the almanac topic
// that its topic factory gives out. Call takes the caller's records; CallJson builds them from JSON
// for the codes that have a JSON route.
#include <memory>

#include "core/commands/IAstroApiFacader.h"

class ICustomDbAccess;
class ICustomTopicFactory;

class CCustomApiFacader : public IAstroApiFacader {
 public:
  CCustomApiFacader();
  CCustomApiFacader(const CCustomApiFacader&) = delete;
  CCustomApiFacader& operator=(const CCustomApiFacader&) = delete;
  ~CCustomApiFacader() override;

  bool Init() override;
  // Clears the factory's topics; true.
  bool Uninit() override;
  bool CallJson(std::uint32_t cmd, const Json::Value& param, Json::Value& result) override;
  bool Call(std::uint32_t cmd, IAstroData* param, IAstroData* result) override;
  bool CallServer(std::uint32_t cmd, IAstroData* param, IAstroData* result) override;

  // Keeps the accessor (borrowed), makes the topic factory on the first call and hands it the
  // accessor. False for null.
  bool InitTopicMgr(ICustomDbAccess* access);

 private:
  std::unique_ptr<ICustomTopicFactory> m_pTopicFactory;
  ICustomDbAccess* m_pDbAccess = nullptr;
};
