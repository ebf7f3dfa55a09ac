// The WinHTTP layer against the fake server: what goes on the wire, what comes back, and how
// failures are reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/net/HttpSettings.h"
#include "platform/net/WinHttp.h"
#include "support/FakeHttpServer.h"
#include "support/RawReplyServer.h"
#include "support/TestCertificates.h"

namespace {

using testsupport::FakeHttpServer;
using testsupport::FakeReply;

struct Exchange {
  DWORD error = ERROR_SUCCESS;
  DWORD status = 0;
  std::string body;
};

struct Options {
  std::wstring verb = L"GET";
  std::wstring path = L"/";
  DWORD flags = 0;
  std::vector<std::wstring> headers;
  std::string data;
  DWORD timeout = 0;  // 0: keep the defaults
  DWORD maxReply = 0;  // 0: the layer's own bound
};

// One whole exchange through the WinHTTP calls, as the connector makes it.
Exchange DoExchange(const std::wstring& host, INTERNET_PORT port, const Options& o) {
  Exchange x;
  HINTERNET session = WinHttpOpen(L"TestAgent", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                  WINHTTP_NO_PROXY_BYPASS, 0);
  HINTERNET connect = WinHttpConnect(session, host.c_str(), port, 0);
  HINTERNET request = WinHttpOpenRequest(connect, o.verb.c_str(), o.path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                         WINHTTP_DEFAULT_ACCEPT_TYPES, o.flags);
  bool ok = request != nullptr;
  if (ok && o.timeout) ok = WinHttpSetTimeouts(request, 0, o.timeout, o.timeout, o.timeout);
  DWORD maxReply = o.maxReply;
  if (ok && maxReply) ok = WinHttpSetOption(request, WINHTTP_OPTION_MAX_REPLY_BODY_SIZE, &maxReply, sizeof maxReply);
  for (const auto& h : o.headers) ok = ok && WinHttpAddRequestHeaders(request, h.c_str(), DWORD(-1), WINHTTP_ADDREQ_FLAG_ADD);
  ok = ok && WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, const_cast<char*>(o.data.data()),
                                DWORD(o.data.size()), DWORD(o.data.size()), 0);
  ok = ok && WinHttpReceiveResponse(request, nullptr);
  DWORD size = sizeof x.status;
  ok = ok && WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                 WINHTTP_HEADER_NAME_BY_INDEX, &x.status, &size, WINHTTP_NO_HEADER_INDEX);
  for (DWORD avail = 0; ok && WinHttpQueryDataAvailable(request, &avail) && avail > 0;) {
    std::string piece(avail, '\0');
    DWORD got = 0;
    ok = WinHttpReadData(request, piece.data(), avail, &got);
    x.body.append(piece, 0, got);
  }
  if (!ok) x.error = GetLastError();
  WinHttpCloseHandle(request);
  WinHttpCloseHandle(connect);
  WinHttpCloseHandle(session);
  return x;
}

TEST(WinHttpExchange, SendsTheMethodTargetHeadersAndBodyAsGiven) {
  FakeHttpServer server;
  server.Reply(testsupport::MakeReply(200, "pong"));
  Options o;
  o.verb = L"POST";
  o.path = L"/api/call?sid=a%2Fb&x={\"q\":1}";
  o.flags = WINHTTP_FLAG_ESCAPE_DISABLE_QUERY;
  o.headers = {L"Accept-Language: zh-cn", L"Connection: Keep-Alive", L"content-type:application/json"};
  o.data = "{\"k\":\"v\"}";
  const Exchange x = DoExchange(L"127.0.0.1", INTERNET_PORT(server.Port()), o);
  ASSERT_EQ(x.error, ERROR_SUCCESS);
  EXPECT_EQ(x.status, 200u);
  EXPECT_EQ(x.body, "pong");
  const auto req = server.LastRequest();
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.target, "/api/call?sid=a%2Fb&x={\"q\":1}");
  EXPECT_EQ(req.body, o.data);
  EXPECT_EQ(req.Header("content-type"), "application/json");
  EXPECT_EQ(req.Header("Accept-Language"), "zh-cn");
  EXPECT_EQ(req.Header("User-Agent"), "TestAgent");
  // Nothing of libcurl's own: no Expect, no Accept, no other content type, no cookies.
  std::vector<std::string> names = req.HeaderNames();
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = {"Accept-Language", "Connection", "Content-Length", "Host",
                                             "User-Agent", "content-type"};
  EXPECT_EQ(names, expected);
}

