#pragma once
// The base of every parameter and result record of the command layer. A record is plain data held
// by value; GetType returns its constant kind (several record types share one), ToJson a new JSON
// object of its serialised fields.
#include <json/value.h>

class IAstroData {
 public:
  virtual ~IAstroData() = default;
  virtual int GetType() const = 0;
  virtual Json::Value ToJson() const = 0;

 protected:
  IAstroData() = default;
  IAstroData(const IAstroData&) = default;
  IAstroData& operator=(const IAstroData&) = default;
};
