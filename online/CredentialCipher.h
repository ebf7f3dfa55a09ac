#pragma once
// The saved-login cipher: each 92-byte saved-login record is encrypted with RSA, OAEP padding over
// SHA-1, and stored as upper-case hexadecimal text. Neither operation throws or reports an error:
// failure gives the empty text.
#include <span>
#include <string>

#include <cryptopp/rsa.h>

#include "platform/base/WinTypes.h"

constexpr std::size_t kSavedLoginRecordSize = 92;

// The key pair of the installation as decimal texts. Records stay readable only with the key that
// wrote them, so the key is a setting: section "Credential" of the program folder's config.ini,
// keys "modulus", "privateExponent" and "publicExponent" (default "65537"); when no modulus is set
// there, the key shipped with the program.
struct CredentialKeyStrings {
  CredentialKeyStrings();
  CredentialKeyStrings(std::string modulus, std::string privateExponent, std::string publicExponent);

  std::string m_strModulus;
  std::string m_strPrivateExponent;
  std::string m_strPublicExponent;
};

// The RSA public key of n and e, or false when a text is not a decimal number.
bool MakePublicCredentialKey(const std::string& n, const std::string& e, CryptoPP::RSA::PublicKey& key);
// The RSA private key of n, e and d, or false when a text is not a decimal number or the three do
// not form a key.
bool MakePrivateCredentialKey(const std::string& n, const std::string& e, const std::string& d,
                              CryptoPP::RSA::PrivateKey& key);

// The record encrypted with the key's public half, as upper-case hex (twice the modulus length in
// characters); also stored in out. Every call gives a different text (OAEP is randomised).
std::string EncryptCredential(std::span<const BYTE, kSavedLoginRecordSize> record, std::string& out,
                              const CredentialKeyStrings& key);

// The plain bytes of a cipher text (hex, either letter case), or empty when the text is not even
// hex, was cut, or was not encrypted with this key.
std::string DecryptCredential(const CredentialKeyStrings& key, const std::string& text);
