#pragma once
// DES of the account login packets: PKCS #5 padding, the key text as both key and initial vector,
// and standard CBC chaining across the blocks of a message. Also the hex forms the packets use.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

// True when OpenSSL's DES routines are at hand. They are loaded by the first call of this or of
// the two functions below; when they cannot be had, the reason is said once on standard error and
// both functions return an empty result.
bool DesCbcUsable();

// The cipher bytes of plain (a multiple of 8, at least 8). The key block is the first 8 bytes of
// key, zero-filled when shorter; bytes past the eighth are not used.
std::vector<BYTE> DesCbcEncrypt(std::string_view plain, std::string_view key);

// The plain text of cipher, read up to its first zero byte, after its padding is checked and
// dropped. Empty when cipher is empty or not a multiple of 8 bytes, or when the padding is wrong
// (a last byte above 8, or last bytes that differ from it). A last byte of 0 drops nothing.
std::string DesCbcDecrypt(std::string_view key, std::span<const BYTE> cipher);

// Each byte as two uppercase hex digits, in order.
std::string BytesToHexUpper(std::span<const BYTE> bytes);

// Hex text to bytes, two characters at a time (a last single character alone); each piece gives
// the value of its leading hex digits, 0 when it starts with another character.
std::vector<BYTE> HexTextToBytes(std::string_view hex);
