#include "online/Base64.h"

Base64Alphabet::Base64Alphabet() : m_pAlphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/") {}

std::string Base64Encode(std::string input, std::string& out, const Base64Alphabet& alphabet) {
  const char* a = alphabet.Alphabet();
  out.clear();
  out.reserve((input.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= input.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(input[i]) << 16) | (static_cast<unsigned char>(input[i + 1]) << 8) |
                       static_cast<unsigned char>(input[i + 2]);
    out += a[v >> 18];
    out += a[(v >> 12) & 63];
    out += a[(v >> 6) & 63];
    out += a[v & 63];
  }
  const std::size_t rest = input.size() - i;
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(input[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(input[i + 1]) << 8;
    out += a[v >> 18];
    out += a[(v >> 12) & 63];
    out += rest == 2 ? a[(v >> 6) & 63] : alphabet.Pad();
    out += alphabet.Pad();
  }
  return out;
}