TEST(WinHttpExchange, PathIsEscapedButAKeptQueryIsNot) {
  FakeHttpServer server;
  struct Case {
    const wchar_t* path;
    DWORD flags;
    const char* target;
  } cases[] = {
      {L"/a b/c?x=1 2", WINHTTP_FLAG_ESCAPE_DISABLE_QUERY, "/a%20b/c?x=1%202"},
      {L"/a{b}?q={1}", WINHTTP_FLAG_ESCAPE_DISABLE_QUERY, "/a%7Bb%7D?q={1}"},
      {L"/a?q={1}", 0, "/a?q=%7B1%7D"},
      {L"/a#b?q=#1", WINHTTP_FLAG_ESCAPE_DISABLE_QUERY, "/a%23b?q=%231"},
      {L"/a/../b/./c?x=..", WINHTTP_FLAG_ESCAPE_DISABLE_QUERY, "/a/../b/./c?x=.."},
      {L"/a%zz?q=%&r=[1]|\\^`", WINHTTP_FLAG_ESCAPE_DISABLE_QUERY, "/a%zz?q=%&r=[1]|\\^`"},
      {L"/\u4E2D?n=\u4E2D", WINHTTP_FLAG_ESCAPE_DISABLE_QUERY, "/%E4%B8%AD?n=%E4%B8%AD"},
      {L"", 0, "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    Options o;
    o.path = c.path;
    o.flags = c.flags;
    ASSERT_EQ(DoExchange(L"127.0.0.1", INTERNET_PORT(server.Port()), o).error, ERROR_SUCCESS);
    EXPECT_EQ(server.LastRequest().target, c.target);
  }
}

TEST(WinHttpExchange, ErrorStatusComesBackWithItsBody) {
  FakeHttpServer server;
  server.Reply(testsupport::MakeReply(500, "boom"));
  FakeReply moved = testsupport::MakeReply(302, "moved");
  moved.headers = {{"Location", "/elsewhere"}};
  server.Reply(moved);
  server.Reply(testsupport::MakeReply(204));
  const INTERNET_PORT port = INTERNET_PORT(server.Port());
  Exchange x = DoExchange(L"127.0.0.1", port, {});
  EXPECT_EQ(x.error, ERROR_SUCCESS);
  EXPECT_EQ(x.status, 500u);
  EXPECT_EQ(x.body, "boom");
  // Redirects are handed back, not followed.
  x = DoExchange(L"127.0.0.1", port, {});
  EXPECT_EQ(x.status, 302u);
  EXPECT_EQ(x.body, "moved");
  EXPECT_EQ(server.RequestCount(), 2u);
  x = DoExchange(L"127.0.0.1", port, {});
  EXPECT_EQ(x.status, 204u);
  EXPECT_EQ(x.body, "");
}

TEST(WinHttpExchange, LargeRepliesAreReadInPieces) {
  FakeHttpServer server;
  std::string big(100000, 'x');
  for (std::size_t i = 0; i < big.size(); i += 7) big[i] = char('a' + i % 26);
  server.Reply(testsupport::MakeReply(200, big));
  EXPECT_TRUE(DoExchange(L"127.0.0.1", INTERNET_PORT(server.Port()), {}).body == big);
}

TEST(WinHttpExchange, BodyWrittenInPiecesArrivesWhole) {
  FakeHttpServer server;
  const std::string body(40000, 'b');
  HINTERNET session = WinHttpOpen(L"A", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, nullptr, nullptr, 0);
  HINTERNET connect = WinHttpConnect(session, L"127.0.0.1", INTERNET_PORT(server.Port()), 0);
  HINTERNET request = WinHttpOpenRequest(connect, L"PUT", L"/up", nullptr, nullptr, nullptr, 0);
  ASSERT_TRUE(WinHttpSendRequest(request, nullptr, 0, nullptr, 0, DWORD(body.size()), 0));
  // The body is not complete yet.
  EXPECT_FALSE(WinHttpReceiveResponse(request, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  std::size_t pos = 0;
  int calls = 0;
  while (pos < body.size()) {
    DWORD written = 0;
    ASSERT_TRUE(WinHttpWriteData(request, body.data() + pos, DWORD(body.size() - pos), &written));
    ASSERT_GT(written, 0u);
    pos += written;
    ++calls;
  }
  EXPECT_GT(calls, 1);
  // Nothing may be written past the declared length.
  DWORD written = 0;
  EXPECT_FALSE(WinHttpWriteData(request, "x", 1, &written));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  ASSERT_TRUE(WinHttpReceiveResponse(request, nullptr));
  EXPECT_EQ(server.LastRequest().method, "PUT");
  EXPECT_TRUE(server.LastRequest().body == body) << server.LastRequest().body.size() << " bytes arrived";
  WinHttpCloseHandle(request);
  WinHttpCloseHandle(connect);
  WinHttpCloseHandle(session);
}

TEST(WinHttpExchange, TransportFailuresGiveTheirErrorNumbers) {
  FakeHttpServer slow;
  slow.SetDefaultReply(testsupport::MakeReply(200, "late", 3000));
  struct Case {
    const char* name;
    std::wstring host;
    int port;
    DWORD timeout;
    DWORD error;
  } cases[] = {
      {"refused", L"127.0.0.1", testsupport::RefusedPort(), 0, ERROR_WINHTTP_CANNOT_CONNECT},
      {"unresolved", L"no-such-host.invalid", 80, 0, ERROR_WINHTTP_NAME_NOT_RESOLVED},
      {"receive time-out", L"127.0.0.1", slow.Port(), 300, ERROR_WINHTTP_TIMEOUT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Options o;
    o.timeout = c.timeout;
    EXPECT_EQ(DoExchange(c.host, INTERNET_PORT(c.port), o).error, c.error);
  }
}

// A peer that sends a byte now and then never lets the idle time-outs run out: the exchange still
// ends once it has lasted its connect, send and receive time-outs together.
TEST(WinHttpExchange, AReplyThatTricklesEndsAtTheTotalDeadline) {
  const std::string body(600, 'x');
  testsupport::RawReplyServer server("HTTP/1.1 200 OK\r\nContent-Length: 600\r\n\r\n" + body);
  server.SetBytePause(20);  // the whole reply would take 13 s
  Options o;
  o.timeout = 300;  // never idle that long; 900 ms in all
  EXPECT_EQ(DoExchange(L"127.0.0.1", INTERNET_PORT(server.Port()), o).error, ERROR_WINHTTP_TIMEOUT);
  // A reply that trickles in within the deadline arrives whole.
  server.SetReply("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
  o.timeout = 3000;
  const Exchange x = DoExchange(L"127.0.0.1", INTERNET_PORT(server.Port()), o);
  EXPECT_EQ(x.error, ERROR_SUCCESS);
  EXPECT_EQ(x.body, "ok");
}

// A request's bound on the reply body refuses a longer one, whether its length is declared or
// only seen as it arrives; a reply of exactly the bound is taken.
TEST(WinHttpExchange, TheReplyBodyBoundRefusesLongerReplies) {
  const std::string body(5000, 'b');
  const struct {
    const char* what;
    std::string reply;
    DWORD bound;
    DWORD error;
  } cases[] = {
      {"declared and longer", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + body, 4999, ERROR_NOT_ENOUGH_MEMORY},
      {"undeclared and longer", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body, 4999, ERROR_NOT_ENOUGH_MEMORY},
      {"exactly the bound", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + body, 5000, ERROR_SUCCESS},
      {"undeclared within", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body, 5000, ERROR_SUCCESS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::RawReplyServer raw(c.reply);
    Options o;
    o.maxReply = c.bound;
    const Exchange x = DoExchange(L"127.0.0.1", INTERNET_PORT(raw.Port()), o);
    EXPECT_EQ(x.error, c.error);
    if (c.error == ERROR_SUCCESS) {
      EXPECT_EQ(x.body, body);
    }
  }
}

TEST(WinHttpExchange, RepliesThatAreNotHttpAreInvalidServerResponses) {
  const char* replies[] = {
      "hello\r\n\r\n",                   // no status line at all
      "<html>not a reply</html>",          // a body without a head
      "HTTP/1.1 abc Broken\r\n\r\n",      // a status line without a status
  };
  for (const char* reply : replies) {
    SCOPED_TRACE(reply);
    testsupport::RawReplyServer server(reply);
    EXPECT_EQ(DoExchange(L"127.0.0.1", INTERNET_PORT(server.Port()), {}).error, ERROR_WINHTTP_INVALID_SERVER_RESPONSE);
  }
}

TEST(WinHttpExchange, NoTimeOutOptionKeepsTheDefaults) {
  FakeHttpServer server;
  server.Reply(testsupport::MakeReply(200, "late", 1200));
  const Exchange x = DoExchange(L"127.0.0.1", INTERNET_PORT(server.Port()), {});
  EXPECT_EQ(x.error, ERROR_SUCCESS);
  EXPECT_EQ(x.body, "late");
}

TEST(WinHttpExchange, HttpsIsCheckedAgainstTheTrustedAuthority) {
  FakeHttpServer server(FakeHttpServer::Tls::On);
  server.SetDefaultReply(testsupport::MakeReply(200, "secret"));
  Options o;
  o.flags = WINHTTP_FLAG_SECURE;
  // Without trusting the test authority the certificate does not check.
  EXPECT_EQ(DoExchange(L"localhost", INTERNET_PORT(server.Port()), o).error, ERROR_WINHTTP_SECURE_FAILURE);
  testsupport::TrustTestCa trust;
  Exchange x = DoExchange(L"localhost", INTERNET_PORT(server.Port()), o);
  EXPECT_EQ(x.error, ERROR_SUCCESS);
  EXPECT_EQ(x.body, "secret");
  // A host the certificate does not name fails even with a trusted authority.
  testsupport::ConnectTo redirect("other.invalid", 443, server.Port());
  EXPECT_EQ(DoExchange(L"other.invalid", 443, o).error, ERROR_WINHTTP_SECURE_FAILURE);
  // Port 443 of a named host reaches the fake through the test connect-to setting.
  testsupport::ConnectTo account("account.fake.test", 443, server.Port());
  x = DoExchange(L"account.fake.test", 443, o);
  EXPECT_EQ(x.error, ERROR_SUCCESS);
  EXPECT_EQ(server.LastRequest().Header("Host"), "account.fake.test");
  // Plain HTTP to a TLS port is a connection failure, not a reply.
  EXPECT_NE(DoExchange(L"127.0.0.1", INTERNET_PORT(server.Port()), {}).error, ERROR_SUCCESS);
}

// A trust store chosen by the user through SSL_CERT_FILE (as a child process of a test gets the
// test authority) is used when none is set in code; one set in code wins over it.
TEST(WinHttpExchange, TheTrustStoreNamedBySslCertFileIsUsed) {
  FakeHttpServer server(FakeHttpServer::Tls::On);
  server.SetDefaultReply(testsupport::MakeReply(200, "secret"));
  Options o;
  o.flags = WINHTTP_FLAG_SECURE;
  const char* old = std::getenv("SSL_CERT_FILE");
  const std::string saved = old ? old : "";
  setenv("SSL_CERT_FILE", testsupport::TestCertificates::Get().caFile.c_str(), 1);
  const Exchange trusted = DoExchange(L"127.0.0.1", INTERNET_PORT(server.Port()), o);
  EXPECT_EQ(trusted.error, ERROR_SUCCESS);
  EXPECT_EQ(trusted.body, "secret");
  // A file set in code wins over the variable: the system's store does not hold the test authority.
  platform::net::SetTrustedCaFile("/etc/ssl/certs/ca-certificates.crt");
  EXPECT_NE(DoExchange(L"127.0.0.1", INTERNET_PORT(server.Port()), o).error, ERROR_SUCCESS);
  platform::net::SetTrustedCaFile("");
  // A missing file trusts nobody.
  setenv("SSL_CERT_FILE", "/nonexistent/ca.pem", 1);
  EXPECT_NE(DoExchange(L"127.0.0.1", INTERNET_PORT(server.Port()), o).error, ERROR_SUCCESS);
  if (old) {
    setenv("SSL_CERT_FILE", saved.c_str(), 1);
  } else {
    unsetenv("SSL_CERT_FILE");
  }
}

}  // namespace
