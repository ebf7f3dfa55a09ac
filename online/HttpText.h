#pragma once
// Text helpers of the HTTP connector: replacing inside wide text and the conversions between the
// ANSI code page (GBK), UTF-8 and wide text. A null text converts as the empty text; a character
// that the target cannot hold becomes "?".
#include <memory>
#include <string_view>

#include "platform/base/CString.h"

// Replaces every occurrence of needle in text, searching on after each inserted replacement, so
// inserted text is never searched again. Does nothing when text or needle is empty.
void ReplaceAllW(CStringW& text, std::wstring_view needle, std::wstring_view replacement);

void AcpToWide(LPCSTR text, CStringW& out);
CStringW AcpToWide(LPCSTR text);
void WideToAcp(LPCWSTR text, CStringA& out);
CStringA WideToAcp(LPCWSTR text);
// UTF-8 to the ANSI code page, through wide text.
CStringA Utf8ToAcp(LPCSTR text);
CStringW HttpUtf8ToWide(LPCSTR text);
CStringA HttpWideToUtf8(LPCWSTR text);

// A new zero-terminated copy of text in the ANSI code page.
std::unique_ptr<char[]> WideToAcpAlloc(LPCWSTR text);
