#pragma once
// The WinHTTP client API, as far as the system uses it, over libcurl.
// A session holds the user agent and default time-outs; a connection names a host and a port; a
// request is opened on a connection, given headers and a body, sent, and its whole reply is then
// read piece by piece. Failures return FALSE (or null) and leave the cause in the thread's last
// error (GetLastError) as a WinHTTP or system error number.
//
// Differences a caller may notice: the exchange itself (connect, send, receive) runs inside
// WinHttpReceiveResponse, so network failures surface there; redirects are never followed (the
// redirect reply is handed back); cookies are never stored or sent; server certificates are always
// checked. Handles are checked: a closed or foreign handle fails with ERROR_INVALID_HANDLE. Besides
// the idle time-outs, an exchange ends (ERROR_WINHTTP_TIMEOUT) once it has lasted as long as its
// connect, send and receive time-outs together, however the peer paces its bytes.
#include "platform/base/WinTypes.h"
#include "platform/base/LastError.h"

using HINTERNET = void*;
using INTERNET_PORT = WORD;

// WinHTTP error numbers.
constexpr DWORD ERROR_WINHTTP_TIMEOUT = 12002;
constexpr DWORD ERROR_WINHTTP_INTERNAL_ERROR = 12004;
constexpr DWORD ERROR_WINHTTP_INVALID_URL = 12005;
constexpr DWORD ERROR_WINHTTP_UNRECOGNIZED_SCHEME = 12006;
constexpr DWORD ERROR_WINHTTP_NAME_NOT_RESOLVED = 12007;
constexpr DWORD ERROR_WINHTTP_INVALID_OPTION = 12009;
constexpr DWORD ERROR_WINHTTP_INCORRECT_HANDLE_TYPE = 12018;
constexpr DWORD ERROR_WINHTTP_INCORRECT_HANDLE_STATE = 12019;
constexpr DWORD ERROR_WINHTTP_CANNOT_CONNECT = 12029;
constexpr DWORD ERROR_WINHTTP_CONNECTION_ERROR = 12030;
constexpr DWORD ERROR_WINHTTP_HEADER_NOT_FOUND = 12150;
constexpr DWORD ERROR_WINHTTP_INVALID_SERVER_RESPONSE = 12152;
constexpr DWORD ERROR_WINHTTP_SECURE_FAILURE = 12175;

constexpr DWORD WINHTTP_ACCESS_TYPE_DEFAULT_PROXY = 0;
constexpr DWORD WINHTTP_ACCESS_TYPE_NO_PROXY = 1;
#define WINHTTP_NO_PROXY_NAME nullptr
#define WINHTTP_NO_PROXY_BYPASS nullptr
#define WINHTTP_NO_REFERER nullptr
#define WINHTTP_DEFAULT_ACCEPT_TYPES nullptr
#define WINHTTP_NO_ADDITIONAL_HEADERS nullptr
#define WINHTTP_NO_REQUEST_DATA nullptr
#define WINHTTP_HEADER_NAME_BY_INDEX nullptr
#define WINHTTP_NO_HEADER_INDEX nullptr

constexpr INTERNET_PORT INTERNET_DEFAULT_PORT = 0;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTP_PORT = 80;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTPS_PORT = 443;

constexpr int INTERNET_SCHEME_HTTP = 1;
constexpr int INTERNET_SCHEME_HTTPS = 2;

// WinHttpOpenRequest flags.
constexpr DWORD WINHTTP_FLAG_ESCAPE_DISABLE = 0x00000040;
constexpr DWORD WINHTTP_FLAG_ESCAPE_DISABLE_QUERY = 0x00000080;
constexpr DWORD WINHTTP_FLAG_SECURE = 0x00800000;

// WinHttpAddRequestHeaders modifiers.
constexpr DWORD WINHTTP_ADDREQ_FLAG_ADD_IF_NEW = 0x10000000;
constexpr DWORD WINHTTP_ADDREQ_FLAG_ADD = 0x20000000;
constexpr DWORD WINHTTP_ADDREQ_FLAG_REPLACE = 0x80000000;

