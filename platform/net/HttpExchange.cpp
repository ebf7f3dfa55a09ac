#include "platform/net/HttpExchange.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstdint>
#include <thread>  // std::chrono clocks; <chrono> itself does not compile with a GBK execution charset
#include <cstring>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpSettings.h"
#include "platform/net/WinHttp.h"

namespace platform::net {
namespace {

using Clock = std::chrono::steady_clock;

struct SList {
  const CurlApi& curl;
  curl_slist* list = nullptr;
  explicit SList(const CurlApi& api) : curl(api) {}
  ~SList() { curl.slist_free_all(list); }
  bool Append(const std::string& line) {
    curl_slist* next = curl.slist_append(list, line.c_str());
    if (!next) return false;
    list = next;
    return true;
  }
};

// Transfer state shared with libcurl's callbacks.
struct Transfer {
  const CurlApi* curl = nullptr;
  CURL* easy = nullptr;
  std::size_t maxReply = kMaxReplyBytes;
  bool sized = false;  // the reply's declared length has been looked at
  const std::string* body = nullptr;
  std::size_t sent = 0;
  std::string reply;
  bool replyTooLarge = false;
  std::size_t bytesMoved = 0;  // grows with every byte handed out or taken in
};

std::size_t ReadBody(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = std::min(size * count, t->body->size() - t->sent);
  std::memcpy(buffer, t->body->data() + t->sent, n);
  t->sent += n;
  t->bytesMoved += n;
  return n;
}

std::size_t WriteReply(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (!t->sized) {
    // A declared length is refused or reserved at once: the body is then held exactly once.
    t->sized = true;
    curl_off_t declared = -1;
    t->curl->easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
    if (declared > 0 && static_cast<std::uint64_t>(declared) > t->maxReply) {
      t->replyTooLarge = true;
      return 0;
    }
    if (declared > 0) t->reply.reserve(static_cast<std::size_t>(declared));
  }
  if (t->reply.size() + n > t->maxReply) {
    t->replyTooLarge = true;
    return 0;
  }
  t->reply.append(data, n);
  t->bytesMoved += n;
  return n;
}

std::size_t CountHeader(char*, std::size_t size, std::size_t count, void* user) {
  static_cast<Transfer*>(user)->bytesMoved += size * count;
  return size * count;
}

// Opens the socket of a connection attempt, or refuses it while a test asks for failing connects.
curl_socket_t OpenSocket(void*, curlsocktype, curl_sockaddr* address) {
  if (TakeFailingConnect()) return CURL_SOCKET_BAD;
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

bool HasHeader(const std::vector<std::string>& headers, const char* name) {
  const std::size_t n = std::strlen(name);
  for (const auto& h : headers) {
    if (h.size() > n && h[n] == ':' && strncasecmp(h.c_str(), name, n) == 0) return true;
  }
  return false;
}

// The whole address of the request. The target goes into it rather than beside it, so that
// libcurl can send a proxy the absolute form its request line needs and a server the path alone.
// A target that is no path ("*") cannot be part of an address and is sent as it stands.
std::string RequestUrl(const HttpExchangeRequest& r) {
  std::string host = r.host.find(':') != std::string::npos ? "[" + r.host + "]" : r.host;
  const bool isPath = !r.target.empty() && r.target[0] == '/';
  return std::string(r.secure ? "https://" : "http://") + host + ":" + std::to_string(r.port) + (isPath ? r.target : "/");
}

// Drives the transfer, ending it when the connection stays idle longer than the send time-out
// (while body bytes remain) or the receive time-out (once the body is out), or when the whole
// exchange outlasts its total limit. libcurl offers no idle limits of its own.
CURLcode Drive(const CurlApi& curl, CURL* easy, const HttpExchangeRequest& r, Transfer& t, bool& timedOut) {
  CURLM* multi = curl.multi_init();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  curl.multi_add_handle(multi, easy);
  CURLcode result = CURLE_OK;
  bool connected = false;
  std::size_t lastMoved = 0;
  const auto start = Clock::now();
  auto lastActivity = start;
  for (;;) {
    int running = 0;
    if (curl.multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_OUT_OF_MEMORY;
      break;
    }
    int queued = 0;
    bool done = false;
    while (CURLMsg* msg = curl.multi_info_read(multi, &queued)) {
      if (msg->msg == CURLMSG_DONE) {
        result = msg->data.result;
        done = true;
      }
    }
    if (done || running == 0) break;

    const auto now = Clock::now();
    if (!connected) {
      curl_off_t connectTime = 0;
      curl.easy_getinfo(easy, r.secure ? CURLINFO_APPCONNECT_TIME_T : CURLINFO_CONNECT_TIME_T, &connectTime);
      if (connectTime > 0) {
        connected = true;
        lastActivity = now;
      }
    }
    if (t.bytesMoved != lastMoved) {
      lastMoved = t.bytesMoved;
      lastActivity = now;
    }
    DWORD limit = 0;
    if (connected) limit = (r.hasBody && t.sent < r.body.size()) ? r.sendTimeout : r.receiveTimeout;
    int waitMs = 1000;
    if (r.totalTimeout != 0) {
      const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
      if (elapsed >= static_cast<long long>(r.totalTimeout)) {
        timedOut = true;
        break;
      }
      waitMs = static_cast<int>(std::min<long long>(waitMs, r.totalTimeout - elapsed));
    }
    if (limit != 0) {
      const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastActivity).count();
      if (idle >= static_cast<long long>(limit)) {
        timedOut = true;
        break;
      }
      waitMs = static_cast<int>(std::min<long long>(waitMs, limit - idle));
    }
    if (!connected) waitMs = std::min(waitMs, 20);
    curl.multi_poll(multi, nullptr, 0, std::max(waitMs, 1), nullptr);
  }
  curl.multi_remove_handle(multi, easy);
  curl.multi_cleanup(multi);
  return result;
}

}  // namespace

HttpExchangeResult RunHttpExchange(const HttpExchangeRequest& r) {
  HttpExchangeResult out;
  const CurlUse use;  // holds the library until every handle below is cleaned up
  const CurlApi* api = use.Api();
  if (!api) {
    out.error = ERROR_WINHTTP_INTERNAL_ERROR;
    return out;
  }
  const CurlApi& curl = *api;
  CURL* easy = curl.easy_init();
  if (!easy) {
    out.error = ERROR_NOT_ENOUGH_MEMORY;
    return out;
  }
  Transfer t;
  t.curl = api;
  t.easy = easy;
  t.maxReply = std::min(r.maxReplyBytes, kMaxReplyBytes);
  t.body = &r.body;

  SList headers(curl);
  bool ok = true;
  for (const auto& h : r.headers) ok = ok && headers.Append(h);
  // libcurl would add these on its own; an empty "Name:" line keeps them out.
  ok = ok && headers.Append("Expect:");
  if (!HasHeader(r.headers, "Accept")) ok = ok && headers.Append("Accept:");
  if (!HasHeader(r.headers, "Content-Type")) ok = ok && headers.Append("Content-Type:");

  SList connectTo(curl);
  for (const auto& entry : ConnectToForTesting()) ok = ok && connectTo.Append(entry);
  const std::string caFile = TrustedCaFile();
  const std::string url = RequestUrl(r);

  if (!ok) {
    curl.easy_cleanup(easy);
    out.error = ERROR_NOT_ENOUGH_MEMORY;
    return out;
  }

  curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
  if (r.target.empty() || r.target[0] != '/') curl.easy_setopt(easy, CURLOPT_REQUEST_TARGET, r.target.c_str());
  curl.easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(r.http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1));
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
  if (!r.userAgent.empty()) curl.easy_setopt(easy, CURLOPT_USERAGENT, r.userAgent.c_str());
  if (!r.useEnvironmentProxy) curl.easy_setopt(easy, CURLOPT_PROXY, "");
  if (connectTo.list) curl.easy_setopt(easy, CURLOPT_CONNECT_TO, connectTo.list);
  if (FailingConnectsPending()) curl.easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl.easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
  // No limit is a very long one: libcurl reads 0 as its own 300 s default.
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeout ? static_cast<long>(r.connectTimeout) : 0x7FFFFFFFL);

  if (r.method == "HEAD") {
    curl.easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (!r.hasBody && r.method == "GET") {
    curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else {
    if (r.hasBody) {
      curl.easy_setopt(easy, CURLOPT_POST, 1L);
      curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl.easy_setopt(easy, CURLOPT_READFUNCTION, ReadBody);
      curl.easy_setopt(easy, CURLOPT_READDATA, &t);
    }
    if (r.method != "POST" || !r.hasBody) curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteReply);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, CountHeader);
  curl.easy_setopt(easy, CURLOPT_HEADERDATA, &t);

  bool timedOut = false;
  const CURLcode code = Drive(curl, easy, r, t, timedOut);
  long status = 0;
  curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl.easy_cleanup(easy);

  if (timedOut) {
    out.error = ERROR_WINHTTP_TIMEOUT;
  } else if (t.replyTooLarge) {
    out.error = ERROR_NOT_ENOUGH_MEMORY;
  } else {
    out.error = WinHttpErrorFromCurl(code);
  }
  if (out.error == ERROR_SUCCESS) {
    out.status = static_cast<int>(status);
    out.body = std::move(t.reply);
  }
  return out;
}

}  // namespace platform::net
