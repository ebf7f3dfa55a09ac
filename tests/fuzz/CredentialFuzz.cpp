// Fuzz target for saved-login records. The first byte (modulo 3) picks the use of the rest:
// - 0: the rest is a stored cipher text, decrypted with the installation's key: it must not
//   crash, and anything it gives is a whole record;
// - 1: the rest, cut or padded to a record, is encrypted and decrypted again (it must come back
//   unchanged), then the cipher text with one digit changed must give nothing;
// - 2: the rest (of any length up to what the key can hold) is encrypted with the public key, as
//   anyone can plant a record: decrypting gives a whole record or nothing.
// The key pair is made for the run, as an installation makes its own.
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "online/CredentialCipher.h"
#include "online/cipher/CredentialRsa.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

const CredentialKeyStrings& Key() {
  static const CredentialKeyStrings key = [] {
    CryptoPP::AutoSeededRandomPool rng;
    CryptoPP::InvertibleRSAFunction pair;
    pair.Initialize(rng, 1199, 65537);
    auto dec = [](const CryptoPP::Integer& i) { return CryptoPP::IntToString(i, 10); };
    return CredentialKeyStrings(dec(pair.GetModulus()), dec(pair.GetPrivateExponent()), dec(pair.GetPublicExponent()));
  }();
  return key;
}

// Any bytes encrypted with the public key, in the stored form (upper-case hex).
std::string Plant(std::string plain) {
  CryptoPP::RSA::PublicKey publicKey;
  fuzz::Check(MakePublicCredentialKey(Key().m_strModulus, Key().m_strPublicExponent, publicKey), "the key is whole");
  CryptoPP::AutoSeededRandomPool rng;
  const CryptoPP::RSAES_OAEP_SHA_Encryptor encryptor(publicKey);
  if (plain.size() > encryptor.FixedMaxPlaintextLength()) plain.resize(encryptor.FixedMaxPlaintextLength());
  std::string cipher;
  CryptoPP::StringSource source(
      plain, true,
      new CryptoPP::PK_EncryptorFilter(rng, encryptor, new CryptoPP::HexEncoder(new CryptoPP::StringSink(cipher))));
  return cipher;
}

char OtherHexDigit(char digit) {
  const char next = digit == '9' ? 'A' : digit == 'F' || digit == 'f' ? '0' : static_cast<char>(digit + 1);
  return next;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Key();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 3 == 0) {
    const std::string plain = DecryptCredential(Key(), rest);
    fuzz::Check(plain.empty() || plain.size() == kSavedLoginRecordSize, "a decrypted record is whole");
    return 0;
  }
  if (data[0] % 3 == 2) {
    const std::string plain = DecryptCredential(Key(), Plant(rest));
    fuzz::Check(plain.empty() || plain.size() == kSavedLoginRecordSize, "a planted record is whole or nothing");
    return 0;
  }
  std::array<BYTE, kSavedLoginRecordSize> record{};
  for (std::size_t i = 0; i < record.size() && i < rest.size(); ++i) record[i] = static_cast<BYTE>(rest[i]);
  std::string cipher;
  EncryptCredential(record, cipher, Key());
  fuzz::Check(!cipher.empty(), "a record encrypts");
  fuzz::Check(DecryptCredential(Key(), cipher) == std::string(record.begin(), record.end()), "a record decrypts");
  const std::size_t at = rest.empty() ? 0 : static_cast<unsigned char>(rest[0]) % cipher.size();
  cipher[at] = OtherHexDigit(cipher[at]);
  fuzz::Check(DecryptCredential(Key(), cipher).empty(), "a changed cipher text gives nothing");
  return 0;
}
