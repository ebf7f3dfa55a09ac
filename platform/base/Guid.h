#pragma once
// GUID creation and the registry-style text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", standing in
// for the COM functions of the same names.
#include <string>

#include "platform/base/WinTypes.h"

using LPOLESTR = wchar_t*;
using LPCOLESTR = const wchar_t*;

// The null GUID: all sixteen bytes zero.
inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

bool IsEqualGUID(const GUID& a, const GUID& b);
inline bool operator==(const GUID& a, const GUID& b) { return IsEqualGUID(a, b); }
// True for the null GUID.
bool IsNullGUID(const GUID& guid);

// Fills *guid with a new random (version 4, RFC 4122 variant) GUID. S_OK, or E_FAIL when guid is null
// or the system has no randomness to give.
HRESULT CoCreateGuid(GUID* guid);

// Writes "{...}" in upper-case hexadecimal with its terminator (39 units). Returns 39, or 0 when the
// buffer is null or shorter than 39 units (nothing is written then).
int StringFromGUID2(const GUID& guid, LPOLESTR buffer, int size);

// Reads the braced form written by StringFromGUID2 (hex digits of either case). S_OK, or E_FAIL for
// any other text, in which case *guid becomes the null GUID.
HRESULT CLSIDFromString(LPCOLESTR text, GUID* guid);

namespace platform {
// The 36-character form without braces ("XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", upper case), or the
// empty text for the null GUID: how records and the people list carry a GUID.
std::string GuidToPlainText(const GUID& guid);
}  // namespace platform
