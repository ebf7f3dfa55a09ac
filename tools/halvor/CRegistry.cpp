#include "tools/halvor/CRegistry.h"

CRegistry::~CRegistry() { Close(); }

bool CRegistry::OpenForWrite(const std::wstring& subKey) {
  Close();
  HKEY key = nullptr;
  if (RegOpenKeyExW(root_, subKey.c_str(), 0, KEY_WRITE, &key) != ERROR_SUCCESS) return false;
  key_ = key;
  return true;
}

bool CRegistry::Create(const std::wstring& subKey) {
  Close();
  HKEY key = nullptr;
  if (RegCreateKeyExW(root_, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  key_ = key;
  return true;
}

LONG CRegistry::SetText(const std::wstring& name, const std::wstring& text) {
  if (key_ == nullptr) return ERROR_INVALID_HANDLE;
  return RegSetValueExW(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void CRegistry::Close() {
  if (key_ != nullptr) RegCloseKey(key_);
  key_ = nullptr;
}
