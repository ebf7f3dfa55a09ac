#pragma once
// One term search of the desktop: the term's classic name and the full almanac of each day found.
// Kept in memory only, never written as JSON.
#include <string>
#include <vector>

#include "core/commands/AlmanacDayRecords.h"

class Dorrin_HDJR {
 public:
  Dorrin_HDJR() = default;
  Dorrin_HDJR(const Dorrin_HDJR&) = default;
  Dorrin_HDJR& operator=(const Dorrin_HDJR&) = default;
  virtual ~Dorrin_HDJR() = default;

  std::string sTerm;
  std::vector<CEvyDayAdviceInfo> vecDays;  // in date order
};
