/*
 * Wraps one std::basic_string, s_, in a template over the character type, so that the narrow and
 * the wide class share their code and differ only in a few if constexpr branches. Text of the
 * other width enters through AssignOther and printf-style calls go through VFormat; both hand over
 * to functions of the platform namespace. Positions and lengths cross the interface as int: Clamp
 * brings an incoming one into the string's range for searching, slicing and inserting, and Pos
 * turns npos into -1.
 */
#pragma once
// CStringW / CStringA: the MFC string classes over std::basic_string, with the members the system
// uses. Converting between the two goes through the ANSI code page (GBK), as MFC does.
// Format follows the Windows printf dialect: in a wide format %s and %c take wide arguments and
// %S / %C narrow ones; in a narrow format %S takes a wide string.
#include <algorithm>
#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/CodePage.h"
#include "platform/base/StringResources.h"
#include "platform/base/WinTypes.h"

namespace platform {
// printf into a string with the Windows format dialect described above.
std::string VFormatNarrow(const char* format, va_list args);
std::wstring VFormatWide(const wchar_t* format, va_list args);
int CompareNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::wstring_view a, std::wstring_view b);
}  // namespace platform

template <typename C>
class CStringT {
 public:
  using XCHAR = C;
  using YCHAR = std::conditional_t<std::is_same_v<C, char>, wchar_t, char>;
  using String = std::basic_string<C>;

  CStringT() = default;
  // A null pointer gives an empty string; std::basic_string itself must not be built from null.
  CStringT(const C* s) : s_(s ? s : EmptyLiteral()) {}
  // The characters are taken by count, so s needs no terminator and zeros within the range are
  // kept. A negative length counts as 0.
  CStringT(const C* s, int length) : s_(s ? String(s, static_cast<std::size_t>(std::max(length, 0))) : String()) {}
  CStringT(C ch, int repeat = 1) : s_(static_cast<std::size_t>(std::max(repeat, 0)), ch) {}
  CStringT(const String& s) : s_(s) {}
  CStringT(String&& s) : s_(std::move(s)) {}
  CStringT(std::basic_string_view<C> s) : s_(s) {}
  // Construction from the other character width converts through the ANSI code page.
  CStringT(const YCHAR* s) { AssignOther(s ? std::basic_string_view<YCHAR>(s) : std::basic_string_view<YCHAR>()); }
  CStringT(const CStringT<YCHAR>& other) { AssignOther(other.str()); }

  CStringT& operator=(const C* s) {
    s_ = s ? s : EmptyLiteral();
    return *this;
  }
  CStringT& operator=(const YCHAR* s) {
    AssignOther(s ? std::basic_string_view<YCHAR>(s) : std::basic_string_view<YCHAR>());
    return *this;
  }
  CStringT& operator=(C ch) {
    s_.assign(1, ch);
    return *this;
  }
  CStringT& operator=(const String& s) {
    s_ = s;
    return *this;
  }

  const String& str() const { return s_; }
  String& str() { return s_; }
  // The pointer belongs to s_ and holds only until the string is next changed or destroyed.
  operator const C*() const { return s_.c_str(); }
  const C* GetString() const { return s_.c_str(); }

  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  // at() checks the range: a negative i turns into a huge size_t and throws std::out_of_range, as
  // does an i equal to the length.
  C GetAt(int i) const { return s_.at(static_cast<std::size_t>(i)); }
  void SetAt(int i, C ch) { s_.at(static_cast<std::size_t>(i)) = ch; }
  C operator[](int i) const { return GetAt(i); }

  // GetBuffer hands out a writable buffer of at least minLength characters; ReleaseBuffer(-1) takes
  // the length up to the first zero.
  C* GetBuffer(int minLength = 0) {
    // Growing makes the added zeros part of the string, so GetLength reports at least minLength
    // until ReleaseBuffer cuts the text back. A smaller request does not shrink it.
    if (minLength > GetLength()) s_.resize(static_cast<std::size_t>(minLength));
    // The length is the same after this pair, but push_back may reallocate, so data() is read only
    // afterwards.
    s_.push_back(C(0));
    s_.pop_back();
    return s_.data();
  }
  // Unlike GetBuffer this sets the length exactly: a longer text is cut, a shorter one is filled
  // up with zeros.
  C* GetBufferSetLength(int length) {
    s_.resize(static_cast<std::size_t>(std::max(length, 0)));
    return s_.data();
  }
  void ReleaseBuffer(int newLength = -1) {
    if (newLength < 0) {
      // After GetBuffer(8) on an empty string and writing "abc", the first zero is at 3 and the
      // length becomes 3. With no zero inside, the length stays as it is.
      const std::size_t end = s_.find(C(0));
      if (end != String::npos) s_.resize(end);
    } else {
      // The min keeps a newLength beyond the current size from growing the string.
      s_.resize(std::min(static_cast<std::size_t>(newLength), s_.size()));
    }
  }

