#pragma once
// One request to a public web service: a page fetch or a SOAP call. The whole reply is read, up to
// a bound, with its status; nothing is cached.
#include <cstddef>
#include <string>
#include <vector>

#include "online/ReplyLimits.h"
#include "platform/base/WinTypes.h"

struct WebRequest {
  std::wstring url;
  std::wstring verb = L"GET";
  std::wstring agent = L"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";
  std::vector<std::wstring> headers;  // "Name: value", without line ends
  std::string body;                   // sent as it stands
  DWORD timeoutMs = 30000;
  std::size_t replyLimit = kPublicReplyLimit;  // a longer reply fails the request
};

// Sends the request and reads the status and the reply bytes. False (reply untouched) when the URL
// does not split, the exchange fails or the reply is longer than the limit; any status counts as
// an answer.
bool SendWebRequest(const WebRequest& request, int& status, std::string& reply);