// WinHttpSetOption options and values.
constexpr DWORD WINHTTP_OPTION_RESOLVE_TIMEOUT = 2;
constexpr DWORD WINHTTP_OPTION_CONNECT_TIMEOUT = 3;
constexpr DWORD WINHTTP_OPTION_SEND_TIMEOUT = 5;
constexpr DWORD WINHTTP_OPTION_RECEIVE_TIMEOUT = 6;
constexpr DWORD WINHTTP_OPTION_DISABLE_FEATURE = 63;
// This layer's own option (a request's DWORD): the largest reply body the request takes, in bytes.
// The body is held whole in memory here, so a longer one fails the exchange as it arrives
// (ERROR_NOT_ENOUGH_MEMORY). Without it, the layer's own bound applies.
constexpr DWORD WINHTTP_OPTION_MAX_REPLY_BODY_SIZE = 0x00010001;
constexpr DWORD WINHTTP_DISABLE_COOKIES = 0x00000001;
constexpr DWORD WINHTTP_DISABLE_REDIRECTS = 0x00000002;
constexpr DWORD WINHTTP_DISABLE_AUTHENTICATION = 0x00000004;
constexpr DWORD WINHTTP_DISABLE_KEEP_ALIVE = 0x00000008;

// WinHttpQueryHeaders information levels.
constexpr DWORD WINHTTP_QUERY_CONTENT_LENGTH = 5;
constexpr DWORD WINHTTP_QUERY_STATUS_CODE = 19;
constexpr DWORD WINHTTP_QUERY_FLAG_NUMBER = 0x20000000;

// Time-outs a new session starts with (milliseconds; 0 means no limit).
constexpr DWORD kWinHttpDefaultConnectTimeout = 60000;
constexpr DWORD kWinHttpDefaultSendTimeout = 30000;
constexpr DWORD kWinHttpDefaultReceiveTimeout = 30000;

struct URL_COMPONENTS {
  DWORD dwStructSize;
  LPWSTR lpszScheme;
  DWORD dwSchemeLength;
  int nScheme;
  LPWSTR lpszHostName;
  DWORD dwHostNameLength;
  INTERNET_PORT nPort;
  LPWSTR lpszUserName;
  DWORD dwUserNameLength;
  LPWSTR lpszPassword;
  DWORD dwPasswordLength;
  LPWSTR lpszUrlPath;
  DWORD dwUrlPathLength;
  LPWSTR lpszExtraInfo;
  DWORD dwExtraInfoLength;
};
using LPURL_COMPONENTS = URL_COMPONENTS*;

// Splits an "http" or "https" URL. For each part whose length is non-zero: with a null pointer the
// pointer is set into url and the length to the part's length; with a buffer the part is copied
// there (length = buffer size in characters, set to the copied length; ERROR_INSUFFICIENT_BUFFER
// when it does not fit). When the extra information (query and fragment) is not asked for, the URL
// path keeps it. nPort is the URL's port or the scheme's default. urlLength 0 means up to the zero.
// Fails with ERROR_WINHTTP_UNRECOGNIZED_SCHEME for another scheme and ERROR_WINHTTP_INVALID_URL for
// a URL without a host or with a malformed port.
BOOL WinHttpCrackUrl(LPCWSTR url, DWORD urlLength, DWORD flags, LPURL_COMPONENTS components);

// Opens a session. accessType WINHTTP_ACCESS_TYPE_DEFAULT_PROXY uses the proxy of the environment
// (http_proxy, https_proxy, no_proxy; plain HTTP goes to the proxy with the whole address in its
// request line, HTTPS through a tunnel), WINHTTP_ACCESS_TYPE_NO_PROXY none. Only synchronous use
// (flags 0) is supported.
HINTERNET WinHttpOpen(LPCWSTR userAgent, DWORD accessType, LPCWSTR proxyName, LPCWSTR proxyBypass,
                      DWORD flags);

