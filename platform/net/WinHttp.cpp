/*
 * Implements the WinHTTP calls over one blocking HTTP exchange. A connection copies its session's
 * agent, proxy choice and time-outs, and a request copies them from its connection, so changing or
 * closing a parent later does not reach its children. Opening, sending and writing only gather the
 * request in memory; WinHttpReceiveResponse runs the whole exchange, and the query and read calls
 * serve the stored reply. The request's state enforces that order. Handle values are looked up in
 * one locked set before they are followed.
 */
#include "platform/net/WinHttp.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/net/HttpExchange.h"
#include "platform/net/RequestText.h"

namespace {

using platform::net::HttpExchangeRequest;
using platform::net::HttpExchangeResult;

// A reply is handed out in pieces of at most this size, as a network read would give it.
constexpr DWORD kReadPiece = 8192;
// WinHttpWriteData takes at most this many bytes per call.
constexpr DWORD kWritePiece = 16384;

enum class Kind { Session, Connection, Request };

// Milliseconds, with 0 for no limit; a caller's -1 is turned into 0 by Limit before it is stored
// here.
struct Timeouts {
  DWORD connect = kWinHttpDefaultConnectTimeout;
  DWORD send = kWinHttpDefaultSendTimeout;
  DWORD receive = kWinHttpDefaultReceiveTimeout;
};

// The common base lets one set hold all handles and lets WinHttpCloseHandle delete them through
// the virtual destructor. The kind must match the derived type, because Lookup relies on it for
// its static_cast.
struct Handle {
  explicit Handle(Kind k) : kind(k) {}
  virtual ~Handle() = default;
  Kind kind;
};

struct Session : Handle {
  Session() : Handle(Kind::Session) {}
  std::string userAgent;
  bool environmentProxy = true;
  Timeouts timeouts;
};

struct Connection : Handle {
  Connection() : Handle(Kind::Connection) {}
  std::string userAgent;
  bool environmentProxy = true;
  Timeouts timeouts;
  std::string host;
  INTERNET_PORT port = 0;
};

// Open accepts headers, Sending collects body bytes up to the announced length, and Received
// serves the reply. A failed exchange puts the request back to Open.
enum class RequestState { Open, Sending, Received };

struct Request : Handle {
  Request() : Handle(Kind::Request) {}
  HttpExchangeRequest exchange;
  Timeouts timeouts;
  // The body length announced to WinHttpSendRequest: writes may not go past it, and the exchange
  // does not start until it is reached.
  DWORD totalLength = 0;
  RequestState state = RequestState::Open;
  HttpExchangeResult result;
  // Never greater than the reply body's size, since each read is cut to what is left; the
  // subtractions that use it therefore cannot wrap.
  std::size_t readPos = 0;
};

// Every live handle, so a closed or foreign pointer is refused instead of followed.
std::mutex gHandlesMutex;
std::unordered_set<Handle*> gHandles;

// Hands ownership to the caller until WinHttpCloseHandle. The insert comes before the release, so
// the object is still freed if the insert throws.
HINTERNET Register(std::unique_ptr<Handle> h) {
  std::lock_guard lock(gHandlesMutex);
  gHandles.insert(h.get());
  return h.release();
}

// The handle of the wanted kind, or null with the last error set. A handle must not be used on one
// thread while another closes it (as on the original platform).
template <typename T>
T* Lookup(HINTERNET handle, Kind kind) {
  Handle* h = nullptr;
  {
    std::lock_guard lock(gHandlesMutex);
    // Only the pointer's value is compared; nothing is read through it until the set has confirmed
    // it. Null is never registered and so fails like a closed handle.
    auto it = gHandles.find(static_cast<Handle*>(handle));
    if (it != gHandles.end()) h = *it;
  }
  if (!h) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (h->kind != kind) {
    SetLastError(ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  return static_cast<T*>(h);
}

// Accepts each kind of handle and, unlike Lookup, leaves setting the last error to its caller.
Handle* LookupAny(HINTERNET handle) {
  std::lock_guard lock(gHandlesMutex);
  auto it = gHandles.find(static_cast<Handle*>(handle));
  return it == gHandles.end() ? nullptr : *it;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// A length of -1 means the text is zero-terminated; with other lengths exactly that many
// characters are taken.
std::wstring_view TextOf(LPCWSTR text, DWORD length) {
  if (!text) return {};
  return length == static_cast<DWORD>(-1) ? std::wstring_view(text) : std::wstring_view(text, length);
}

// WinHTTP callers may write "no limit" as -1, while the exchange knows it only as 0.
DWORD Limit(DWORD ms) { return ms == static_cast<DWORD>(-1) ? 0 : ms; }

// The whole text is parsed before the first header changes, so a malformed line leaves the request
// as it was. With neither the replace nor the add-if-new flag, a line is appended even when its
// name is already present.
bool AddHeaders(Request& r, std::wstring_view text, DWORD modifiers) {
  auto lines = platform::net::ParseHeaderLines(text);
  if (!lines) return false;
  auto& headers = r.exchange.headers;
  for (auto& line : *lines) {
    // This view points into line, so line may be moved away only after the last use of name.
    const auto name = platform::net::HeaderName(line);
    auto same = [&](const std::string& h) {
      const auto other = platform::net::HeaderName(h);
      return other.size() == name.size() && strncasecmp(other.data(), name.data(), name.size()) == 0;
    };
    if (modifiers & WINHTTP_ADDREQ_FLAG_REPLACE) {
      // Replacing drops each header of that name, whatever its case, before the new line is added.
      // A line with a blank value, such as "Accept:", therefore only removes.
      std::erase_if(headers, same);
      const auto value = std::string_view(line).substr(name.size() + 1);
      if (value.find_first_not_of(" \t") == std::string_view::npos) continue;
    } else if ((modifiers & WINHTTP_ADDREQ_FLAG_ADD_IF_NEW) && std::any_of(headers.begin(), headers.end(), same)) {
      continue;
    }
    headers.push_back(std::move(line));
  }
  return true;
}

}  // namespace

// Makes no network contact. Named proxies and flags are not supported: the caller chooses between
// the environment's proxy settings and none.
HINTERNET WinHttpOpen(LPCWSTR userAgent, DWORD accessType, LPCWSTR, LPCWSTR, DWORD flags) {
  if (flags != 0 || (accessType != WINHTTP_ACCESS_TYPE_DEFAULT_PROXY && accessType != WINHTTP_ACCESS_TYPE_NO_PROXY)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto s = std::make_unique<Session>();
  if (userAgent) {
    const std::wstring_view agent(userAgent);
    // A line break in the agent would end its header line and start another one.
    if (agent.find_first_of(std::wstring_view(L"\r\n", 2)) != std::wstring_view::npos) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    s->userAgent = platform::WideToUtf8(agent);
  }
  s->environmentProxy = accessType == WINHTTP_ACCESS_TYPE_DEFAULT_PROXY;
  return Register(std::move(s));
}

// Only records where requests will go; the name is resolved and the server contacted in
// WinHttpReceiveResponse.
HINTERNET WinHttpConnect(HINTERNET session, LPCWSTR serverName, INTERNET_PORT port, DWORD) {
  auto* s = Lookup<Session>(session, Kind::Session);
  if (!s) return nullptr;
  if (!serverName || !*serverName) {
    SetLastError(ERROR_WINHTTP_INVALID_URL);
    return nullptr;
  }
  // A colon is let through because IPv6 literals contain it; brackets are refused because the
  // exchange adds them itself.
  const std::string host = platform::WideToUtf8(serverName);
  // A host name with characters that end or split a URL authority would address another server.
  if (host.find_first_of("/?#@ \t\r\n\\[]") != std::string::npos) {
    SetLastError(ERROR_WINHTTP_INVALID_URL);
    return nullptr;
  }
  auto c = std::make_unique<Connection>();
  c->userAgent = s->userAgent;
  c->environmentProxy = s->environmentProxy;
  c->timeouts = s->timeouts;
  c->host = host;
  c->port = port;
  return Register(std::move(c));
}

// Builds the request completely before it is registered. Until then the unique_ptr owns it, so
// each early return frees it and no half-built handle becomes visible.
HINTERNET WinHttpOpenRequest(HINTERNET connect, LPCWSTR verb, LPCWSTR objectName, LPCWSTR version,
                             LPCWSTR referrer, LPCWSTR* acceptTypes, DWORD flags) {
  auto* c = Lookup<Connection>(connect, Kind::Connection);
  if (!c) return nullptr;
  auto r = std::make_unique<Request>();
  auto& x = r->exchange;
  x.method = verb && *verb ? platform::WideToUtf8(verb) : "GET";
  // The verb goes into the request line as given, so one with a space or a line break must be
  // refused.
  if (!platform::net::IsHttpToken(x.method)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (version && *version) {
    const std::wstring_view v(version);
    if (v == L"HTTP/1.0") {
      x.http10 = true;
    } else if (v != L"HTTP/1.1") {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  x.secure = (flags & WINHTTP_FLAG_SECURE) != 0;
  x.host = c->host;
  // The default port can be settled only here, since security is chosen per request and not per
  // connection.
  x.port = c->port != INTERNET_DEFAULT_PORT ? c->port : (x.secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT);
  // Either flag keeps the printable characters of the query as written; the path is escaped
  // regardless.
  x.target = platform::net::RequestTarget(objectName ? std::wstring_view(objectName) : std::wstring_view(),
                                          (flags & (WINHTTP_FLAG_ESCAPE_DISABLE_QUERY | WINHTTP_FLAG_ESCAPE_DISABLE)) != 0);
  x.userAgent = c->userAgent;
  x.useEnvironmentProxy = c->environmentProxy;
  r->timeouts = c->timeouts;
  if (acceptTypes) {
    std::wstring accept;
    // The array ends with a null pointer. Its entries are joined into one header, so "text/html"
    // and "image/png" give "Accept: text/html, image/png".
    for (LPCWSTR* t = acceptTypes; *t; ++t) {
      if (!accept.empty()) accept += L", ";
      accept += *t;
    }
    if (!accept.empty() && !AddHeaders(*r, L"Accept: " + accept, WINHTTP_ADDREQ_FLAG_ADD)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  if (referrer && *referrer && !AddHeaders(*r, std::wstring(L"Referer: ") + referrer, WINHTTP_ADDREQ_FLAG_ADD)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Register(std::move(r));
}

// Values set on a session or connection reach only the children opened from it afterwards, because
// those copy the time-outs when they are made.
BOOL WinHttpSetOption(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength) {
  Handle* h = LookupAny(handle);
  if (!h) return Fail(ERROR_INVALID_HANDLE);
  if (!buffer || bufferLength < sizeof(DWORD)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  DWORD value = 0;
  // Copying the bytes puts no alignment demand on the caller's buffer.
  std::memcpy(&value, buffer, sizeof value);
  Timeouts* t = nullptr;
  // The three kinds cover each handle that can be registered, so t is set before the switch uses
  // it.
  if (h->kind == Kind::Session) t = &static_cast<Session*>(h)->timeouts;
  if (h->kind == Kind::Connection) t = &static_cast<Connection*>(h)->timeouts;
  if (h->kind == Kind::Request) t = &static_cast<Request*>(h)->timeouts;
  switch (option) {
    // Accepted so that callers go on, but not stored: there is no separate limit for the name
    // look-up.
    case WINHTTP_OPTION_RESOLVE_TIMEOUT:
      return TRUE;
    case WINHTTP_OPTION_CONNECT_TIMEOUT:
      t->connect = Limit(value);
      return TRUE;
    case WINHTTP_OPTION_SEND_TIMEOUT:
      t->send = Limit(value);
      return TRUE;
    case WINHTTP_OPTION_RECEIVE_TIMEOUT:
      t->receive = Limit(value);
      return TRUE;
    case WINHTTP_OPTION_MAX_REPLY_BODY_SIZE:
      if (h->kind != Kind::Request) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);
      // This can only lower the bound, as RunHttpExchange takes the smaller of this value and
      // kMaxReplyBytes.
      static_cast<Request*>(h)->exchange.maxReplyBytes = value;
      return TRUE;
    case WINHTTP_OPTION_DISABLE_FEATURE:
      // Cookies, redirects, authentication and keep-alive are never used by this layer.
      if (h->kind != Kind::Request) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);
      return TRUE;
    default:
      return Fail(ERROR_WINHTTP_INVALID_OPTION);
  }
}

BOOL WinHttpSetTimeouts(HINTERNET handle, int, int connectTimeout, int sendTimeout, int receiveTimeout) {
  // All values are checked before the first is stored, so a bad one leaves the handle unchanged.
  // -1 is allowed and becomes "no limit" on its way through WinHttpSetOption.
  if (connectTimeout < -1 || sendTimeout < -1 || receiveTimeout < -1) return Fail(ERROR_INVALID_PARAMETER);
  const DWORD values[] = {static_cast<DWORD>(connectTimeout), static_cast<DWORD>(sendTimeout),
                          static_cast<DWORD>(receiveTimeout)};
  const DWORD options[] = {WINHTTP_OPTION_CONNECT_TIMEOUT, WINHTTP_OPTION_SEND_TIMEOUT, WINHTTP_OPTION_RECEIVE_TIMEOUT};
  for (int i = 0; i < 3; ++i) {
    DWORD v = values[i];
    if (!WinHttpSetOption(handle, options[i], &v, sizeof v)) return FALSE;
  }
  return TRUE;
}

BOOL WinHttpAddRequestHeaders(HINTERNET request, LPCWSTR headers, DWORD headersLength, DWORD modifiers) {
  auto* r = Lookup<Request>(request, Kind::Request);
  if (!r) return FALSE;
  if (!headers) return Fail(ERROR_INVALID_PARAMETER);
  // Once WinHttpSendRequest has succeeded the headers are fixed, although nothing has gone out
  // yet.
  if (r->state != RequestState::Open) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  if (!AddHeaders(*r, TextOf(headers, headersLength), modifiers)) return Fail(ERROR_INVALID_PARAMETER);
  return TRUE;
}

// Sends nothing yet: it fixes the headers, stores the first part of the body and notes the full
// length.
BOOL WinHttpSendRequest(HINTERNET request, LPCWSTR headers, DWORD headersLength, LPVOID optional,
                        DWORD optionalLength, DWORD totalLength, DWORD_PTR) {
  auto* r = Lookup<Request>(request, Kind::Request);
  if (!r) return FALSE;
  if (r->state != RequestState::Open) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  // The optional data is the beginning of the body and counts towards the total: 40 bytes of a
  // total of 100 leave 60 for WinHttpWriteData.
  if (totalLength < optionalLength || (optionalLength > 0 && !optional)) return Fail(ERROR_INVALID_PARAMETER);
  if (headers && headersLength != 0 && !AddHeaders(*r, TextOf(headers, headersLength), WINHTTP_ADDREQ_FLAG_ADD)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  auto& x = r->exchange;
  x.body.assign(static_cast<const char*>(optional), optionalLength);
  r->totalLength = totalLength;
  // A POST or any other verb that may carry a body sends its length, also 0.
  x.hasBody = totalLength > 0 || (x.method != "GET" && x.method != "HEAD");
  r->state = RequestState::Sending;
  return TRUE;
}

BOOL WinHttpWriteData(HINTERNET request, LPCVOID buffer, DWORD toWrite, LPDWORD written) {
  auto* r = Lookup<Request>(request, Kind::Request);
  if (!r) return FALSE;
  if (r->state != RequestState::Sending) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  // The body never exceeds totalLength, so this cannot wrap below zero.
  const DWORD remaining = r->totalLength - static_cast<DWORD>(r->exchange.body.size());
  // Data beyond the announced length is refused whole, not cut to fit.
  if (toWrite > remaining || (toWrite > 0 && !buffer)) return Fail(ERROR_INVALID_PARAMETER);
  // A caller must check written and loop: of 20000 bytes the first call takes 16384, and the
  // remaining 3616 need another call.
  const DWORD n = std::min(toWrite, kWritePiece);
  r->exchange.body.append(static_cast<const char*>(buffer), n);
  if (written) *written = n;
  return TRUE;
}

// Blocks for the whole exchange, from connecting to the last byte of the reply, so the later reads
// never wait for the network.
BOOL WinHttpReceiveResponse(HINTERNET request, LPVOID) {
  auto* r = Lookup<Request>(request, Kind::Request);
  if (!r) return FALSE;
  // The body must be complete, because its actual size is what the exchange declares as the
  // content length.
  if (r->state != RequestState::Sending || r->exchange.body.size() != r->totalLength) {
    return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  }
  auto& x = r->exchange;
  x.connectTimeout = r->timeouts.connect;
  x.sendTimeout = r->timeouts.send;
  x.receiveTimeout = r->timeouts.receive;
  // However the peer paces its bytes, the exchange ends once every stage could have run out.
  const bool unlimited = x.connectTimeout == 0 || x.sendTimeout == 0 || x.receiveTimeout == 0;
  // Summed in 64 bits, since three DWORDs can overflow one; limits of 60000, 30000 and 30000 ms
  // give 120000. A single unlimited stage makes the total unlimited too.
  const std::uint64_t total = std::uint64_t{x.connectTimeout} + x.sendTimeout + x.receiveTimeout;
  x.totalTimeout = unlimited ? 0 : static_cast<DWORD>(std::min<std::uint64_t>(total, 0xFFFFFFFFu));
  r->result = platform::net::RunHttpExchange(x);
  if (r->result.error != ERROR_SUCCESS) {
    // Back to Open, so that the caller may send again on the same handle; WinHttpSendRequest then
    // stores the body anew.
    r->state = RequestState::Open;
    return Fail(r->result.error);
  }
  r->state = RequestState::Received;
  r->readPos = 0;
  return TRUE;
}

BOOL WinHttpQueryHeaders(HINTERNET request, DWORD infoLevel, LPCWSTR, LPVOID buffer, LPDWORD bufferLength,
                         LPDWORD index) {
  auto* r = Lookup<Request>(request, Kind::Request);
  if (!r) return FALSE;
  if (r->state != RequestState::Received) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  // Only the first occurrence, index 0, can be asked for.
  if (!bufferLength || (index && *index != 0)) return Fail(ERROR_INVALID_PARAMETER);
  DWORD value = 0;
  // The number flag affects just the form of the answer, so it is masked out before the item is
  // chosen.
  switch (infoLevel & ~WINHTTP_QUERY_FLAG_NUMBER) {
    case WINHTTP_QUERY_STATUS_CODE:
      value = static_cast<DWORD>(r->result.status);
      break;
    case WINHTTP_QUERY_CONTENT_LENGTH:
      // This is the size of the body received, not the header's text, so it is also there when the
      // server declared no length.
      value = static_cast<DWORD>(r->result.body.size());
      break;
    default:
      return Fail(ERROR_WINHTTP_HEADER_NOT_FOUND);
  }
  if (infoLevel & WINHTTP_QUERY_FLAG_NUMBER) {
    if (!buffer || *bufferLength < sizeof(DWORD)) {
      *bufferLength = sizeof(DWORD);
      return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(buffer, &value, sizeof value);
    *bufferLength = sizeof(DWORD);
    return TRUE;
  }
  const std::wstring text = std::to_wstring(value);
  // Counted in bytes with the closing zero. Where wchar_t has 4 bytes, status 200 needs 16;
  // success then reports 12, without the zero, while a buffer that is too small is told 16.
  const DWORD need = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  if (!buffer || *bufferLength < need) {
    *bufferLength = need;
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(buffer, text.c_str(), need);
  *bufferLength = need - sizeof(wchar_t);
  return TRUE;
}

BOOL WinHttpQueryDataAvailable(HINTERNET request, LPDWORD available) {
  auto* r = Lookup<Request>(request, Kind::Request);
  if (!r) return FALSE;
  if (r->state != RequestState::Received) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  const std::size_t left = r->result.body.size() - r->readPos;
  // With 20000 bytes left this reports 8192; 0 means that the body has been read to its end.
  if (available) *available = static_cast<DWORD>(std::min<std::size_t>(left, kReadPiece));
  return TRUE;
}

BOOL WinHttpReadData(HINTERNET request, LPVOID buffer, DWORD toRead, LPDWORD read) {
  auto* r = Lookup<Request>(request, Kind::Request);
  if (!r) return FALSE;
  if (r->state != RequestState::Received) return Fail(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  if (toRead > 0 && !buffer) return Fail(ERROR_INVALID_PARAMETER);
  // Limited by the caller's buffer and the bytes left, not by kReadPiece. At the end of the body
  // the call still succeeds, with 0 bytes read.
  const std::size_t n = std::min<std::size_t>(toRead, r->result.body.size() - r->readPos);
  if (n > 0) std::memcpy(buffer, r->result.body.data() + r->readPos, n);
  r->readPos += n;
  if (read) *read = static_cast<DWORD>(n);
  return TRUE;
}

BOOL WinHttpCloseHandle(HINTERNET handle) {
  Handle* h = nullptr;
  {
    std::lock_guard lock(gHandlesMutex);
    auto it = gHandles.find(static_cast<Handle*>(handle));
    if (it == gHandles.end()) return Fail(ERROR_INVALID_HANDLE);
    h = *it;
    // Leaving the set under the lock makes a second close of the same handle fail instead of
    // deleting twice.
    gHandles.erase(it);
  }
  // Deleted outside the lock, so freeing a large reply does not hold up other threads. Children
  // stay usable, as they keep no pointer to their parent.
  delete h;
  return TRUE;
}
