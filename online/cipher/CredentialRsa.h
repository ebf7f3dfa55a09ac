#pragma once
// The saved-login cipher over crypto++: RSA with OAEP padding over SHA-1, records as upper-case
// hexadecimal text. Built only into the cipher's module (CredentialCipherModule.h), which the
// program loads at its first use of a saved login, and into the tests that plant records.
#include <cstddef>
#include <string>

#include <cryptopp/rsa.h>

// The RSA public key of n and e, or false when a text is not a decimal number.
bool MakePublicCredentialKey(const std::string& n, const std::string& e, CryptoPP::RSA::PublicKey& key);
// The RSA private key of n, e and d, or false when a text is not a decimal number or the three do
// not form a key.
bool MakePrivateCredentialKey(const std::string& n, const std::string& e, const std::string& d,
                              CryptoPP::RSA::PrivateKey& key);

// The record of kSavedLoginRecordSize bytes encrypted with the public key (n, e) as upper-case
// hex; empty when the key is broken or the cipher fails.
std::string RsaEncryptCredential(const unsigned char* record, const std::string& n, const std::string& e);
// The record from its cipher text (hex, either letter case); empty when the text is not even hex,
// was cut, was not encrypted with this key, or holds a plain text of any other length.
std::string RsaDecryptCredential(const std::string& text, const std::string& n, const std::string& e,
                                 const std::string& d);
// A new key pair (a 1199-bit modulus, public exponent 65537) as the "[Credential]" section of an
// ini file; empty when no key could be made.
std::string NewCredentialKeyText();
