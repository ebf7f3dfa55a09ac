/*
 * Encrypts saved-login records to hexadecimal text, decrypts them again and makes new key pairs,
 * all with Crypto++. Keys arrive as decimal texts; the two Make functions turn them into key
 * objects, which the encrypt and decrypt functions then use in a filter chain. Crypto++ reports
 * trouble by throwing, and each exported function catches that and returns false or an empty text
 * instead.
 */
#include "online/cipher/CredentialRsa.h"

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/oaep.h>
#include <cryptopp/osrng.h>
#include <cryptopp/sha.h>

#include <algorithm>
#include <cctype>

#include "online/CredentialCipher.h"

namespace {

// 150 bytes of cipher text, the 300 hexadecimal characters a stored record takes.
constexpr unsigned kCredentialModulusBits = 1199;

using Encryptor = CryptoPP::RSAES<CryptoPP::OAEP<CryptoPP::SHA1>>::Encryptor;
using Decryptor = CryptoPP::RSAES<CryptoPP::OAEP<CryptoPP::SHA1>>::Decryptor;

// The empty text is refused explicitly, since all_of is true for it. Taking unsigned char keeps
// bytes above 127 from reaching isdigit as negative values.
bool IsDecimal(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Crypto++ reads a suffix (h, o, b) as a base, so only plain digit texts are handed to it.
bool ToInteger(const std::string& text, CryptoPP::Integer& out) {
  if (!IsDecimal(text)) return false;
  // The appended point marks the number as decimal: "65537" is handed over as "65537.".
  out = CryptoPP::Integer((text + ".").c_str());
  return true;
}

// An empty text passes here (0 is even), so RsaDecryptCredential tests for that itself. HexDecoder
// skips characters that are not hex, which would let a spoilt record through to the cipher.
bool IsEvenHex(const std::string& text) {
  return text.size() % 2 == 0 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

bool MakePublicCredentialKey(const std::string& n, const std::string& e, CryptoPP::RSA::PublicKey& key) {
  CryptoPP::Integer modulus, exponent;
  if (!ToInteger(n, modulus) || !ToInteger(e, exponent)) return false;
  try {
    key.Initialize(modulus, exponent);
    return true;
  } catch (const CryptoPP::Exception&) {
    return false;
  }
}

bool MakePrivateCredentialKey(const std::string& n, const std::string& e, const std::string& d,
                              CryptoPP::RSA::PrivateKey& key) {
  CryptoPP::Integer modulus, publicExponent, privateExponent;
  if (!ToInteger(n, modulus) || !ToInteger(e, publicExponent) || !ToInteger(d, privateExponent)) return false;
  try {
    // Crypto++ works out the two primes from n, e and d here and throws when the three do not fit
    // together.
    key.Initialize(modulus, publicExponent, privateExponent);
    return true;
  } catch (const CryptoPP::Exception&) {
    return false;
  }
}

std::string RsaEncryptCredential(const unsigned char* record, const std::string& n, const std::string& e) {
  try {
    CryptoPP::RSA::PublicKey publicKey;
    if (!MakePublicCredentialKey(n, e, publicKey)) return {};
    Encryptor encryptor(publicKey);
    // OAEP mixes in random bytes, so encrypting one record twice gives two different texts;
    // comparing cipher texts does not show whether the records are equal.
    CryptoPP::AutoSeededRandomPool rng;
    std::string hex;
    // The argument true pumps the whole record through inside the constructor, so hex is complete
    // on the next line. Each filter owns the one passed to it, so none of the new objects is
    // deleted here.
    CryptoPP::StringSource source(record, kSavedLoginRecordSize, true,
                                  new CryptoPP::PK_EncryptorFilter(rng, encryptor,
                                                                   new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex), true)));
    return hex;
  } catch (const CryptoPP::Exception&) {
    return {};
  }
}

std::string RsaDecryptCredential(const std::string& text, const std::string& n, const std::string& e,
                                 const std::string& d) {
  if (text.empty() || !IsEvenHex(text)) return {};
  try {
    CryptoPP::RSA::PrivateKey privateKey;
    if (!MakePrivateCredentialKey(n, e, d, privateKey)) return {};
    Decryptor decryptor(privateKey);
    CryptoPP::AutoSeededRandomPool rng;
    std::string plain;
    // The text runs through hex decoding, then decryption, into plain. Wrong padding, as from
    // another key or a cut text, throws and ends in the catch below.
    CryptoPP::StringSource source(text, true,
                                  new CryptoPP::HexDecoder(new CryptoPP::PK_DecryptorFilter(rng, decryptor,
                                                                                             new CryptoPP::StringSink(plain))));
    // Only whole saved-login records are ever encrypted: a plain text of another length was not
    // written by this program, and reading a record out of it would run past its end.
    if (plain.size() != kSavedLoginRecordSize) return {};
    return plain;
  } catch (const CryptoPP::Exception&) {
    return {};
  }
}

std::string NewCredentialKeyText() {
  try {
    CryptoPP::AutoSeededRandomPool rng;
    CryptoPP::InvertibleRSAFunction key;
    // A 1199-bit modulus fills 150 bytes (149 bytes hold only 1192 bits). OAEP with SHA-1 takes 42
    // of them, so a record may have at most 108 bytes.
    key.Initialize(rng, kCredentialModulusBits, CryptoPP::Integer(65537));
    // IntToString writes bare digits with no base suffix, which is the form ToInteger accepts when
    // the key is read back.
    const auto decimal = [](const CryptoPP::Integer& i) { return CryptoPP::IntToString(i, 10); };
    return "[Credential]\r\nmodulus=" + decimal(key.GetModulus()) + "\r\nprivateExponent=" +
           decimal(key.GetPrivateExponent()) + "\r\npublicExponent=" + decimal(key.GetPublicExponent()) + "\r\n";
  } catch (const CryptoPP::Exception&) {
    return {};
  }
}
