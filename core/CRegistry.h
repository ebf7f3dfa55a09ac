#pragma once
// The holder of the registry key the login dialog opens (its saved logins live in the value
// "userinfo"). The caller opens the key below the root and hands the handle over; the holder closes
// it when it goes.
#include <string>

#include "platform/base/Registry.h"
#include "platform/win/CObject.h"

class CRegistry : public CObject {
 public:
  explicit CRegistry(HKEY root = HKEY_CURRENT_USER) : m_hRootKey(root) {}
  ~CRegistry() override;
  CRegistry(const CRegistry&) = delete;
  CRegistry& operator=(const CRegistry&) = delete;

  // The saved logins as stored (GBK text up to its first zero byte, in UTF-16). False, out
  // unchanged, when the value is missing or larger than 5000 bytes.
  bool ReadLoginBlob(std::wstring& out);

  HKEY m_hRootKey;
  HKEY m_hKey = nullptr;
};
