#pragma once
// The requests of the HTTP connector: splitting a URL, the binary POST of the account platform's
// packets, and the text requests of the account client and the weather feed. Each reports failure
// as false with the cause in the thread's last error (GetLastError), kept across the closing of
// its handles. An HTTP error status is no failure: it comes back with the reply. A connection that
// cannot be made is tried once more (nothing has reached the server then); nothing else is repeated.
#include <cstddef>
#include <string>

#include "online/WinHttpConnector.h"
#include "platform/base/CString.h"

// Size of the host and path buffers: at most 1023 characters and a zero.
constexpr int kUrlPartChars = 1024;

// Splits url into host, path with its query, and port (the URL's, or 80 / 443 by scheme). False
// with the cause in the last error when the URL cannot be parsed; a host or path longer than 1023
// characters is refused the same way (ERROR_WINHTTP_INVALID_URL), leaving both buffers empty.
bool CrackUrl(LPCWSTR url, WCHAR (&host)[kUrlPartChars], WCHAR (&path)[kUrlPartChars], WORD& port);

// Posts size bytes over HTTPS to port 443 (3000 ms time-outs) and reads the whole reply into
// reply, which holds replyCapacity bytes; replyCount is the number of bytes stored. A reply longer
// than replyCapacity fails the exchange (ERROR_INSUFFICIENT_BUFFER) without writing past it.
bool PostBinary(WinHttpConnector& connector, LPCWSTR path, LPCWSTR verb, const BYTE* data, DWORD size, int& status,
                BYTE* reply, DWORD replyCapacity, DWORD& replyCount);

// Sends body (may be null or empty) as UTF-8 with every "/" written "\/", to port 443 over TLS when
// secure, with connect, send and receive time-outs of timeoutMs (0: the platform's defaults).
// The reply is read as GBK, its escapes turned into characters (UnescapeUnicode), and stored in
// reply; an empty reply leaves reply as it was. A reply longer than kServerReplyLimit fails. A reply holding a zero byte fails the exchange
// (ERROR_WINHTTP_INVALID_SERVER_RESPONSE) rather than being cut there; status is still set.
bool SendRequestW(LPCWSTR body, int& status, WinHttpConnector& connector, LPCWSTR path, LPCWSTR verb, bool secure,
                  DWORD timeoutMs, CStringW& reply);

// As SendRequestW, with the reply's bytes (GBK) handed back as they came, neither converted nor
// unescaped, and a reply longer than replyLimit refused as it arrives (ERROR_NOT_ENOUGH_MEMORY).
bool SendRequestBytes(LPCWSTR body, int& status, WinHttpConnector& connector, LPCWSTR path, LPCWSTR verb,
                      bool secure, DWORD timeoutMs, std::size_t replyLimit, std::string& reply);

// As SendRequestW, with the reply read as UTF-8 and stored in the ANSI code page, not unescaped; a
// reply longer than replyLimit is refused as SendRequestBytes refuses it.
bool SendRequestA(LPCWSTR body, int& status, WinHttpConnector& connector, LPCWSTR path, LPCWSTR verb, bool secure,
                  DWORD timeoutMs, std::size_t replyLimit, CStringA& reply);
