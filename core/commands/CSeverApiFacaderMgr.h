#pragma once
// The server command sender of the server facade: each command goes to the command service through
// the account client and its reply is read into the caller's result record.
#include "core/commands/ISeverApiFacaderMgr.h"

namespace kivclient {
class CKivClient;
}

class CSeverApiFacaderMgr : public ISeverApiFacaderMgr {
 public:
  // The client is borrowed and may be null: every command then fails without a request.
  explicit CSeverApiFacaderMgr(kivclient::CKivClient* client) : m_pKivClient(client) {}

  // True when the exchange succeeded and, for a code whose reply is read into a record, the reply
  // was read into result (which must be of that record's class). A code whose reply fills no record
  // gives true with result untouched; a result of another class or a reply that does not convert
  // gives false, result untouched.
  bool CallServer(std::uint32_t cmd, IAstroData* param, IAstroData* result) override;

 private:
  kivclient::CKivClient* m_pKivClient;
};
