#include "platform/base/CString.h"

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <type_traits>

namespace {

// A printf of the Windows dialect, written out so that string arguments of either width are
// converted through the ANSI code page (the C library would need a matching locale for that).
// Numbers go through snprintf one conversion at a time.
template <typename C>
class Formatter {
 public:
  using String = std::basic_string<C>;

  static String Run(const C* format, va_list args) {
    String out;
    if (format == nullptr) return out;
    va_list ap;
    // Reading from a copy leaves the caller's args where it was; the copy needs its own va_end.
    va_copy(ap, args);
    for (const C* p = format; *p;) {
      if (*p != C('%')) {
        out.push_back(*p++);
        continue;
      }
      ++p;
      if (*p == C('%')) {
        out.push_back(*p++);
        continue;
      }
      // Rebuilt in char for snprintf, whatever C is. Length marks are left out here and the
      // integer branch adds its own, so "%08I64x" becomes "%08llx".
      std::string spec = "%";
      bool leftAlign = false;
      int width = -1;
      int precision = -1;
      while (*p == C('-') || *p == C('+') || *p == C(' ') || *p == C('#') || *p == C('0')) {
        leftAlign = leftAlign || *p == C('-');
        spec.push_back(static_cast<char>(*p++));
      }
      if (*p == C('*')) {
        width = va_arg(ap, int);
        ++p;
        if (width < 0) {
          leftAlign = true;
          spec.push_back('-');
          width = -width;
        }
        spec += std::to_string(width);
      } else {
        while (*p >= C('0') && *p <= C('9')) {
          width = (width < 0 ? 0 : width) * 10 + static_cast<int>(*p - C('0'));
          spec.push_back(static_cast<char>(*p++));
        }
      }
      if (*p == C('.')) {
        ++p;
        spec.push_back('.');
        precision = 0;
        if (*p == C('*')) {
          precision = va_arg(ap, int);
          ++p;
          // A negative * precision counts as none given, so the dot already in spec is taken back.
          if (precision < 0) {
            precision = -1;
            spec.pop_back();
          } else {
            spec += std::to_string(precision);
          }
        } else {
          while (*p >= C('0') && *p <= C('9')) {
            precision = precision * 10 + static_cast<int>(*p - C('0'));
            spec.push_back(static_cast<char>(*p++));
          }
        }
      }
      // Length: h, hh, l, ll, L, z, j, t, and the Windows I, I32, I64 and w.
      int longs = 0;
      int shorts = 0;
      bool sizeT = false;
      bool wideMark = false;
      bool longDouble = false;
      for (;;) {
        if (*p == C('h')) {
          ++shorts, ++p;
        } else if (*p == C('l')) {
          ++longs, ++p;
        } else if (*p == C('w')) {
          wideMark = true, ++p;
        } else if (*p == C('L')) {
          longDouble = true, ++p;
        } else if (*p == C('z') || *p == C('j') || *p == C('t')) {
          sizeT = true, ++p;
        } else if (*p == C('q')) {
          longs = 2, ++p;
        } else if (*p == C('I')) {
          if (p[1] == C('6') && p[2] == C('4')) {
            longs = 2, p += 3;
          } else if (p[1] == C('3') && p[2] == C('2')) {
            p += 3;
          } else {
            sizeT = true, ++p;
          }
        } else {
          break;
        }
      }
      // A format ending inside a conversion loses the unfinished part: "50%" gives "50".
      if (!*p) break;
      const C conv = *p++;
      switch (static_cast<char>(conv)) {
        case 's':
        case 'S':
        case 'c':
        case 'C': {
          const bool upper = conv == C('S') || conv == C('C');
          // Lower case means text of type C, upper case the other type. In a wide format %s reads
          // wchar_t, while %S and %hs read char; l or w is tested last and so wins over h.
          bool argWide = std::is_same_v<C, wchar_t> ? !upper : upper;
          if (shorts > 0) argWide = false;
          if (longs > 0 || wideMark) argWide = true;
          String text;
          if (conv == C('s') || conv == C('S')) {
            if (argWide) {
              const wchar_t* w = va_arg(ap, const wchar_t*);
              text = Convert(std::wstring_view(w ? w : L"(null)"));
            } else {
              const char* n = va_arg(ap, const char*);
              text = Convert(std::string_view(n ? n : "(null)"));
            }
            // The cut comes after conversion, so precision counts units of the output, not of the
            // argument.
            if (precision >= 0 && text.size() > static_cast<std::size_t>(precision)) text.resize(static_cast<std::size_t>(precision));
          } else {
            const int ch = va_arg(ap, int);
            if (argWide)
              text = Convert(std::wstring_view(std::wstring(1, static_cast<wchar_t>(ch))));
            else
              text = Convert(std::string_view(std::string(1, static_cast<char>(ch))));
          }
          Pad(out, text, width, leftAlign);
          break;
        }
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
          const bool isSigned = conv == C('d') || conv == C('i');
          char buffer[128];
          spec += "ll";
          spec.push_back(static_cast<char>(conv));
          if (isSigned) {
            long long v = longs >= 2 ? va_arg(ap, long long) : longs == 1 || sizeT ? va_arg(ap, long) : va_arg(ap, int);
            // Short and char arguments arrive promoted to int and are cut back here: %hd with
            // 65537 prints 1, %hhd with 200 prints -56.
            if (longs == 0 && !sizeT) v = shorts == 1 ? static_cast<short>(v) : shorts >= 2 ? static_cast<signed char>(v) : v;
            std::snprintf(buffer, sizeof buffer, spec.c_str(), v);
          } else {
            unsigned long long v = longs >= 2 ? va_arg(ap, unsigned long long)
                                   : longs == 1 || sizeT ? va_arg(ap, unsigned long)
                                                         : va_arg(ap, unsigned int);
            if (longs == 0 && !sizeT) v = shorts == 1 ? static_cast<unsigned short>(v) : shorts >= 2 ? static_cast<unsigned char>(v) : v;
            std::snprintf(buffer, sizeof buffer, spec.c_str(), v);
          }
          AppendAscii(out, buffer);
          break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
          spec.push_back(static_cast<char>(conv));
          // A long double must be taken from ap as one; it is then narrowed because spec carries
          // no L.
          const double v = longDouble ? static_cast<double>(va_arg(ap, long double)) : va_arg(ap, double);
          // The first call only measures, as %f of 1e300 needs over 300 characters. A negative
          // result counts as 0 and adds nothing.
          const int n = std::snprintf(nullptr, 0, spec.c_str(), v);
          std::string buffer(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
          std::snprintf(buffer.data(), buffer.size(), spec.c_str(), v);
          buffer.resize(static_cast<std::size_t>(std::max(n, 0)));
          AppendAscii(out, buffer.c_str());
          break;
        }
        case 'p': {
          char buffer[64];
          spec.push_back('p');
          std::snprintf(buffer, sizeof buffer, spec.c_str(), va_arg(ap, void*));
          AppendAscii(out, buffer);
          break;
        }
        case 'n':
          // Writing through an argument pointer is never honoured.
          (void)va_arg(ap, void*);
          // The argument is consumed all the same, so later conversions still get their own.
          break;
        default:
          // An unknown letter is written without its percent sign and takes no argument.
          out.push_back(conv);
          break;
      }
    }
    va_end(ap);
    return out;
  }

