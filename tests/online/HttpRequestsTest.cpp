// The connector's requests against the fake servers: what is sent, how replies are decoded, and
// what failures leave in the last error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "online/HttpRequests.h"
#include "support/FakeHttpServer.h"
#include "support/ReplyText.h"
#include "platform/net/HttpSettings.h"
#include "support/TestCertificates.h"

namespace {

using testsupport::FakeHttpServer;
using testsupport::MakeReply;

// Adjacent literals join into one string, and the header is compared with it byte for byte, so the
// blank after each comma counts.
constexpr const char* kAccept =
    "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, application/xaml+xml, "
    "application/vnd.ms-xpsdocument, application/x-ms-xbap, application/x-ms-application, application/msword, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, */*";

// What one call left behind. A URL that can't be split leaves status at 0, because no request was
// made.
struct TextResult {
  bool ok = false;
  DWORD error = 0;
  int status = 0;
  CStringW reply;
};

// One text request as the account client makes it: split the URL, build the connector, send.
TextResult SendW(const std::wstring& url, LPCWSTR body, bool secure = false, DWORD timeout = 30000,
                 LPCWSTR verb = L"POST", const CStringW& previous = L"unchanged") {
  // CrackUrl fills both buffers and the port, and SendRequestW takes the path apart from the host,
  // which belongs to the connector.
  WCHAR host[kUrlPartChars];
  WCHAR path[kUrlPartChars];
  WORD port = 0;
  TextResult r;
  // The reply starts out as a marker text. A test can then tell a reply that was left alone
  // ("unchanged") from one that was set to an empty string.
  r.reply = previous;
  if (!CrackUrl(url.c_str(), host, path, port)) {
    r.error = GetLastError();
    return r;
  }
  WinHttpConnector connector(host, port);
  r.ok = SendRequestW(body, r.status, connector, path, verb, secure, timeout, r.reply);
  // Read straight after the call, while the connector still exists, so that neither its destructor
  // nor another call can replace the thread's last error. The value means something only when ok
  // is false.
  r.error = GetLastError();
  return r;
}

TEST(SendRequestW, SendsTheFixedHeadersExactlySpelt) {
  FakeHttpServer server;
  server.Reply(MakeReply(200, "{}"));
  const TextResult r = SendW(server.BaseUrlW() + L"/astrocommand?sid=S1", L"{\"a\":1}");
  ASSERT_TRUE(r.ok);
  const auto req = server.LastRequest();
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.target, "/astrocommand?sid=S1");
  EXPECT_EQ(req.Header("Accept"), kAccept);
  EXPECT_EQ(req.Header("Accept-Language"), "zh-cn");
  EXPECT_EQ(req.Header("Connection"), "Keep-Alive");
  EXPECT_EQ(req.Header("User-Agent"), "WinHttpPostSample");
  // {"a":1} is seven characters, and none of them needs escaping.
  EXPECT_EQ(req.Header("Content-Length"), "7");
  auto names = req.HeaderNames();
  // The sort goes by byte value, which puts capitals before small letters, so "content-type" comes
  // last. Comparing the whole list also catches an added header, which the single checks above
  // would miss.
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = {"Accept", "Accept-Language", "Connection", "Content-Length",
                                             "Host", "User-Agent", "content-type"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(req.Header("content-type"), "application/json");
  EXPECT_FALSE(req.HasHeader("Cookie"));
}

// Escaping looks at the slash alone, not at what precedes it: x/y goes out as x\/y, but x\/y,
// already escaped, goes out as x\\/y. Callers must therefore pass bodies with bare slashes.
TEST(SendRequestW, BodyIsUtf8WithEverySlashEscaped) {
  FakeHttpServer server;
  struct Case {
    std::wstring body;
    std::string sent;
  } cases[] = {
      {L"{\"v\":\"x/y\"}", "{\"v\":\"x\\/y\"}"},
      {L"{\"v\":\"x\\/y\"}", "{\"v\":\"x\\\\/y\"}"},
      {L"{\"n\":\"\u4E2D\u6587\"}", "{\"n\":\"\xE4\xB8\xAD\xE6\x96\x87\"}"},
      // 1023 and 1024 UTF-8 bytes: one goes in the send call, the other is written after it.
      {std::wstring(341, L'\u4E2D'), std::string(341 * 3 / 3, 'x')},
      {std::wstring(1024, L'a'), std::string(1024, 'a')},
      {std::wstring(1023, L'a'), std::string(1023, 'a')},
      {std::wstring(20000, L'/'), ""},
  };
  // Entries 3 and 6 are filled in here by index, so a row added above them in the table must move
  // these numbers too. Entry 3 becomes 341 characters of three bytes, 1023 bytes in all; entry 6
  // becomes 20000 escaped slashes, 40000 bytes.
  cases[3].sent.clear();
  for (int i = 0; i < 341; ++i) cases[3].sent += "\xE4\xB8\xAD";
  for (int i = 0; i < 20000; ++i) cases[6].sent += "\\/";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent.size());
    ASSERT_TRUE(SendW(server.BaseUrlW() + L"/p", c.body.c_str()).ok);
    const auto req = server.LastRequest();
    EXPECT_EQ(req.body.size(), c.sent.size());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing up to 40000 bytes; the size
    // check before it still reports the two lengths.
    EXPECT_TRUE(req.body == c.sent);
  }
  // 341 three-byte characters and a "/" that becomes two bytes: exactly 1025 bytes.
  const std::wstring mixed = std::wstring(341, L'\u4E2D') + L"/";
  ASSERT_TRUE(SendW(server.BaseUrlW() + L"/p", mixed.c_str()).ok);
  // 341 * 3 = 1023, plus two for the escaped slash. The length has to be counted after conversion
  // and escaping, since the wide text has only 342 characters.
  EXPECT_EQ(server.LastRequest().body.size(), 1025u);
}

