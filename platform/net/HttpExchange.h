#pragma once
// One HTTP/1.1 exchange over libcurl: the request exactly as described, the whole reply in memory.
// Internal to the network layer; the system's code uses the WinHTTP functions.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform::net {

// The largest reply body an exchange takes unless its request names a smaller bound.
constexpr std::size_t kMaxReplyBytes = 64u << 20;

struct HttpExchangeRequest {
  bool secure = false;
  std::string host;  // UTF-8; an IPv6 literal without brackets
  WORD port = 80;
  std::string method = "GET";
  std::string target = "/";            // sent as it is in the request line (a proxy gets the whole address)
  std::vector<std::string> headers;    // whole "Name:value" lines, sent as written
  std::string userAgent;               // empty: no User-Agent header
  bool http10 = false;
  bool hasBody = false;                // sends Content-Length (also 0) and the body
  std::string body;
  bool useEnvironmentProxy = true;
  // Milliseconds; 0 = no limit. Send and receive limits are idle times: how long the transfer may
  // wait for the next byte to go out or to come in. The total limit bounds the whole exchange from
  // its start, so that a peer sending a byte now and then cannot hold it open for ever.
  DWORD connectTimeout = 0;
  DWORD sendTimeout = 0;
  DWORD receiveTimeout = 0;
  DWORD totalTimeout = 0;
  // Replies whose body grows past this many bytes are refused (ERROR_NOT_ENOUGH_MEMORY) as they
  // arrive, never held whole.
  std::size_t maxReplyBytes = kMaxReplyBytes;
};

struct HttpExchangeResult {
  DWORD error = 0;   // 0 on success, else a WinHTTP or system error number
  int status = 0;
  std::string body;  // the whole reply body
};

HttpExchangeResult RunHttpExchange(const HttpExchangeRequest& request);

// The WinHTTP error number for a libcurl result code.
DWORD WinHttpErrorFromCurl(int curlCode);

}  // namespace platform::net
