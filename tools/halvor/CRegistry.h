#pragma once
// A registry key holder: the root key and the open key handle (null when closed). The key is closed
// when the holder goes.
#include <string>

#include "platform/base/Registry.h"

class CRegistry {
 public:
  explicit CRegistry(HKEY root = HKEY_LOCAL_MACHINE) : root_(root) {}
  virtual ~CRegistry();
  CRegistry(const CRegistry&) = delete;
  CRegistry& operator=(const CRegistry&) = delete;

  // Opens subKey for writing, closing a key that is already open first. False when it is missing.
  bool OpenForWrite(const std::wstring& subKey);
  // Opens subKey for writing, creating it and its missing parents.
  bool Create(const std::wstring& subKey);
  // Sets a text value of the open key: ERROR_SUCCESS, or the store's error (ERROR_INVALID_HANDLE
  // when no key is open).
  LONG SetText(const std::wstring& name, const std::wstring& text);
  void Close();
  bool IsOpen() const { return key_ != nullptr; }

 private:
  HKEY root_;
  HKEY key_ = nullptr;
};