// A null body and an empty string give the same request: no bytes, but still a Content-Length of
// 0.
TEST(SendRequestW, WithoutABodySendsAnEmptyOne) {
  FakeHttpServer server;
  ASSERT_TRUE(SendW(server.BaseUrlW() + L"/p", nullptr).ok);
  EXPECT_EQ(server.LastRequest().body, "");
  EXPECT_EQ(server.LastRequest().Header("Content-Length"), "0");
  ASSERT_TRUE(SendW(server.BaseUrlW() + L"/p", L"").ok);
  EXPECT_EQ(server.LastRequest().Header("Content-Length"), "0");
  ASSERT_TRUE(SendW(server.BaseUrlW() + L"/get?x=1", nullptr, false, 30000, L"GET").ok);
  EXPECT_EQ(server.LastRequest().method, "GET");
}

TEST(SendRequestW, ReplyIsReadAsGbkAndUnescaped) {
  FakeHttpServer server;
  struct Case {
    std::string reply;
    std::wstring result;
  } cases[] = {
      {testsupport::GbkReply(L"{\"s\":\"\u4E2D\u6587\"}"), L"{\"s\":\"\u4E2D\u6587\"}"},
      {"{\"s\":\"\\u4e2d\",\"u\":\"a\\/b\"}", L"{\"s\":\"\u4E2D\",\"u\":\"a/b\"}"},
      {"{\"q\":\"say \\\"hi\\\"\"}", L"{\"q\":\"say \\\"hi\\\"\"}"},
      {"{\"bad\":\"\\q\"}", L""},
  };
  for (const auto& c : cases) {
    server.Reply(MakeReply(200, c.reply));
    const TextResult r = SendW(server.BaseUrlW() + L"/p", L"{}");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.reply.str(), c.result);
  }
}

// The return value tells only whether an exchange took place, so callers must look at the status
// as well. An empty reply body doesn't touch the caller's string: text from before the call stays
// there, and status 200 alone doesn't prove that the reply is new.
TEST(SendRequestW, ErrorStatusesAndEmptyRepliesAreNoFailure) {
  FakeHttpServer server;
  server.Reply(MakeReply(500, "server error"));
  TextResult r = SendW(server.BaseUrlW() + L"/p", L"{}");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(r.reply.str(), L"server error");
  server.Reply(MakeReply(200, ""));
  r = SendW(server.BaseUrlW() + L"/p", L"{}");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.reply.str(), L"unchanged");
  // A redirect is handed back, not followed.
  testsupport::FakeReply moved = MakeReply(302, "moved");
  moved.headers = {{"Location", "/other"}};
  server.Reply(moved);
  r = SendW(server.BaseUrlW() + L"/p", L"{}");
  EXPECT_EQ(r.status, 302);
  // Three replies were queued and three requests came in; following the redirect would have made a
  // fourth, for /other.
  EXPECT_EQ(server.RequestCount(), 3u);
}

