#pragma once
// The parameter of the fortune commands 5018, 5022 and 5025: a person and the day asked about.
// Written only.
#include "calendar/DateInfo.h"
#include "core/commands/IAstroData.h"
#include "core/commands/PeopleInfo.h"

class YunShiParam : public IAstroData {
 public:
  static constexpr int kType = 11000;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  PeopleInfo pepInfo;
  DateInfo dateInfo;
};
