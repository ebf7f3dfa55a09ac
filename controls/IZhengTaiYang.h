#pragma once
// The true-solar-time adjuster that an owner may hand to the date picker: it receives the picked
// Gregorian date and may rewrite it in place. The picker never deletes it.
#include "calendar/DateInfo.h"

class IZhengTaiYang {
 public:
  virtual void GetRealDate(DateInfo& date) = 0;

 protected:
  ~IZhengTaiYang() = default;
};