TEST(SendRequestW, AReplyWithAZeroByteIsRefusedNotCut) {
  FakeHttpServer server;
  // The length 11 is passed explicitly because a string built from the bare literal would end at
  // the zero byte, after {"a":"b.
  server.Reply(MakeReply(200, std::string("{\"a\":\"b\0c\"}", 11)));
  const TextResult r = SendW(server.BaseUrlW() + L"/p", L"{}");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, ERROR_WINHTTP_INVALID_SERVER_RESPONSE);
  // The status is handed out although the call fails, because the refusal concerns the body only.
  // The reply keeps its earlier text.
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.reply.str(), L"unchanged");
}

TEST(SendRequestW, TransportFailuresKeepTheirCauseAfterTheHandlesClose) {
  FakeHttpServer slow;
  // A delay of 2000 against the time-out of 200 in the table leaves a wide margin, so a slow test
  // machine won't turn the result around.
  slow.SetDefaultReply(MakeReply(200, "late", 2000));
  struct Case {
    const char* name;
    std::wstring url;
    DWORD timeout;
    DWORD error;
  } cases[] = {
      {"refused", L"http://127.0.0.1:" + std::to_wstring(testsupport::RefusedPort()) + L"/p", 30000,
       ERROR_WINHTTP_CANNOT_CONNECT},
      {"time-out", slow.BaseUrlW() + L"/p", 200, ERROR_WINHTTP_TIMEOUT},
      {"invalid URL", L"http://:1/", 30000, ERROR_WINHTTP_INVALID_URL},
      {"unknown scheme", L"gopher://h/", 30000, ERROR_WINHTTP_UNRECOGNIZED_SCHEME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextResult r = SendW(c.url, L"{}", false, c.timeout);
    EXPECT_FALSE(r.ok);
    // The exact code is compared, so clean-up between the failure and the return must not
    // overwrite the last error.
    EXPECT_EQ(r.error, c.error);
  }
}

// Connection attempts that fail before anything is sent, for the time of one test.
struct FailingConnects {
  explicit FailingConnects(int count) { platform::net::SetFailingConnectsForTesting(count); }
  // Runs also when an ASSERT leaves the test early, so that failures not yet used up can't hit a
  // later test.
  ~FailingConnects() { platform::net::SetFailingConnectsForTesting(0); }
};

// There are two attempts in total. With one failing connect the second attempt gets through; with
// two, both are used up and the caller sees ERROR_WINHTTP_CANNOT_CONNECT.
TEST(SendRequestW, AFailedConnectIsTriedOnceMore) {
  FakeHttpServer server;
  server.SetDefaultReply(MakeReply(200, "pong"));
  {
    // The block ends this guard, which sets the count back to 0 before the next block asks for two
    // failures.
    FailingConnects one(1);
    const TextResult r = SendW(server.BaseUrlW() + L"/astrocommand?sid=1", L"{\"a\":\"x/y\"}");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.reply.str(), L"pong");
    // The request reached the server once, whole.
    ASSERT_EQ(server.RequestCount(), 1u);
    // One backslash, not two: the second attempt must send the body as already escaped and not
    // escape it again.
    EXPECT_EQ(server.LastRequest().body, "{\"a\":\"x\\/y\"}");
  }
  {
    FailingConnects two(2);
    const TextResult r = SendW(server.BaseUrlW() + L"/astrocommand?sid=1", L"{}");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, ERROR_WINHTTP_CANNOT_CONNECT);
    // Still the one request from the block above, as neither failed attempt got as far as the
    // server.
    EXPECT_EQ(server.RequestCount(), 1u);
  }
}

