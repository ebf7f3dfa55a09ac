#pragma once
// The simplified and traditional character list of server command 2102. Texts are GBK.
#include <string>
#include <vector>

#include "core/commands/IAstroData.h"
#include "core/commands/JsonFields.h"

// One character in both forms with a count for each.
struct SP_CHARACTER_INFO {
  SP_CHARACTER_INFO() = default;
  explicit SP_CHARACTER_INFO(const Json::Value& json, JsonReadError* error = nullptr);
  Json::Value ToJson() const;

  std::string sCharacter;   // simplified form
  std::string sTraditChar;  // traditional form
  int iJtCount = 0;
  int iFtCount = 0;
};

// The answer to 2102, in the order of the reply; the list is read whole.
class SP_CHARACTER_LIST : public IAstroData {
 public:
  static constexpr int kType = 3;

  SP_CHARACTER_LIST() = default;
  explicit SP_CHARACTER_LIST(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::vector<SP_CHARACTER_INFO> vecSimpleCharacter;
};