  CStringT& operator+=(const CStringT& o) {
    s_ += o.s_;
    return *this;
  }
  CStringT& operator+=(const C* o) {
    if (o) s_ += o;
    return *this;
  }
  CStringT& operator+=(C ch) {
    s_ += ch;
    return *this;
  }
  void Append(const C* o) { *this += o; }
  void Append(const C* o, int n) {
    if (o && n > 0) s_.append(o, static_cast<std::size_t>(n));
  }
  void AppendChar(C ch) { s_ += ch; }

  // The string resource id (narrow text through the ANSI code page); FALSE, text unchanged, when
  // there is none.
  BOOL LoadString(UINT id) {
    const auto text = platform::FindStringResource(id);
    if (!text) return FALSE;
    // The resource text is wide, so only the narrow class has to convert it.
    if constexpr (std::is_same_v<C, wchar_t>)
      s_ = *text;
    else
      s_ = platform::FromWide(*text, CP_ACP);
    return TRUE;
  }

  friend CStringT operator+(const CStringT& a, const CStringT& b) { return CStringT(a.s_ + b.s_); }
  friend CStringT operator+(const CStringT& a, const C* b) { return CStringT(a.s_ + (b ? b : EmptyLiteral())); }
  friend CStringT operator+(const C* a, const CStringT& b) { return CStringT((a ? a : EmptyLiteral()) + b.s_); }
  friend CStringT operator+(const CStringT& a, C b) { return CStringT(a.s_ + b); }
  friend CStringT operator+(C a, const CStringT& b) { return CStringT(String(1, a) + b.s_); }

  friend bool operator==(const CStringT& a, const CStringT& b) { return a.s_ == b.s_; }
  // A null pointer compares equal to an empty string.
  friend bool operator==(const CStringT& a, const C* b) { return a.s_ == (b ? b : EmptyLiteral()); }
  friend bool operator!=(const CStringT& a, const CStringT& b) { return a.s_ != b.s_; }
  friend bool operator!=(const CStringT& a, const C* b) { return !(a == b); }
  friend bool operator<(const CStringT& a, const CStringT& b) { return a.s_ < b.s_; }

  int Compare(const C* o) const { return s_.compare(o ? o : EmptyLiteral()); }
  int CompareNoCase(const C* o) const { return platform::CompareNoCase(std::basic_string_view<C>(s_), std::basic_string_view<C>(o ? o : EmptyLiteral())); }

  // Position of the first occurrence at or after start, or -1.
  int Find(const C* sub, int start = 0) const { return Pos(s_.find(sub, Clamp(start))); }
  // A negative start searches from 0. A start past the end is clamped to the length, where nothing
  // can match, so the result is -1.
  int Find(C ch, int start = 0) const { return Pos(s_.find(ch, Clamp(start))); }
  int ReverseFind(C ch) const { return Pos(s_.rfind(ch)); }
  int FindOneOf(const C* set) const { return Pos(s_.find_first_of(set)); }

  CStringT Left(int n) const { return CStringT(s_.substr(0, Clamp(n))); }
  CStringT Right(int n) const {
    // Clamping first keeps the subtraction below from wrapping: Right(10) of a text of 4 gives k =
    // 4 and starts at 0; a negative n gives k = 0 and an empty result.
    const std::size_t k = Clamp(n);
    return CStringT(s_.substr(s_.size() - k));
  }
  CStringT Mid(int first) const { return CStringT(s_.substr(Clamp(first))); }
  // Clamp keeps first from passing the end, where substr would throw, and substr itself limits
  // count: Mid(3, 10) of "abcde" is "de".
  CStringT Mid(int first, int count) const { return CStringT(s_.substr(Clamp(first), static_cast<std::size_t>(std::max(count, 0)))); }

  // Replaces every occurrence; returns how many were replaced. An empty needle replaces nothing.
  int Replace(const C* oldText, const C* newText) {
    // Both arguments are copied before s_ changes, so they may point into this string's own
    // buffer.
    const String from = oldText ? oldText : EmptyLiteral();
    const String to = newText ? newText : EmptyLiteral();
    if (from.empty()) return 0;
    int count = 0;
    // The search goes on behind the inserted text, so a replacement that contains the needle is
    // not matched again. Replacing "a" by "aa" in "aba" hits p = 0, goes on from 2, hits p = 3 and
    // ends with "aabaa" and a count of 2.
    for (std::size_t p = s_.find(from); p != String::npos; p = s_.find(from, p + to.size())) {
      s_.replace(p, from.size(), to);
      ++count;
    }
    return count;
  }
  int Replace(C oldCh, C newCh) {
    int count = 0;
    for (C& c : s_)
      if (c == oldCh) c = newCh, ++count;
    return count;
  }
  int Remove(C ch) {
    const auto before = s_.size();
    // std::remove moves the kept characters to the front and returns their new end; erase then
    // cuts off what is left behind it.
    s_.erase(std::remove(s_.begin(), s_.end(), ch), s_.end());
    return static_cast<int>(before - s_.size());
  }
  int Insert(int index, const C* text) {
    // An index out of range inserts at the nearer end instead of failing.
    s_.insert(Clamp(index), text ? text : EmptyLiteral());
    return GetLength();
  }
  int Insert(int index, C ch) {
    s_.insert(Clamp(index), 1, ch);
    return GetLength();
  }
  int Delete(int index, int count = 1) {
    // A bad index or count changes nothing; a count that runs past the end is cut there by erase.
    if (index >= 0 && count > 0 && static_cast<std::size_t>(index) < s_.size()) s_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    return GetLength();
  }

