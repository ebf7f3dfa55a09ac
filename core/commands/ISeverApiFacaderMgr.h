#pragma once
// Sends a command to the maker's command service and reads the reply into the result record. The
// server form of the command facade hands every CallServer on to one of these.
#include <cstdint>

class IAstroData;

class ISeverApiFacaderMgr {
 public:
  virtual ~ISeverApiFacaderMgr() = default;
  virtual bool CallServer(std::uint32_t cmd, IAstroData* param, IAstroData* result) = 0;
};
