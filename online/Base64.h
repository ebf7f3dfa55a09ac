#pragma once
// Base64 (RFC 4648) of narrow text, for the query of the fortune page.
#include <string>

// The alphabet object: the standard alphabet and the pad character. Owned by the server client.
class Base64Alphabet {
 public:
  Base64Alphabet();
  const char* Alphabet() const { return m_pAlphabet; }
  char Pad() const { return '='; }

 private:
  const char* m_pAlphabet;
};

// The Base64 of every byte of input (zero bytes included), without line breaks; also stored in out.
std::string Base64Encode(std::string input, std::string& out, const Base64Alphabet& alphabet);