  CStringT& TrimLeft() { return TrimLeft(Whitespace()); }
  CStringT& TrimRight() { return TrimRight(Whitespace()); }
  CStringT& Trim() { return TrimRight().TrimLeft(); }
  CStringT& TrimLeft(const C* set) {
    // When every character is in set the search gives npos, which min turns into the length, so
    // the whole text goes.
    s_.erase(0, std::min(s_.find_first_not_of(set), s_.size()));
    return *this;
  }
  CStringT& TrimRight(const C* set) {
    const std::size_t last = s_.find_last_not_of(set);
    // For "ab" and two spaces last is 1, and the text is cut from 2. A text made only of set
    // characters is cut from 0.
    s_.erase(last == String::npos ? 0 : last + 1);
    return *this;
  }
  CStringT& TrimLeft(C ch) {
    // Makes a zero-terminated set for the pointer overload. A zero ch gives an empty set, which
    // trims nothing.
    const C set[2] = {ch, C(0)};
    return TrimLeft(set);
  }
  CStringT& TrimRight(C ch) {
    const C set[2] = {ch, C(0)};
    return TrimRight(set);
  }
  CStringT& Trim(C ch) { return TrimRight(ch).TrimLeft(ch); }
  CStringT& Trim(const C* set) { return TrimRight(set).TrimLeft(set); }

  // ASCII case mapping only, so GBK trail bytes are never changed.
  CStringT& MakeUpper() {
    for (C& c : s_)
      if (c >= C('a') && c <= C('z')) c = static_cast<C>(c - C('a') + C('A'));
    return *this;
  }
  CStringT& MakeLower() {
    for (C& c : s_)
      if (c >= C('A') && c <= C('Z')) c = static_cast<C>(c - C('A') + C('a'));
    return *this;
  }

  // The next token after start, delimited by any character of set; start becomes -1 at the end.
  CStringT Tokenize(const C* set, int& start) const {
    if (start < 0) return CStringT();
    // Skipping leading delimiters means that a run of them yields no empty tokens.
    std::size_t from = s_.find_first_not_of(set, static_cast<std::size_t>(start));
    if (from == String::npos) {
      start = -1;
      return CStringT();
    }
    std::size_t to = s_.find_first_of(set, from);
    if (to == String::npos) to = s_.size();
    // start moves one past the delimiter. For "a,b" the first call returns "a" with start 2 and
    // the second "b" with start 4, one past the length; the third finds nothing and sets -1. So
    // the last token comes back with a start that is not yet -1.
    start = static_cast<int>(std::min(to + 1, s_.size() + 1));
    return CStringT(s_.substr(from, to - from));
  }

  void Format(const C* format, ...) {
    va_list args;
    va_start(args, format);
    // The result is complete before s_ is assigned, so this string's own text may be among the
    // arguments.
    s_ = VFormat(format, args);
    va_end(args);
  }
  void AppendFormat(const C* format, ...) {
    va_list args;
    va_start(args, format);
    s_ += VFormat(format, args);
    va_end(args);
  }
  void FormatV(const C* format, va_list args) { s_ = VFormat(format, args); }

 private:
  static const C* EmptyLiteral() {
    // A literal such as "" would fit only one of the two widths.
    static const C empty[1] = {C(0)};
    return empty;
  }
  static const C* Whitespace() {
    static const C ws[] = {C(' '), C('\t'), C('\r'), C('\n'), C('\v'), C('\f'), C(0)};
    return ws;
  }
  static String VFormat(const C* format, va_list args) {
    if constexpr (std::is_same_v<C, char>)
      return platform::VFormatNarrow(format, args);
    else
      return platform::VFormatWide(format, args);
  }
  // YCHAR is the opposite width of C, so wide input is encoded for a narrow string and narrow
  // input is decoded for a wide one. The old content is replaced.
  void AssignOther(std::basic_string_view<YCHAR> other) {
    if constexpr (std::is_same_v<C, char>)
      s_ = platform::FromWide(other, CP_ACP);
    else
      s_ = platform::ToWide(other, CP_ACP);
  }
  // In a string of 5, -2 gives 0, 3 gives 3 and 9 gives 5. The max must come before the cast, or
  // -2 would become a huge size_t and end up as 5.
  std::size_t Clamp(int n) const { return std::min(static_cast<std::size_t>(std::max(n, 0)), s_.size()); }
  static int Pos(std::size_t p) { return p == String::npos ? -1 : static_cast<int>(p); }

  // Its size, not the first zero, is the length, so zeros inside the text count.
  String s_;
};

using CStringW = CStringT<wchar_t>;
using CStringA = CStringT<char>;
#ifdef UNICODE
using CString = CStringW;
#else
using CString = CStringA;
#endif
