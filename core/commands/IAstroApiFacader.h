#pragma once
// The command entry point: a command code with its parameter and result records (Call), with their
// JSON values (CallJson), or sent to the server (CallServer). Records passed in belong to the
// caller. Every failure is the result false, with no message.
#include <json/value.h>

#include <cstdint>

class IAstroData;

class IAstroApiFacader {
 public:
  virtual ~IAstroApiFacader() = default;
  virtual bool Init() = 0;
  virtual bool Uninit() = 0;
  // Builds the command's records from param, runs it, and on success sets result to the JSON form of
  // the result record.
  virtual bool CallJson(std::uint32_t cmd, const Json::Value& param, Json::Value& result) = 0;
  // Runs the command on the caller's records.
  virtual bool Call(std::uint32_t cmd, IAstroData* param, IAstroData* result) = 0;
  // Sends the command to the server; false where the facade has no server route.
  virtual bool CallServer(std::uint32_t cmd, IAstroData* param, IAstroData* result) { return false; }
};
