// Fuzz target for HTTP replies: the first byte picks the request, the rest is the whole reply a
// loopback server sends back, status line and headers included. The reply goes through the text
// requests of the HTTP connector (read as GBK and unescaped, or read as UTF-8), and through the
// unescaping of reply text directly. Failure is an allowed outcome; a crash, or a zero character
// that an escape put into unescaped text, is not.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "online/HttpRequests.h"
#include "online/ReplyLimits.h"
#include "online/UnescapeUnicode.h"
#include "platform/base/CodePage.h"
#include "tests/fuzz/support/FuzzSupport.h"
#include "tests/support/RawReplyServer.h"

namespace {

constexpr DWORD kTimeoutMs = 2000;

testsupport::RawReplyServer& Server() {
  static testsupport::RawReplyServer server("");
  return server;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Replies come from the loopback server, never through a proxy of the environment.
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    unsetenv(name);
  Server();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string reply(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      Server().SetReply(reply);
      WinHttpConnector connector(L"127.0.0.1", static_cast<WORD>(Server().Port()));
      int status = 0;
      CStringW text;
      SendRequestW(L"{\"a\":1}", status, connector, L"/fuzz", L"POST", false, kTimeoutMs, text);
      break;
    }
    case 1: {
      Server().SetReply(reply);
      WinHttpConnector connector(L"127.0.0.1", static_cast<WORD>(Server().Port()));
      int status = 0;
      CStringA text;
      SendRequestA(nullptr, status, connector, L"/fuzz?q=1", L"GET", false, kTimeoutMs, kServerReplyLimit, text);
      break;
    }
    default: {
      const std::wstring text = UnescapeUnicode(platform::GbkToWide(reply));
      fuzz::Check(reply.find('\0') != std::string::npos || text.find(L'\0') == std::wstring::npos,
                  "no escape gives a zero character");
    }
  }
  return 0;
}
