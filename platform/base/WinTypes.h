/*
 * Lets code written for the Windows API compile against plain C++ types. Counts, colours and
 * status codes become fixed-width integers, most handles become pointers to structs without a
 * body, and small constexpr functions pack and unpack words, bytes and colours. TCHAR and _T
 * follow UNICODE together, so literals and buffers agree in width.
 */
#pragma once
// Scalar types, handles and small structures of the Windows API that the system's code is written
// against. Sizes follow the Windows ABI where callers rely on them (DWORD and LONG are 32 bits).
#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HRESULT = std::int32_t;
using COLORREF = DWORD;
using ATOM = WORD;

using CHAR = char;
using WCHAR = wchar_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;

#ifdef UNICODE
using TCHAR = wchar_t;
#define _T(x) L##x
#else
using TCHAR = char;
#define _T(x) x
#endif
using LPTSTR = TCHAR*;
using LPCTSTR = const TCHAR*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr int MAX_PATH = 260;

// Handles are distinct opaque pointer types, so a window cannot be passed where a DC is expected.
#define ALMANAC_DECLARE_HANDLE(name) \
  struct name##__;                   \
  using name = name##__*
// Expands to struct HWND__ and HWND = HWND__*. With no body for the struct, a handle can be stored
// and compared but not dereferenced.
ALMANAC_DECLARE_HANDLE(HWND);
ALMANAC_DECLARE_HANDLE(HINSTANCE);
ALMANAC_DECLARE_HANDLE(HDC);
ALMANAC_DECLARE_HANDLE(HBITMAP);
ALMANAC_DECLARE_HANDLE(HBRUSH);
ALMANAC_DECLARE_HANDLE(HPEN);
ALMANAC_DECLARE_HANDLE(HFONT);
ALMANAC_DECLARE_HANDLE(HRGN);
ALMANAC_DECLARE_HANDLE(HICON);
ALMANAC_DECLARE_HANDLE(HCURSOR);
ALMANAC_DECLARE_HANDLE(HMENU);
ALMANAC_DECLARE_HANDLE(HKEY);
ALMANAC_DECLARE_HANDLE(HHOOK);
ALMANAC_DECLARE_HANDLE(HMONITOR);
ALMANAC_DECLARE_HANDLE(HGLOBAL);
#undef ALMANAC_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;
using HANDLE = void*;
// Distinct from null, so a check for one does not catch the other.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

// Red sits in the lowest byte: RGB(0x12, 0x34, 0x56) is 0x00563412. Each byte is widened before
// its shift, which keeps the arithmetic unsigned.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// The result is unsigned: a packed coordinate of -1 reads as 65535 until it is cast to SHORT.
constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(std::uintptr_t v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(std::uintptr_t v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// MAKELONG(0x5678, 0x1234) is 0x12345678, which LOWORD and HIWORD take apart again.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
// Passes through an unsigned DWORD, so with a 64-bit LPARAM a high word of 0x8000 gives 0x80000000
// without sign extension.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
// The sign alone decides: S_FALSE (1) counts as success, while E_FAIL is negative once cast to 32
// signed bits.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
