// Where the saved-login key pair comes from: the installation's setting, else the user's own key.
#include "online/CredentialCipher.h"
#include "online/CredentialCipherModule.h"
#include "platform/base/CodePage.h"
#include "platform/base/PrivateFolder.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// Room for the decimal texts of keys far larger than the users' own.
constexpr DWORD kKeyTextChars = 8192;
constexpr const char* kKeyFolder = "KetraSolenHelp";

std::string ReadSetting(const fs::path& file, LPCWSTR key, const char* fallback) {
  std::wstring buffer(kKeyTextChars, L'\0');
  const std::wstring name = platform::PathToWide(file);
  const DWORD n = GetPrivateProfileStringW(L"Credential", key, L"", buffer.data(), kKeyTextChars, name.c_str());
  buffer.resize(n);
  return buffer.empty() ? std::string(fallback) : platform::WideToUtf8(buffer);
}

// The key named in file's [Credential] section; false when it names no modulus.
bool ReadKey(const fs::path& file, CredentialKeyStrings& key) {
  key.m_strModulus = ReadSetting(file, L"modulus", "");
  if (key.m_strModulus.empty()) return false;
  key.m_strPrivateExponent = ReadSetting(file, L"privateExponent", "");
  key.m_strPublicExponent = ReadSetting(file, L"publicExponent", "65537");
  return true;
}

// This user's key: read from the key file, or made and stored there on first use. When two
// processes make one at the same time, the first stored wins and both use it.
bool UserKey(CredentialKeyStrings& key) {
  if (!platform::MakePrivateFolders(platform::ConfigFolder(), kKeyFolder)) return false;
  const fs::path file = CredentialKeyFile();
  if (ReadKey(file, key)) return true;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(file, ec))) return false;  // there, but names no key: keep it
  const CredentialCipherFunctions* cipher = CredentialCipherModule();
  const std::string text = cipher ? cipher->newKeyText() : std::string();
  if (text.empty()) return false;
  platform::CreateFilePrivately(file, text);
  return ReadKey(file, key);
}

}  // namespace

fs::path CredentialKeyFile() { return platform::ConfigFolder() / kKeyFolder / "credential.ini"; }

CredentialKeyStrings::CredentialKeyStrings() {
  if (ReadKey(platform::ProgramFolder() / "config.ini", *this)) return;
  if (UserKey(*this)) return;
  m_strModulus.clear();
  m_strPrivateExponent.clear();
  m_strPublicExponent.clear();
}