 private:
  static String Convert(std::string_view narrow) {
    if constexpr (std::is_same_v<C, char>)
      return String(narrow);
    else
      return platform::ToWide(narrow, CP_ACP);
  }
  static String Convert(std::wstring_view wide) {
    if constexpr (std::is_same_v<C, char>)
      return platform::FromWide(wide, CP_ACP);
    else
      return String(wide);
  }
  static void AppendAscii(String& out, const char* text) {
    for (; *text; ++text) out.push_back(static_cast<C>(static_cast<unsigned char>(*text)));
  }
  static void Pad(String& out, const String& text, int width, bool leftAlign) {
    // Width is a minimum: 5 with "abc" adds two spaces, and longer text stays whole. Testing width
    // > 0 first keeps the -1 for "no width" from turning into a huge unsigned value.
    const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > text.size() ? static_cast<std::size_t>(width) - text.size() : 0;
    if (!leftAlign) out.append(pad, C(' '));
    out += text;
    if (leftAlign) out.append(pad, C(' '));
  }
};

}  // namespace

namespace platform {

std::string VFormatNarrow(const char* format, va_list args) { return Formatter<char>::Run(format, args); }

std::wstring VFormatWide(const wchar_t* format, va_list args) { return Formatter<wchar_t>::Run(format, args); }

// Folds only A to Z; other bytes compare by unsigned value, so those above 127 sort after ASCII.
// When one string begins the other, the shorter sorts first: "AB" against "abc" gives -1.
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareNoCase(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // towlower follows the current C locale, so folding beyond ASCII can vary with it.
    const auto x = std::towlower(static_cast<wint_t>(a[i]));
    const auto y = std::towlower(static_cast<wint_t>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace platform
