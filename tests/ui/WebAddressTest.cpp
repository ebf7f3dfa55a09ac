// Which addresses from the server count as web addresses that may be opened in the browser, and how
// a configured address reads to a person.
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

TEST(WebAddressTest, AnAddressReadsWithoutItsSchemeDefaultPortAndLoneSlash) {
  struct Case {
    const wchar_t* url;
    const wchar_t* readable;
  };
  const Case cases[] = {
      {L"http://www.example.test/", L"www.example.test"},
      {L"HTTPS://WWW.Example.test:443/", L"www.example.test"},
      {L"http://www.example.test:8080/", L"www.example.test:8080"},
      {L"https://www.example.test:80/", L"www.example.test:80"},  // not the default of https
      {L"http://forum.example.test/board/33-110.html", L"forum.example.test/board/33-110.html"},
      {L"http://user:secret@www.example.test/", L"www.example.test"},
      {L"http://[2001:db8::1]:80/", L"[2001:db8::1]"},
      // Nothing a person could visit: the shipped placeholder and every host of this machine.
      {L"http://127.0.0.1:80/", L""},
      {L"http://127.8.9.10/", L""},
      {L"http://localhost:8080/", L""},
      {L"http://LocalHost/", L""},
      {L"http://[::1]/", L""},
      {L"http://0.0.0.0/", L""},
      {L"", L""},
      {L"file:///etc/passwd", L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::ReadableWebAddress(c.url), c.readable) << testing::PrintToString(std::wstring(c.url));
}

}  // namespace
