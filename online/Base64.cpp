/*
 * Encodes three bytes at a time into four alphabet characters, then pads the last one or two
 * bytes. The input is a copy, so out may be the caller's same string.
 */
#include "online/Base64.h"

Base64Alphabet::Base64Alphabet() : m_pAlphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/") {}

std::string Base64Encode(std::string input, std::string& out, const Base64Alphabet& alphabet) {
  const char* a = alphabet.Alphabet();
  const auto* in = reinterpret_cast<const unsigned char*>(input.data());
  const std::size_t size = input.size();
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.resize((size + 2) / 3 * 4);
  char* o = out.data();
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3, o += 4) {
    const unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
    o[0] = a[v >> 18];
    o[1] = a[(v >> 12) & 63];
    o[2] = a[(v >> 6) & 63];
    o[3] = a[v & 63];
  }
  const std::size_t rest = size - i;
  if (rest > 0) {
    // The single byte "M" (0x4D) gives indexes 19 and 16, hence "TQ==".
    const unsigned v = (in[i] << 16) | (rest == 2 ? in[i + 1] << 8 : 0);
    o[0] = a[v >> 18];
    o[1] = a[(v >> 12) & 63];
    o[2] = rest == 2 ? a[(v >> 6) & 63] : alphabet.Pad();
    o[3] = alphabet.Pad();
  }
  return out;
}
