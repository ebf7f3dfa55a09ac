/*
 * Checks how CrackUrl splits an address into host, path with query, and port, writing into buffers
 * of the caller. Without a port in the text, the scheme decides it: 80 for http, 443 for https.
 * Failures are told by the return value, with the cause in the last error.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/HttpRequests.h"

namespace {

TEST(CrackUrl, SplitsHostPathWithQueryAndPort) {
  struct Case {
    const wchar_t* url;
    const wchar_t* host;
    const wchar_t* path;
    WORD port;
  } cases[] = {
      {L"http://astro.example.com/astrocommand?sid=ABC", L"astro.example.com", L"/astrocommand?sid=ABC", 80},
      {L"https://kiv.example.com/Packet/Default.ashx", L"kiv.example.com", L"/Packet/Default.ashx", 443},
      {L"https://kiv.example.com:8080/login/cookie?appid=7", L"kiv.example.com", L"/login/cookie?appid=7", 8080},
      {L"http://127.0.0.1:8123", L"127.0.0.1", L"", 8123},
  };
  for (const auto& c : cases) {
    WCHAR host[kUrlPartChars];
    WCHAR path[kUrlPartChars];
    WORD port = 0;
    ASSERT_TRUE(CrackUrl(c.url, host, path, port));
    EXPECT_EQ(std::wstring(host), c.host);
    EXPECT_EQ(std::wstring(path), c.path);
    EXPECT_EQ(port, c.port);
  }
}

TEST(CrackUrl, HostAndPathOf1023CharactersFitAndLongerOnesAreRefused) {
  WCHAR host[kUrlPartChars];
  WCHAR path[kUrlPartChars];
  WORD port = 0;
  const std::wstring host1023(1023, L'h');
  // The leading slash counts towards the path's 1023 characters.
  const std::wstring path1023 = L"/" + std::wstring(1022, L'p');
  ASSERT_TRUE(CrackUrl((L"http://" + host1023 + path1023).c_str(), host, path, port));
  EXPECT_EQ(std::wstring(host), host1023);
  EXPECT_EQ(std::wstring(path), path1023);
  // One character too many in one part each time: first a host of 1024, then a path of 1024.
  for (const std::wstring& url : {L"http://" + host1023 + L"h/", L"http://h" + path1023 + L"p"}) {
    // Cleared first, so that a code left by an earlier call cannot pass the check below.
    SetLastError(0);
    EXPECT_FALSE(CrackUrl(url.c_str(), host, path, port));
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INVALID_URL);
    // Both buffers come back empty, even the one whose part would have fitted.
    EXPECT_EQ(host[0], L'\0');
    EXPECT_EQ(path[0], L'\0');
  }
}

TEST(CrackUrl, LeavesTheCauseOfAFailureInTheLastError) {
  WCHAR host[kUrlPartChars];
  WCHAR path[kUrlPartChars];
  WORD port = 0;
  EXPECT_FALSE(CrackUrl(L"ftp://example.com/", host, path, port));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_UNRECOGNIZED_SCHEME);
  EXPECT_FALSE(CrackUrl(L"http://:80/", host, path, port));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INVALID_URL);
  EXPECT_FALSE(CrackUrl(nullptr, host, path, port));
}

}  // namespace
