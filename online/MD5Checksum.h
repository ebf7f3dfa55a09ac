#pragma once
// The MD5 digest (RFC 1321) as lowercase hexadecimal text. Every call builds its own state, so
// any thread may call at any time.
#include <cstddef>
#include <memory>

#include "platform/base/CString.h"

class CMD5Checksum {
 public:
  virtual ~CMD5Checksum() = default;

  // The digest of size bytes as 32 lowercase hex digits.
  static CStringW Digest(const BYTE* data, std::size_t size);

 private:
  CMD5Checksum();
  void Update(const BYTE* data, std::size_t size);
  CStringW Final();
  void Transform(const BYTE block[64]);
  static void LoadBlock(DWORD words[16], const BYTE block[64]);

  BYTE m_lpszBuffer[64] = {};
  DWORD m_nCount[2] = {0, 0};  // message length in bits, low word first
  DWORD m_lMD5[4];
};

// Writes the digest of size bytes as 32 lowercase hex characters and a zero into buffer, which
// must hold bufferSize >= 33 bytes; with a smaller buffer writes only the empty text (when there is
// room for it) and returns false.
bool Md5HexA(char* buffer, std::size_t bufferSize, const BYTE* data, std::size_t size);
