#pragma once
// Reading dates from the texts of server replies ("2012-3-5 14:20:33", "2013-2-14").
#include <string_view>

// Reads decimal numbers from text as pattern says, in the manner of sscanf: each 'd' of pattern is
// a number (blanks before it skipped, one sign allowed, held at the int range), a blank matches any
// run of blanks, and any other character matches itself. Stops at the first mismatch. Returns the
// count of numbers read, stored in order in out (which holds at least as many as pattern names).
int ScanDecimalFields(std::string_view text, std::string_view pattern, int* out);
