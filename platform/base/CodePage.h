#pragma once
// Conversions between wide text (one code point per wchar_t), UTF-8 and the ANSI code page (GBK),
// with the Win32 calling convention of MultiByteToWideChar / WideCharToMultiByte.
// Invalid input never aborts a conversion: an undecodable byte becomes U+FFFD (a GBK lead and
// trail byte pair that GBK leaves unassigned is one character and one U+FFFD), and a character
// that the target code page cannot hold becomes "?".
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;
constexpr UINT CP_GBK = 936;

// Converts srcLen bytes (-1: up to and including the terminator) of code page cp.
// With dstLen 0 returns the number of wide units needed; otherwise writes at most dstLen units and
// returns the number written (0 when the buffer is too small). Flags are accepted and ignored.
int MultiByteToWideChar(UINT cp, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen);

// The reverse direction; defaultChar and usedDefault are accepted, the replacement is always "?".
int WideCharToMultiByte(UINT cp, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                        LPCSTR defaultChar, BOOL* usedDefault);

namespace platform {

// Whole-string forms of the two conversions above.
std::wstring ToWide(std::string_view text, UINT cp);
std::string FromWide(std::wstring_view text, UINT cp);

inline std::wstring Utf8ToWide(std::string_view s) { return ToWide(s, CP_UTF8); }
inline std::wstring GbkToWide(std::string_view s) { return ToWide(s, CP_ACP); }
inline std::string WideToUtf8(std::wstring_view s) { return FromWide(s, CP_UTF8); }
inline std::string WideToGbk(std::wstring_view s) { return FromWide(s, CP_ACP); }
inline std::string GbkToUtf8(std::string_view s) { return WideToUtf8(GbkToWide(s)); }
inline std::string Utf8ToGbk(std::string_view s) { return WideToGbk(Utf8ToWide(s)); }

}  // namespace platform
