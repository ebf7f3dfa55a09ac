/*
 * Checks how WinHttpCrackUrl takes a URL apart, in both of its output modes: pointers into the
 * caller's URL, or copies into the caller's buffers. The first two tests go through Crack(), which
 * turns the pointer form into strings of its own together with the last error. The other two fill
 * URL_COMPONENTS themselves, because they depend on buffer sizes and on which parts are requested.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/WinHttp.h"

namespace {

struct Cracked {
  BOOL ok = FALSE;
  DWORD error = 0;
  int scheme = 0;
  std::wstring host;
  std::wstring path;
  INTERNET_PORT port = 0;
};

// Host and path as pointers into the URL, the way the connector asks for them.
Cracked Crack(const std::wstring& url) {
  // A null pointer with a length of -1 asks for that part as a pointer into the URL. Parts left at
  // zero are not asked for, which is why a query or fragment stays in the path here.
  URL_COMPONENTS c{};
  c.dwStructSize = sizeof c;
  c.dwHostNameLength = DWORD(-1);
  c.dwUrlPathLength = DWORD(-1);
  Cracked out;
  // Cleared first so that an error left by an earlier case cannot pass for this one's.
  SetLastError(0);
  out.ok = WinHttpCrackUrl(url.c_str(), 0, 0, &c);
  out.error = GetLastError();
  if (out.ok) {
    out.scheme = c.nScheme;
    // The pointers lead into the middle of the URL, where no zero ends the part, so only the
    // length tells where it stops.
    out.host.assign(c.lpszHostName, c.dwHostNameLength);
    out.path.assign(c.lpszUrlPath, c.dwUrlPathLength);
    out.port = c.nPort;
  }
  return out;
}

TEST(WinHttpCrackUrl, SplitsHostPathAndPort) {
  // Without a port in the URL the scheme decides: 80 or 443. User name and password are dropped
  // from the host, an IPv6 address loses its brackets, the host keeps its case, and a URL that
  // ends after the host gives an empty path.
  struct Case {
    const wchar_t* url;
    int scheme;
    const wchar_t* host;
    const wchar_t* path;
    INTERNET_PORT port;
  } cases[] = {
      {L"http://example.com/a/b?sid=1&x=2", INTERNET_SCHEME_HTTP, L"example.com", L"/a/b?sid=1&x=2", 80},
      {L"https://example.com/login", INTERNET_SCHEME_HTTPS, L"example.com", L"/login", 443},
      {L"HTTPS://Example.com:8080/x#frag", INTERNET_SCHEME_HTTPS, L"Example.com", L"/x#frag", 8080},
      {L"http://127.0.0.1:65535", INTERNET_SCHEME_HTTP, L"127.0.0.1", L"", 65535},
      {L"http://user:pw@host.test:81/p", INTERNET_SCHEME_HTTP, L"host.test", L"/p", 81},
      {L"http://[::1]:8000/v6", INTERNET_SCHEME_HTTP, L"::1", L"/v6", 8000},
      {L"http://h?q=1", INTERNET_SCHEME_HTTP, L"h", L"?q=1", 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.host);
    const Cracked r = Crack(c.url);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.scheme, c.scheme);
    EXPECT_EQ(r.host, c.host);
    EXPECT_EQ(r.path, c.path);
    EXPECT_EQ(r.port, c.port);
  }
}

TEST(WinHttpCrackUrl, RefusesWhatIsNotAnHttpUrl) {
  // The scheme is judged first: text without http or https gives one error, the empty string
  // included. A known scheme with a missing host, a bad port (99999 is above 65535), a space in
  // the host or an unclosed bracket gives the other.
  struct Case {
    const wchar_t* url;
    DWORD error;
  } cases[] = {
      {L"ftp://example.com/", ERROR_WINHTTP_UNRECOGNIZED_SCHEME},
      {L"example.com/path", ERROR_WINHTTP_UNRECOGNIZED_SCHEME},
      {L"", ERROR_WINHTTP_UNRECOGNIZED_SCHEME},
      {L"http://", ERROR_WINHTTP_INVALID_URL},
      {L"http:///path", ERROR_WINHTTP_INVALID_URL},
      {L"http://host:99999/", ERROR_WINHTTP_INVALID_URL},
      {L"http://host:8x/", ERROR_WINHTTP_INVALID_URL},
      {L"http://ho st/", ERROR_WINHTTP_INVALID_URL},
      {L"http://[::1/", ERROR_WINHTTP_INVALID_URL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.url);
    const Cracked r = Crack(c.url);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(WinHttpCrackUrl, CopiesIntoBuffersWithoutOverrunningThem) {
  const std::wstring url = L"http://example.com/path?q";
  // "example.com" has 11 units, so 12 is the exact fit with the closing zero.
  wchar_t host[12];
  wchar_t path[4];
  URL_COMPONENTS c{};
  c.lpszHostName = host;
  c.dwHostNameLength = 12;
  c.lpszUrlPath = path;
  c.dwUrlPathLength = 4;
  // "/path?q" needs 8 units with its zero; the buffer has 4.
  EXPECT_FALSE(WinHttpCrackUrl(url.c_str(), 0, 0, &c));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  wchar_t bigPath[8];
  c.lpszUrlPath = bigPath;
  // The lengths go in as room and come out as units written, so both are set again before the
  // structure is reused.
  c.dwUrlPathLength = 8;
  c.dwHostNameLength = 12;
  ASSERT_TRUE(WinHttpCrackUrl(url.c_str(), 0, 0, &c));
  EXPECT_EQ(std::wstring(host), L"example.com");
  EXPECT_EQ(std::wstring(bigPath), L"/path?q");
  // The length that comes back leaves out the closing zero: 7 units for "/path?q", though 8 were
  // needed.
  EXPECT_EQ(c.dwUrlPathLength, 7u);
}

TEST(WinHttpCrackUrl, ExtraInformationIsSplitOffOnlyWhenAskedFor) {
  URL_COMPONENTS c{};
  c.dwUrlPathLength = DWORD(-1);
  // This request alone moves the split: the path now ends before the "?", and the fragment goes
  // along with the query.
  c.dwExtraInfoLength = DWORD(-1);
  ASSERT_TRUE(WinHttpCrackUrl(L"http://h/p/q?sid=1#f", 0, 0, &c));
  EXPECT_EQ(std::wstring(c.lpszUrlPath, c.dwUrlPathLength), L"/p/q");
  EXPECT_EQ(std::wstring(c.lpszExtraInfo, c.dwExtraInfoLength), L"?sid=1#f");
}

}  // namespace
