// Requests through a configured proxy: plain HTTP goes to the proxy with the whole address in the
// request line, and the proxy's reply comes back as the server's.
#include <gtest/gtest.h>

#include <string>

#include "online/HttpRequests.h"
#include "support/FakeHttpProxy.h"
#include "support/FakeHttpServer.h"

namespace {

using testsupport::FakeHttpServer;

TEST(HttpProxy, PlainHttpCarriesTheAbsoluteAddressToTheProxy) {
  FakeHttpServer origin;
  origin.SetDefaultReply(testsupport::MakeReply(200, "{\"ok\":1}"));
  testsupport::FakeHttpProxy proxy(origin.Port());
  testsupport::UseHttpProxy useProxy(proxy.Url());
  const std::string port = std::to_string(origin.Port());
  struct Case {
    std::string url;
    std::string proxyTarget;  // what the proxy must be asked for
  } cases[] = {
      {"http://astro.proxied.test:" + port + "/astrocommand?sid=S1", "http://astro.proxied.test:" + port + "/astrocommand?sid=S1"},
      {"http://astro.proxied.test/weather/101010100.html", "http://astro.proxied.test/weather/101010100.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    WCHAR host[kUrlPartChars];
    WCHAR path[kUrlPartChars];
    WORD urlPort = 0;
    ASSERT_TRUE(CrackUrl(std::wstring(c.url.begin(), c.url.end()).c_str(), host, path, urlPort));
    WinHttpConnector connector(host, urlPort);
    int status = 0;
    CStringW reply;
    ASSERT_TRUE(SendRequestW(L"{}", status, connector, path, L"POST", false, 5000, reply)) << GetLastError();
    EXPECT_EQ(status, 200);
    EXPECT_EQ(reply.str(), L"{\"ok\":1}");
    ASSERT_FALSE(proxy.Targets().empty());
    EXPECT_EQ(proxy.Targets().back(), c.proxyTarget);
    // The server behind the proxy is asked for the path alone, with its own host name.
    const std::string path8(c.proxyTarget.substr(c.proxyTarget.find('/', 7)));
    EXPECT_EQ(origin.LastRequest().target, path8);
    EXPECT_EQ(origin.LastRequest().Header("Host").rfind("astro.proxied.test", 0), 0u);
  }
}

}  // namespace
