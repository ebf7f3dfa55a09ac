/*
 * Walks the pattern once, with one position in the text that only moves forward, so numbers are
 * stored as they are found.
 */
#include "online/ScanFields.h"

#include <climits>

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }

}  // namespace

int ScanDecimalFields(std::string_view text, std::string_view pattern, int* out) {
  std::size_t at = 0;
  int count = 0;
  for (char p : pattern) {
    if (p == 'd') {
      while (at < text.size() && IsBlank(text[at])) ++at;
      bool negative = false;
      if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
      // A sign with no digit after it ends the scan; numbers already stored stay valid.
      if (at >= text.size() || text[at] < '0' || text[at] > '9') return count;
      long long value = 0;
      for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Further digits are skipped, not added, once value passes INT_MAX, so it stays below 22
        // thousand million: 99999999999 ends as INT_MAX.
        if (value <= INT_MAX) value = value * 10 + (text[at] - '0');
      }
      if (negative) value = -value;
      out[count++] = static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
    } else if (IsBlank(p)) {
      while (at < text.size() && IsBlank(text[at])) ++at;
    } else {
      if (at >= text.size() || text[at] != p) return count;
      ++at;
    }
  }
  return count;
}
