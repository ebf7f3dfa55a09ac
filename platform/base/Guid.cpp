/*
 * Creates, compares, prints and parses GUIDs. The braced text form ties the text functions
 * together: StringFromGUID2 writes it, CLSIDFromString accepts nothing else, and GuidToPlainText
 * takes it without the braces. New GUIDs are filled from the kernel's random source and then
 * marked as version 4.
 */
#include "platform/base/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <cwchar>

bool IsEqualGUID(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

bool IsNullGUID(const GUID& guid) { return IsEqualGUID(guid, GUID_NULL); }

HRESULT CoCreateGuid(GUID* guid) {
  if (!guid) return E_FAIL;
  unsigned char bytes[16];
  std::size_t got = 0;
  // getrandom may be interrupted by a signal or return fewer bytes than asked, so the loop goes on
  // until all 16 are there.
  while (got < sizeof bytes) {
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return E_FAIL;
    }
    got += static_cast<std::size_t>(n);
  }
  GUID g;
  g.Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
            bytes[3];
  g.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  // Version 4 in the top nibble of the third field, variant 10xx in the first byte of the fourth.
  g.Data3 = static_cast<std::uint16_t>((((bytes[6] & 0x0F) | 0x40) << 8) | bytes[7]);
  std::memcpy(g.Data4, bytes + 8, 8);
  // Keeps the low six bits and sets the top two to 10: 0xFF becomes 0xBF, 0x00 becomes 0x80.
  g.Data4[0] = static_cast<std::uint8_t>((g.Data4[0] & 0x3F) | 0x80);
  *guid = g;
  return S_OK;
}

namespace {
// 32 hex digits, 4 dashes and 2 braces, without the terminator.
constexpr int kBracedLength = 38;

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Reads count hex digits at text[pos]; false when any is not a hex digit.
bool ReadHex(LPCOLESTR text, int pos, int count, std::uint32_t& value) {
  value = 0;
  for (int i = 0; i < count; ++i) {
    int v = HexValue(text[pos + i]);
    if (v < 0) return false;
    // Each digit moves the earlier ones up four bits: "1F" gives 1, then 16 + 15 = 31. Eight
    // digits just fill the value.
    value = (value << 4) | static_cast<std::uint32_t>(v);
  }
  return true;
}
}  // namespace

int StringFromGUID2(const GUID& guid, LPOLESTR buffer, int size) {
  // The text needs 39 units with its terminator, and that is also the count returned; a smaller
  // buffer is left untouched.
  if (!buffer || size < kBracedLength + 1) return 0;
  std::swprintf(buffer, static_cast<std::size_t>(size), L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid.Data1), static_cast<unsigned>(guid.Data2),
                static_cast<unsigned>(guid.Data3), guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return kBracedLength + 1;
}

HRESULT CLSIDFromString(LPCOLESTR text, GUID* guid) {
  if (!guid) return E_FAIL;
  *guid = GUID_NULL;
  // The length is checked before the fixed positions are read, so the indexes up to 37 lie inside
  // the text.
  if (!text || std::wcslen(text) != kBracedLength || text[0] != L'{' || text[37] != L'}' || text[9] != L'-' ||
      text[14] != L'-' || text[19] != L'-' || text[24] != L'-')
    return E_FAIL;
  // Parsed into a local and copied out at the end, so a bad digit leaves the caller with GUID_NULL
  // and not half a value.
  GUID g{};
  std::uint32_t v = 0;
  if (!ReadHex(text, 1, 8, v)) return E_FAIL;
  g.Data1 = v;
  if (!ReadHex(text, 10, 4, v)) return E_FAIL;
  g.Data2 = static_cast<std::uint16_t>(v);
  if (!ReadHex(text, 15, 4, v)) return E_FAIL;
  g.Data3 = static_cast<std::uint16_t>(v);
  // Where each byte's two digits start; the step from 22 to 25 skips the dash at 24.
  static constexpr int kBytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, kBytePos[i], 2, v)) return E_FAIL;
    g.Data4[i] = static_cast<std::uint8_t>(v);
  }
  *guid = g;
  return S_OK;
}

namespace platform {

std::string GuidToPlainText(const GUID& guid) {
  if (IsNullGUID(guid)) return std::string();
  // The braced form's digits and dashes are ASCII, so each unit is one byte.
  wchar_t braced[39];
  StringFromGUID2(guid, braced, 39);
  return std::string(braced + 1, braced + 37);
}

}  // namespace platform
