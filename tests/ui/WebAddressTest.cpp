// Which addresses from the server count as web addresses that may be opened in the browser.
#include <gtest/gtest.h>

#include "ui/WebAddress.h"

namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHostPass) {
  struct Case {
    const wchar_t* url;
    bool web;
  };
  const Case cases[] = {
      {L"http://example.test", true},
      {L"https://example.test/path?q=1#top", true},
      {L"HtTpS://example.test:8443/", true},
      {L"https://user@example.test/", true},
      {L"http://例子.测试/路径", true},
      {L"", false},
      {L"http://", false},
      {L"https:///etc/passwd", false},
      {L"http://:80/", false},
      {L"http://user@/", false},
      {L"http://-oProxyCommand=x/", false},
      {L"http:example.test", false},
      {L"ftp://example.test/", false},
      {L"file:///etc/passwd", false},
      {L"javascript:alert(1)", false},
      {L"data:text/html,<b>x</b>", false},
      {L"mailto:a@example.test", false},
      {L"/usr/bin/xterm", false},
      {L"C:\\Windows\\notepad.exe", false},
      {L"\\\\server\\share", false},
      {L"-http://example.test", false},
      {L" http://example.test", false},
      {L"http://example.test/a b", false},
      {L"http://example.test/\t", false},
      {L"http://example.test/\r\nSet-Cookie: x", false},
      {L"http://example.test\\@evil.test/", false},
      {L"http://example.test/\x85", false},
      {L"http://example.test/\x2028", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::IsWebAddress(c.url), c.web) << testing::PrintToString(std::wstring(c.url));
}

}  // namespace
