/*
 * Computes an MD5 digest and writes it as hex text, wide or narrow. Digest creates a fresh object,
 * passes the data to Update, which hands full 64-byte blocks to Transform and buffers the rest,
 * and then calls Final once. Final must come last and only once per object, because it feeds the
 * padding and length through Update and so changes the state. Md5HexA wraps this for callers with
 * a char buffer.
 */
#include "online/MD5Checksum.h"

#include <cstdio>
#include <cstring>

#include "online/HttpText.h"
#include "online/Md5Tables.h"

namespace {

// n must be from 1 to 31; with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
constexpr DWORD RotateLeft(DWORD x, int n) { return (x << n) | (x >> (32 - n)); }

void EncodeWords(BYTE* out, const DWORD* words, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    for (int b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<BYTE>(words[i] >> (8 * b));
  }
}

}  // namespace

CMD5Checksum::CMD5Checksum() : m_lMD5{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

CStringW CMD5Checksum::Digest(const BYTE* data, std::size_t size) {
  CMD5Checksum md5;
  md5.Update(data, size);
  return md5.Final();
}

void CMD5Checksum::LoadBlock(DWORD words[16], const BYTE block[64]) {
  for (int i = 0; i < 16; ++i) {
    // Assembling bytes works for any host byte order and for unaligned input, which Update passes
    // straight from the caller's data. The casts keep a high byte from being shifted into the sign
    // bit of an int.
    words[i] = static_cast<DWORD>(block[i * 4]) | (static_cast<DWORD>(block[i * 4 + 1]) << 8) |
               (static_cast<DWORD>(block[i * 4 + 2]) << 16) | (static_cast<DWORD>(block[i * 4 + 3]) << 24);
  }
}

namespace {

// One step of a round: a = b + ((a + f(b, c, d) + x + t) <<< shift).
template <typename F>
inline void Step(F f, DWORD& a, DWORD b, DWORD c, DWORD d, DWORD x, DWORD t, int shift) {
  a = b + RotateLeft(a + f(b, c, d) + x + t, shift);
}

inline DWORD RoundF(DWORD b, DWORD c, DWORD d) { return (b & c) | (~b & d); }
inline DWORD RoundG(DWORD b, DWORD c, DWORD d) { return (b & d) | (c & ~d); }
inline DWORD RoundH(DWORD b, DWORD c, DWORD d) { return b ^ c ^ d; }
inline DWORD RoundI(DWORD b, DWORD c, DWORD d) { return c ^ (b | ~d); }

// The four steps of a round rotate the roles of the chaining words; each round picks the message
// words in its own order.
template <typename F>
inline void Round(F f, DWORD s[4], const DWORD x[16], int round, int first, int stride) {
  const int* shifts = kMd5Shifts[round];
  for (int i = 0; i < 16; i += 4) {
    const int step = round * 16 + i;
    // first and stride give the word order: round 1, with 1 and 5, starts with words 1, 6, 11 and
    // 0. After four steps each word is back in its first role, so the loop needs no swapping.
    Step(f, s[0], s[1], s[2], s[3], x[(first + stride * i) % 16], kMd5SineTable[step], shifts[0]);
    Step(f, s[3], s[0], s[1], s[2], x[(first + stride * (i + 1)) % 16], kMd5SineTable[step + 1], shifts[1]);
    Step(f, s[2], s[3], s[0], s[1], x[(first + stride * (i + 2)) % 16], kMd5SineTable[step + 2], shifts[2]);
    Step(f, s[1], s[2], s[3], s[0], x[(first + stride * (i + 3)) % 16], kMd5SineTable[step + 3], shifts[3]);
  }
}

}  // namespace

void CMD5Checksum::Transform(const BYTE block[64]) {
  DWORD x[16];
  LoadBlock(x, block);
  // The rounds work on a copy because the old chaining values are added to the result at the end.
  DWORD s[4] = {m_lMD5[0], m_lMD5[1], m_lMD5[2], m_lMD5[3]};
  Round(RoundF, s, x, 0, 0, 1);
  Round(RoundG, s, x, 1, 1, 5);
  Round(RoundH, s, x, 2, 5, 3);
  Round(RoundI, s, x, 3, 0, 7);
  for (int i = 0; i < 4; ++i) m_lMD5[i] += s[i];
}

void CMD5Checksum::Update(const BYTE* data, std::size_t size) {
  // The fill level of the buffer comes from the bit count, so it must be read before the count
  // grows.
  std::size_t index = (m_nCount[0] >> 3) & 0x3F;
  const DWORD bitsLow = static_cast<DWORD>(size << 3);
  m_nCount[0] += bitsLow;
  // An unsigned sum smaller than what was added has wrapped, so a carry goes to the high word. The
  // bits lost by size << 3 are added separately through size >> 29.
  if (m_nCount[0] < bitsLow) ++m_nCount[1];
  m_nCount[1] += static_cast<DWORD>(size >> 29);
  const std::size_t room = 64 - index;
  std::size_t i = 0;
  if (size >= room) {
    std::memcpy(m_lpszBuffer + index, data, room);
    Transform(m_lpszBuffer);
    for (i = room; i + 63 < size; i += 64) Transform(data + i);
    index = 0;
  }
  if (size > i) std::memcpy(m_lpszBuffer + index, data + i, size - i);
}

CStringW CMD5Checksum::Final() {
  BYTE bits[8];
  // The length is saved before padding, since Update would count the padding bytes too.
  EncodeWords(bits, m_nCount, 2);
  const std::size_t index = (m_nCount[0] >> 3) & 0x3F;
  // Pads to 56 bytes modulo 64, leaving 8 for the length, and always by at least one byte: index 3
  // gives 53, index 55 gives 1 and index 56 gives 64.
  const std::size_t padLength = index < 56 ? 56 - index : 120 - index;
  static const BYTE kPadding[64] = {0x80};
  Update(kPadding, padLength);
  Update(bits, 8);
  BYTE digest[16];
  EncodeWords(digest, m_lMD5, 4);
  static constexpr wchar_t kHex[] = L"0123456789abcdef";
  std::wstring text;
  text.reserve(32);
  for (BYTE byte : digest) {
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
  }
  return CStringW(text);
}

bool Md5HexA(char* buffer, std::size_t bufferSize, const BYTE* data, std::size_t size) {
  if (!buffer || bufferSize == 0) return false;
  // Emptied before the size test, so a buffer that is too small still holds a valid empty string.
  buffer[0] = '\0';
  if (bufferSize < 33) return false;
  const CStringW digest = CMD5Checksum::Digest(data, size);
  const std::unique_ptr<char[]> acp = WideToAcpAlloc(digest);
  std::memcpy(buffer, acp.get(), 33);
  return true;
}