// A connection handle for host and port (INTERNET_DEFAULT_PORT: 80, or 443 for a secure request).
// Nothing is sent yet.
HINTERNET WinHttpConnect(HINTERNET session, LPCWSTR serverName, INTERNET_PORT port, DWORD reserved);

// A request for verb (null: "GET") and object name (null or empty: "/"), version (null or
// "HTTP/1.1"; "HTTP/1.0"), referrer and the null-terminated list of accepted types (sent as one
// Accept header, joined by ", "). The object name's path is percent-escaped where it holds bytes
// that cannot stand in a request line; its query too unless WINHTTP_FLAG_ESCAPE_DISABLE_QUERY,
// which sends printable ASCII of the query as it is (spaces, control characters and non-ASCII bytes
// are still escaped, since a request line cannot carry them raw).
HINTERNET WinHttpOpenRequest(HINTERNET connect, LPCWSTR verb, LPCWSTR objectName, LPCWSTR version,
                             LPCWSTR referrer, LPCWSTR* acceptTypes, DWORD flags);

// Sets a DWORD option: the connect, send and receive time-outs in ms (0 or 0xFFFFFFFF: no limit;
// on a session they become the defaults of later requests), or WINHTTP_OPTION_DISABLE_FEATURE.
// Other options fail with ERROR_WINHTTP_INVALID_OPTION.
BOOL WinHttpSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength);

// All four time-outs at once (the resolve time-out is part of the connect time here).
BOOL WinHttpSetTimeouts(HINTERNET handle, int resolveTimeout, int connectTimeout, int sendTimeout,
                        int receiveTimeout);

// Adds headers: one or more "Name: value" lines separated by CR LF (length -1: up to the zero).
// A header name must be a token and a value must hold no CR, LF or zero; a text that breaks this
// rule is refused whole with ERROR_INVALID_PARAMETER, so no header ever carries a raw line break.
// The text is sent as written (name spelling and spacing kept, UTF-8 for non-ASCII).
BOOL WinHttpAddRequestHeaders(HINTERNET request, LPCWSTR headers, DWORD headersLength, DWORD modifiers);

// Starts the request with optional headers and optional data; totalLength is the whole body length
// (at least optionalLength), the rest follows through WinHttpWriteData.
BOOL WinHttpSendRequest(HINTERNET request, LPCWSTR headers, DWORD headersLength, LPVOID optional,
                        DWORD optionalLength, DWORD totalLength, DWORD_PTR context);

// Writes more of the body; may take fewer bytes than offered (written tells how many). Offering
// more than the declared total length still needs fails with ERROR_INVALID_PARAMETER.
BOOL WinHttpWriteData(HINTERNET request, LPCVOID buffer, DWORD toWrite, LPDWORD written);

// Runs the exchange: connects, sends the request and its whole body, and receives the whole reply.
// Fails with ERROR_WINHTTP_INCORRECT_HANDLE_STATE when the body is not complete.
BOOL WinHttpReceiveResponse(HINTERNET request, LPVOID reserved);

// WINHTTP_QUERY_STATUS_CODE, or WINHTTP_QUERY_CONTENT_LENGTH (the length of the body received,
// which this layer holds whole), as a number (with WINHTTP_QUERY_FLAG_NUMBER, a DWORD) or as text.
BOOL WinHttpQueryHeaders(HINTERNET request, DWORD infoLevel, LPCWSTR name, LPVOID buffer,
                         LPDWORD bufferLength, LPDWORD index);

// How many reply bytes the next read can give (0 at the end of the reply).
BOOL WinHttpQueryDataAvailable(HINTERNET request, LPDWORD available);

// Reads up to toRead reply bytes; read is 0 at the end of the reply.
BOOL WinHttpReadData(HINTERNET request, LPVOID buffer, DWORD toRead, LPDWORD read);

// Closes a session, connection or request handle. Handles made from it stay usable.
BOOL WinHttpCloseHandle(HINTERNET handle);
