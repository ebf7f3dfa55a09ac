#include "online/MD5Checksum.h"

#include <cstdio>
#include <cstring>

#include "online/HttpText.h"
#include "online/Md5Tables.h"

namespace {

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
    words[i] = static_cast<DWORD>(block[i * 4]) | (static_cast<DWORD>(block[i * 4 + 1]) << 8) |
               (static_cast<DWORD>(block[i * 4 + 2]) << 16) | (static_cast<DWORD>(block[i * 4 + 3]) << 24);
  }
}

void CMD5Checksum::Transform(const BYTE block[64]) {
  DWORD x[16];
  LoadBlock(x, block);
  DWORD a = m_lMD5[0], b = m_lMD5[1], c = m_lMD5[2], d = m_lMD5[3];
  for (int i = 0; i < 64; ++i) {
    const int round = i / 16;
    DWORD f = 0;
    int k = 0;
    switch (round) {
      case 0:
        f = (b & c) | (~b & d);
        k = i;
        break;
      case 1:
        f = (b & d) | (c & ~d);
        k = (5 * i + 1) % 16;
        break;
      case 2:
        f = b ^ c ^ d;
        k = (3 * i + 5) % 16;
        break;
      default:
        f = c ^ (b | ~d);
        k = (7 * i) % 16;
        break;
    }
    const DWORD next = b + RotateLeft(a + f + x[k] + kMd5SineTable[i], kMd5Shifts[round][i % 4]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  m_lMD5[0] += a;
  m_lMD5[1] += b;
  m_lMD5[2] += c;
  m_lMD5[3] += d;
}

void CMD5Checksum::Update(const BYTE* data, std::size_t size) {
  std::size_t index = (m_nCount[0] >> 3) & 0x3F;
  const DWORD bitsLow = static_cast<DWORD>(size << 3);
  m_nCount[0] += bitsLow;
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
  EncodeWords(bits, m_nCount, 2);
  const std::size_t index = (m_nCount[0] >> 3) & 0x3F;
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
  buffer[0] = '\0';
  if (bufferSize < 33) return false;
  const CStringW digest = CMD5Checksum::Digest(data, size);
  const std::unique_ptr<char[]> acp = WideToAcpAlloc(digest);
  std::memcpy(buffer, acp.get(), 33);
  return true;
}
