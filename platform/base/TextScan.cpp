/*
 * Trims texts and reads numbers through one template per task, which the narrow and wide overloads
 * share.
 */
#include "platform/base/TextScan.h"

#include <climits>

namespace {

template <class C>
bool IsBlank(C c) {
  return c == C(' ') || (c >= C('\t') && c <= C('\r'));
}

// Only the view shrinks and nothing is copied, so the result is valid as long as the caller's
// text. A text of blanks alone gives an empty view.
template <class C>
std::basic_string_view<C> Trim(std::basic_string_view<C> text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

template <class C>
int Leading(std::basic_string_view<C> text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == C('+') || text[i] == C('-'))) negative = text[i++] == C('-');
  // Held one past INT_MAX, so that INT_MIN itself still reads exactly.
  constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
  long long value = 0;
  for (; i < text.size() && text[i] >= C('0') && text[i] <= C('9'); ++i) {
    value = value * 10 + (text[i] - C('0'));
    // Clamping after each digit keeps the next multiplication far inside long long: "99999999999"
    // stays at 2147483648 and ends as INT_MAX, while "-2147483648" gives INT_MIN.
    if (value > kLimit) value = kLimit;
  }
  if (negative) value = -value;
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

namespace platform {

std::string_view TrimBlanks(std::string_view text) { return Trim(text); }
std::wstring_view TrimBlanks(std::wstring_view text) { return Trim(text); }
int LeadingInt(std::string_view text) { return Leading(text); }
int LeadingInt(std::wstring_view text) { return Leading(text); }

}  // namespace platform
