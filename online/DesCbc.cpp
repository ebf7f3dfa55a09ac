#include "online/DesCbc.h"

// The DES_* routines are deprecated in OpenSSL 3 but remain its DES block interface. Only their
// declarations are taken from the header: the library is opened at the first use (DesRoutines).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/base/SystemLibrary.h"

namespace {

// OpenSSL's libcrypto of the current interface (3.x), loaded when the first account login packet
// is made or read rather than with the program, so its loading is off the start's path (libcurl,
// loaded by the first exchange, brings it too). Kept for the life of the process: the library
// is marked NODELETE and cannot be unloaded.
struct DesRoutines {
  platform::SystemLibrary library{"libcrypto.so.3"};
  decltype(&DES_set_key_unchecked) setKey = nullptr;
  decltype(&DES_ncbc_encrypt) ncbc = nullptr;

  DesRoutines() {
    library.Take("DES_set_key_unchecked", setKey) && library.Take("DES_ncbc_encrypt", ncbc);
    if (!library.Usable()) std::fprintf(stderr, "Account logins are not possible: %s\n", library.Error().c_str());
  }
};

// The routines, or null when the library or one of them could not be had (said once).
const DesRoutines* Des() {
  static const DesRoutines* routines = new DesRoutines;
  return routines->library.Usable() ? routines : nullptr;
}

// A key schedule with its vector buffer. Block is the one place that picks OpenSSL's CBC routine:
// DES_ncbc_encrypt writes the last cipher block back into the vector buffer, so passing the blocks
// one by one with one buffer that starts as the key gives standard DES-CBC of the whole message
// with the key as initial vector, which is what a peer using any standard DES-CBC implementation
// produces and expects. (DES_cbc_encrypt leaves the buffer unchanged, which would chain every
// block to the key alone.)
struct DesKey {
  const DesRoutines& des;
  DES_key_schedule schedule;
  DES_cblock vector;
  DesKey(const DesRoutines& routines, std::string_view key) : des(routines) {
    DES_cblock block = {};
    std::memcpy(block, key.data(), std::min<std::size_t>(key.size(), sizeof block));
    des.setKey(&block, &schedule);
    std::memcpy(vector, block, sizeof vector);
  }
  void Block(const BYTE in[8], BYTE out[8], int direction) { des.ncbc(in, out, 8, &schedule, &vector, direction); }
};

}  // namespace

bool DesCbcUsable() { return Des() != nullptr; }

std::vector<BYTE> DesCbcEncrypt(std::string_view plain, std::string_view key) {
  const DesRoutines* des = Des();
  if (!des) return {};
  DesKey k(*des, key);
  const auto* bytes = reinterpret_cast<const BYTE*>(plain.data());
  const std::size_t full = plain.size() / 8 * 8;
  std::vector<BYTE> out(full + 8);
  for (std::size_t i = 0; i < full; i += 8) k.Block(bytes + i, &out[i], DES_ENCRYPT);
  // The last block holds the rest of the text and the padding: p bytes of value p, 1 to 8.
  const std::size_t rest = plain.size() - full;
  BYTE last[8];
  std::memset(last, static_cast<int>(8 - rest), sizeof last);
  for (std::size_t i = 0; i < rest; ++i) last[i] = bytes[full + i];
  k.Block(last, &out[full], DES_ENCRYPT);
  return out;
}

std::string DesCbcDecrypt(std::string_view key, std::span<const BYTE> cipher) {
  const DesRoutines* des = Des();
  if (!des || cipher.empty() || cipher.size() % 8 != 0) return {};
  DesKey k(*des, key);
  std::vector<BYTE> plain(cipher.size());
  for (std::size_t i = 0; i < cipher.size(); i += 8) k.Block(&cipher[i], &plain[i], DES_DECRYPT);
  const BYTE pad = plain.back();
  if (pad > 8) return {};
  for (std::size_t i = 0; i < pad; ++i) {
    if (plain[plain.size() - 1 - i] != pad) return {};
  }
  const auto end = std::find(plain.begin(), plain.end() - pad, BYTE{0});
  return std::string(plain.begin(), end);
}

std::string BytesToHexUpper(std::span<const BYTE> bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (BYTE b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

std::vector<BYTE> HexTextToBytes(std::string_view hex) {
  auto digit = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  std::vector<BYTE> out;
  out.reserve((hex.size() + 1) / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const std::string_view piece = hex.substr(i, 2);
    int value = 0;
    for (char ch : piece) {
      const int d = digit(ch);
      if (d < 0) break;
      value = value * 16 + d;
    }
    out.push_back(static_cast<BYTE>(value));
  }
  return out;
}
