#pragma once
// Turning the escapes of a server reply into characters.
#include <string>
#include <string_view>

// 0..9 for the digits, 10..15 for A..F and a..f, 0 for any other character.
int HexDigitValue(wchar_t ch);

// The reply with its escapes turned into characters: \/ is /, \\ one backslash, \b \f \n \r \t \v
// the control characters, \uXXXX the UTF-16 unit of four hex digits (a surrogate pair written as
// two escapes becomes its one character; a lone surrogate becomes U+FFFD), \xXX the unit of two hex
// digits; a backslash before a double quote stays with it. A malformed escape gives the empty text
// instead of a text with a wrong character spliced in: a backslash before any other character, a
// \u or \x whose digits are not all hex digits or give 0 (a zero character would cut the text), an
// escape cut off by the end of the reply.
std::wstring UnescapeUnicode(std::wstring_view reply);
