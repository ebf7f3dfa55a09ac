#pragma once
// The two small text scans every area shares: blanks trimmed from both ends, and the decimal
// number at the start of a text, for narrow and wide text alike.
#include <string_view>

namespace platform {

// The text without the blanks (space, tab, CR, LF, vertical tab, form feed) at either end.
std::string_view TrimBlanks(std::string_view text);
std::wstring_view TrimBlanks(std::wstring_view text);

// The decimal number at the start of a text, as atoi reads it: leading blanks and one sign
// allowed, reading stops at the first other character, 0 when there is no digit. Values beyond
// the int range are held at its ends.
int LeadingInt(std::string_view text);
int LeadingInt(std::wstring_view text);

}  // namespace platform
