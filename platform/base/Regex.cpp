#define PCRE2_CODE_UNIT_WIDTH 32
#include "platform/base/Regex.h"

#include <pcre2.h>

static_assert(sizeof(wchar_t) == sizeof(PCRE2_UCHAR32), "wide text is one 32-bit unit per code point");

namespace platform {

struct Regex::Code {
  pcre2_code* code = nullptr;
  ~Code() { pcre2_code_free(code); }
};

Regex::Regex(std::wstring_view pattern) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  // PCRE2 lets "$" match before a newline that ends the text; here it matches at the very end only,
  // so a text with a trailing line break fails an anchored pattern as any other trailing blank does.
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_DOLLAR_ENDONLY, &errorCode, &errorOffset, nullptr);
  if (!code) {
    PCRE2_UCHAR message[256];
    const int n = pcre2_get_error_message(errorCode, message, 256);
    if (n > 0) error_.assign(reinterpret_cast<const wchar_t*>(message), static_cast<std::size_t>(n));
    return;
  }
  code_ = std::make_unique<Code>();
  code_->code = code;
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::Search(std::wstring_view text) const {
  if (!code_) return false;
  pcre2_match_data* match = pcre2_match_data_create_from_pattern(code_->code, nullptr);
  if (!match) return false;
  // PCRE2 wants a non-null subject pointer even for an empty text.
  static const wchar_t kEmpty[1] = {0};
  const wchar_t* subject = text.empty() ? kEmpty : text.data();
  const int rc =
      pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(subject), text.size(), 0, 0, match, nullptr);
  pcre2_match_data_free(match);
  return rc >= 0;
}

bool RegexSearch(std::wstring_view text, std::wstring_view pattern) { return Regex(pattern).Search(text); }

}  // namespace platform