TEST(SendRequestW, SecureRequestsGoToPort443OverTls) {
  FakeHttpServer tls(FakeHttpServer::Tls::On);
  tls.SetDefaultReply(MakeReply(200, "secure"));
  testsupport::TrustTestCa trust;
  // Only connections to this host on port 443 are led to the fake server's own port, so a secure
  // request that kept port 8080 would not arrive there.
  testsupport::ConnectTo to443("kiv.fake.test", 443, tls.Port());
  // The URL names port 8080, but a secure request always goes to 443.
  WCHAR host[kUrlPartChars];
  WCHAR path[kUrlPartChars];
  WORD port = 0;
  ASSERT_TRUE(CrackUrl(L"https://kiv.fake.test:8080/login/cookie?appid=1", host, path, port));
  EXPECT_EQ(port, 8080);
  WinHttpConnector connector(host, port);
  int status = 0;
  CStringW reply;
  ASSERT_TRUE(SendRequestW(L"{}", status, connector, path, L"POST", true, 3000, reply));
  // The call changes the port in the connector itself, from the 8080 it was built with, so the
  // connector doesn't keep the port from the URL.
  EXPECT_EQ(connector.m_nPort, 443);
  EXPECT_EQ(reply.str(), L"secure");
  EXPECT_EQ(tls.LastRequest().target, "/login/cookie?appid=1");
  // Without the flag an "https" URL keeps its port and goes out as plain HTTP.
  FakeHttpServer plain;
  plain.SetDefaultReply(MakeReply(200, "plain"));
  const TextResult r = SendW(L"https://127.0.0.1:" + std::to_wstring(plain.Port()) + L"/v", L"{}", false);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.reply.str(), L"plain");
}

TEST(SendRequestA, ReplyIsReadAsUtf8AndGivenInGbkWithoutUnescaping) {
  FakeHttpServer server;
  server.Reply(MakeReply(200, testsupport::Utf8Reply(L"{\"city\":\"\u5317\u4EAC\",\"e\":\"\\u4e2d\"}")));
  WCHAR host[kUrlPartChars];
  WCHAR path[kUrlPartChars];
  WORD port = 0;
  ASSERT_TRUE(CrackUrl((server.BaseUrlW() + L"/weather?code=101010100").c_str(), host, path, port));
  WinHttpConnector connector(host, port);
  int status = 0;
  CStringA reply = "unchanged";
  // The 64 is the longest reply accepted, in bytes. This one has 30 as it arrives: 9 + 6 for the
  // two characters + 7 + 6 + 2.
  ASSERT_TRUE(SendRequestA(nullptr, status, connector, path, L"GET", false, 30000, 64, reply));
  EXPECT_EQ(reply.str(), "{\"city\":\"\xB1\xB1\xBE\xA9\",\"e\":\"\\u4e2d\"}");
  EXPECT_EQ(server.LastRequest().method, "GET");
  EXPECT_EQ(server.LastRequest().target, "/weather?code=101010100");
  server.Reply(MakeReply(200, ""));
  ASSERT_TRUE(SendRequestA(nullptr, status, connector, path, L"GET", false, 30000, 64, reply));
  // The empty reply leaves the previous text in place, as with SendRequestW. The same connector
  // serves the three requests here.
  EXPECT_EQ(reply.str(), "{\"city\":\"\xB1\xB1\xBE\xA9\",\"e\":\"\\u4e2d\"}");
  // A reply longer than the request's bound fails it, the reply untouched.
  server.Reply(MakeReply(200, std::string(65, 'x')));
  EXPECT_FALSE(SendRequestA(nullptr, status, connector, path, L"GET", false, 30000, 64, reply));
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(reply.str(), "{\"city\":\"\xB1\xB1\xBE\xA9\",\"e\":\"\\u4e2d\"}");
}

// Members are built in the order they are declared, and to443_ needs the port of tls_, so the
// server has to stay first.
class PostBinaryTest : public testing::Test {
 protected:
  FakeHttpServer tls_{FakeHttpServer::Tls::On};
  testsupport::TrustTestCa trust_;
  testsupport::ConnectTo to443_{"reg.fake.test", 443, tls_.Port()};

