#pragma once
// Perl-compatible regular expressions over wide text (one code point per wchar_t), on PCRE2.
// Patterns compile with no options: case-sensitive, "^" and "$" at the ends of the text.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Regex {
 public:
  // A pattern that does not compile gives an object for which IsValid() is false and that matches
  // nothing; Error() then says why.
  explicit Regex(std::wstring_view pattern);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  bool IsValid() const { return code_ != nullptr; }
  const std::wstring& Error() const { return error_; }

  // True when the pattern matches somewhere in the text.
  bool Search(std::wstring_view text) const;

 private:
  struct Code;
  std::unique_ptr<Code> code_;
  std::wstring error_;
};

// Compiles the pattern and searches the text once; false for a pattern that does not compile.
bool RegexSearch(std::wstring_view text, std::wstring_view pattern);

}  // namespace platform
