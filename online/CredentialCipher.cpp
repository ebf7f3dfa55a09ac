/*
 * Hands saved-login records and key texts to the separately loaded cipher module; a missing key or
 * module gives the empty text.
 */
#include "online/CredentialCipher.h"

#include "online/CredentialCipherModule.h"

CredentialKeyStrings::CredentialKeyStrings(std::string modulus, std::string privateExponent, std::string publicExponent)
    : m_strModulus(std::move(modulus)),
      m_strPrivateExponent(std::move(privateExponent)),
      m_strPublicExponent(std::move(publicExponent)) {}

std::string EncryptCredential(std::span<const BYTE, kSavedLoginRecordSize> record, std::string& out,
                              const CredentialKeyStrings& key) {
  // Cleared first, so that an early return leaves no older cipher text in out.
  out.clear();
  // A key that is not there encrypts nothing: the module is not loaded for it.
  if (key.m_strModulus.empty()) return out;
  // The span's fixed extent guarantees 92 bytes, so the module receives a bare pointer without a
  // length.
  if (const CredentialCipherFunctions* cipher = CredentialCipherModule())
    out = cipher->encrypt(record.data(), key.m_strModulus, key.m_strPublicExponent);
  return out;
}

std::string DecryptCredential(const CredentialKeyStrings& key, const std::string& text) {
  // Tested before the module is requested, so these cases never trigger its loading.
  if (text.empty() || key.m_strModulus.empty()) return {};
  const CredentialCipherFunctions* cipher = CredentialCipherModule();
  return cipher ? cipher->decrypt(text, key.m_strModulus, key.m_strPublicExponent, key.m_strPrivateExponent)
                : std::string();
}