  // Builds a new connector for each call. PostBinary takes no secure flag, and the server behind
  // the redirected port 443 speaks TLS only. A URL that fails to split returns false with count
  // and status untouched.
  bool Post(const std::string& packet, BYTE* reply, DWORD capacity, DWORD& count, int& status) {
    WCHAR host[kUrlPartChars];
    WCHAR path[kUrlPartChars];
    WORD port = 0;
    if (!CrackUrl(L"https://reg.fake.test/Packet/Default.ashx", host, path, port)) return false;
    WinHttpConnector connector(host, port);
    return PostBinary(connector, path, L"POST", reinterpret_cast<const BYTE*>(packet.data()), DWORD(packet.size()),
                      status, reply, capacity, count);
  }
};

TEST_F(PostBinaryTest, PostsThePacketBytesAndReadsTheBinaryReply) {
  std::string packet(49, '\0');
  // The packet begins with a zero byte and its values wrap past 255 (7 * 37 = 259 becomes 3), so
  // the length must come from the size argument and no text conversion may touch the bytes.
  for (int i = 0; i < 49; ++i) packet[i] = static_cast<char>(i * 37);
  // The literal is broken before AB because A and B are hex digits and would otherwise be read as
  // part of the \x00 escape. The length 20 keeps the zero bytes.
  const std::string answer("\x00\x00\xB4\x4E\x00\x00\x00\x00init\x00\x00\x00\x00\x02\x00" "AB", 20);
  tls_.Reply(MakeReply(200, answer));
  std::vector<BYTE> reply(60000, 0);
  // A stale value, to show that the count is set by the call and not added to.
  DWORD count = 12345;
  int status = 0;
  ASSERT_TRUE(Post(packet, reply.data(), DWORD(reply.size()), count, status));
  EXPECT_EQ(status, 200);
  EXPECT_EQ(count, answer.size());
  EXPECT_TRUE(std::string(reply.begin(), reply.begin() + count) == answer);
  const auto req = tls_.LastRequest();
  EXPECT_EQ(req.target, "/Packet/Default.ashx");
  EXPECT_TRUE(req.body == packet);
  EXPECT_EQ(req.Header("content-type"), "application/json");
}

TEST_F(PostBinaryTest, AReplyLongerThanTheBufferIsRefusedWithoutWritingPastIt) {
  tls_.Reply(MakeReply(200, std::string(60001, 'r')));
  // Sixteen bytes of 0xEE lie behind the 60000 that Post is told about; a write past the given
  // capacity would change them.
  std::vector<BYTE> reply(60000 + 16, 0xEE);
  DWORD count = 0;
  int status = 0;
  EXPECT_FALSE(Post("packet", reply.data(), 60000, count, status));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // Even after a failure the count must stay within the capacity, so that a caller using it as a
  // length doesn't read past its buffer.
  EXPECT_LE(count, 60000u);
  EXPECT_TRUE(std::all_of(reply.begin() + 60000, reply.end(), [](BYTE b) { return b == 0xEE; }));
  // Exactly 60000 bytes still fit.
  tls_.Reply(MakeReply(200, std::string(60000, 'r')));
  EXPECT_TRUE(Post("packet", reply.data(), 60000, count, status));
  EXPECT_EQ(count, 60000u);
}

// The binary path has the same second attempt as the text requests, and the packet still arrives
// once and whole.
TEST_F(PostBinaryTest, AFailedConnectIsTriedOnceMore) {
  tls_.SetDefaultReply(MakeReply(200, "ok"));
  std::vector<BYTE> reply(100);
  DWORD count = 0;
  int status = 0;
  FailingConnects one(1);
  ASSERT_TRUE(Post("packet", reply.data(), 100, count, status)) << GetLastError();
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(tls_.RequestCount(), 1u);
  EXPECT_EQ(tls_.LastRequest().body, "packet");
}

TEST_F(PostBinaryTest, AnUntrustedServerIsASecureFailure) {
  // Replaces the test CA that the fixture's trust_ member set up, so the server's certificate
  // can't be verified any more. The fixture built trust_ before the test body ran, so this setting
  // is the later one and counts.
  platform::net::SetTrustedCaFile("");
  std::vector<BYTE> reply(100);
  DWORD count = 0;
  int status = 0;
  EXPECT_FALSE(Post("packet", reply.data(), 100, count, status));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_SECURE_FAILURE);
}

}  // namespace
