#pragma once
// The saved-login cipher: each 92-byte saved-login record is encrypted with RSA, OAEP padding over
// SHA-1, and stored as upper-case hexadecimal text. Neither operation throws or reports an error:
// failure gives the empty text. The cipher itself lives in a module of its own, loaded by the first
// use (CredentialCipherModule.h): its crypto library is large, and most starts read no saved login.
#include <filesystem>
#include <span>
#include <string>

#include "platform/base/WinTypes.h"

constexpr std::size_t kSavedLoginRecordSize = 92;

// The file of the user's own key pair: "KetraSolenHelp/credential.ini" under $XDG_CONFIG_HOME.
std::filesystem::path CredentialKeyFile();

// The key pair of the saved logins as decimal texts. Records stay readable only with the key that
// wrote them. Each user has a key pair of their own, made on first use (a 1199-bit modulus, as the
// records' 300-character form needs) and kept in the user's private settings (CredentialKeyFile,
// 0600 in a 0700 folder); no key comes with the program. An installation that must read records
// written under an older key names it in section "Credential" of the program folder's config.ini
// (keys "modulus", "privateExponent", "publicExponent", default "65537"), which then holds.
struct CredentialKeyStrings {
  // The installation's key from config.ini, else this user's key (made and stored when there is
  // none yet). All three texts are empty when no key could be had: nothing then encrypts.
  CredentialKeyStrings();
  CredentialKeyStrings(std::string modulus, std::string privateExponent, std::string publicExponent);

  std::string m_strModulus;
  std::string m_strPrivateExponent;
  std::string m_strPublicExponent;
};

// The record encrypted with the key's public half, as upper-case hex (twice the modulus length in
// characters); also stored in out. Every call gives a different text (OAEP is randomised).
std::string EncryptCredential(std::span<const BYTE, kSavedLoginRecordSize> record, std::string& out,
                              const CredentialKeyStrings& key);

// The 92 bytes of a saved-login record from its cipher text (hex, either letter case), or empty
// when the text is not even hex, was cut, was not encrypted with this key, or holds a plain text
// of any other length.
std::string DecryptCredential(const CredentialKeyStrings& key, const std::string& text);
