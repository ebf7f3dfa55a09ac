// Request set-up that fails before anything is sent: handles, verbs, headers, options.
#include <gtest/gtest.h>

#include <thread>

#include "platform/net/HttpExchange.h"
#include "platform/net/WinHttp.h"

namespace {

// The handles build on each other: session, then connection, then request. No server has to listen
// on port 80, because opening these handles sends nothing and each send tried with them is refused
// beforehand.
class WinHttpRequest : public testing::Test {
 protected:
  void SetUp() override {
    session_ = WinHttpOpen(L"Agent", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, nullptr, nullptr, 0);
    connect_ = WinHttpConnect(session_, L"127.0.0.1", 80, 0);
    request_ = WinHttpOpenRequest(connect_, L"POST", L"/x", nullptr, nullptr, nullptr, 0);
    ASSERT_NE(request_, nullptr);
  }
  void TearDown() override {
    // Closed in the reverse of the order they were opened, so no parent goes before its child.
    WinHttpCloseHandle(request_);
    WinHttpCloseHandle(connect_);
    WinHttpCloseHandle(session_);
  }
  HINTERNET session_ = nullptr;
  HINTERNET connect_ = nullptr;
  HINTERNET request_ = nullptr;
};

TEST_F(WinHttpRequest, HeadersNeverCarryARawLineBreak) {
  // CR LF separates headers and may also end the text. A lone CR or LF is refused wherever it
  // stands; in "X: a\r\n\nInjected: b" the pair ends the first header and the extra LF is the
  // fault. Each header also needs a colon and a name that is not empty and has no space.
  struct Case {
    const wchar_t* text;
    bool accepted;
  } cases[] = {
      {L"content-type:application/json", true},
      {L"Accept-Language: zh-cn", true},
      {L"A: 1\r\nB: 2", true},
      {L"A: 1\r\n", true},
      {L"X: a\r\nInjected: b", true},  // two headers, each on its own line
      {L"X: a\nInjected: b", false},
      {L"X: a\rInjected: b", false},
      {L"X: a\r\n\nInjected: b", false},
      {L"no colon", false},
      {L"Bad Name: v", false},
      {L": empty name", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text);
    SetLastError(0);
    // A length of -1 means the text ends at its zero. The comparison with FALSE turns the BOOL
    // into a bool that can be held against the expected value.
    EXPECT_EQ(WinHttpAddRequestHeaders(request_, c.text, DWORD(-1), WINHTTP_ADDREQ_FLAG_ADD) != FALSE, c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
  }
  // A zero inside the given length is no line break either, and is refused.
  const wchar_t withZero[] = L"X: a\0b";
  // The 6 units are X, colon, space, a, the zero and b. With a length given, the call has to look
  // past the zero instead of stopping there.
  EXPECT_FALSE(WinHttpAddRequestHeaders(request_, withZero, 6, WINHTTP_ADDREQ_FLAG_ADD));
}

TEST_F(WinHttpRequest, VerbsMustBeTokens) {
  // The verb is written at the start of the request line, so a line break in it would let the
  // caller's text add lines of its own to the request.
  EXPECT_EQ(WinHttpOpenRequest(connect_, L"GET /x HTTP/1.1\r\nHost: evil\r\n", L"/", nullptr, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(WinHttpOpenRequest(connect_, L"GET", L"/", L"HTTP/2", nullptr, nullptr, 0), nullptr);
}

TEST_F(WinHttpRequest, HostNamesThatWouldChangeTheServerAreRefused) {
  // In a URL each of these would mean something else: "/" starts the path, and in "a@b" the server
  // would be b with a as the user name. Blanks, line breaks and an empty name are refused as well.
  for (const wchar_t* host : {L"evil.test/x", L"a@b", L"a b", L"a\r\nb", L""}) {
    SCOPED_TRACE(testing::Message() << host);
    EXPECT_EQ(WinHttpConnect(session_, host, 80, 0), nullptr);
  }
}

TEST_F(WinHttpRequest, ClosedAndWrongHandlesAreRefused) {
  HINTERNET extra = WinHttpOpenRequest(connect_, L"GET", L"/", nullptr, nullptr, nullptr, 0);
  ASSERT_TRUE(WinHttpCloseHandle(extra));
  EXPECT_FALSE(WinHttpSendRequest(extra, nullptr, 0, nullptr, 0, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // Closing twice reports failure; the handle value is no longer known after the first close.
  EXPECT_FALSE(WinHttpCloseHandle(extra));
  // This handle is open but of the wrong kind, and the error differs from the one for a closed
  // handle.
  EXPECT_FALSE(WinHttpSendRequest(connect_, nullptr, 0, nullptr, 0, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_TYPE);
}

TEST_F(WinHttpRequest, StepsOutOfOrderAreRefused) {
  DWORD n = 0;
  // Nothing has been sent on request_ yet, so there is no response to receive, no data to ask
  // about and no body to continue.
  EXPECT_FALSE(WinHttpReceiveResponse(request_, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  EXPECT_FALSE(WinHttpQueryDataAvailable(request_, &n));
  EXPECT_FALSE(WinHttpWriteData(request_, "x", 1, &n));
  // Optional data longer than the total length is refused.
  char data[4] = {};
  // Four bytes are handed over while the total is declared as 2.
  EXPECT_FALSE(WinHttpSendRequest(request_, nullptr, 0, data, 4, 2, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(WinHttpRequest, OnlyKnownOptionsAreSet) {
  DWORD value = 1000;
  EXPECT_TRUE(WinHttpSetOption(request_, WINHTTP_OPTION_CONNECT_TIMEOUT, &value, sizeof value));
  EXPECT_TRUE(WinHttpSetOption(request_, WINHTTP_OPTION_SEND_TIMEOUT, &value, sizeof value));
  EXPECT_TRUE(WinHttpSetOption(request_, WINHTTP_OPTION_RECEIVE_TIMEOUT, &value, sizeof value));
  value = WINHTTP_DISABLE_COOKIES;
  EXPECT_TRUE(WinHttpSetOption(request_, WINHTTP_OPTION_DISABLE_FEATURE, &value, sizeof value));
  EXPECT_FALSE(WinHttpSetOption(request_, 9999, &value, sizeof value));
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INVALID_OPTION);
  // The option takes a DWORD of 4 bytes, so a size of 2 is refused even though the option itself
  // is known.
  EXPECT_FALSE(WinHttpSetOption(request_, WINHTTP_OPTION_CONNECT_TIMEOUT, &value, 2));
}

TEST(WinHttpLastError, IsKeptPerThread) {
  SetLastError(12345);
  DWORD seen = 0;
  // The join comes before seen is read, so the other thread has finished writing it. Its 7 must
  // not replace the 12345 set on this thread.
  std::thread([&] {
    SetLastError(7);
    seen = GetLastError();
  }).join();
  EXPECT_EQ(seen, 7u);
  EXPECT_EQ(GetLastError(), 12345u);
}

TEST(WinHttpErrors, LibcurlFailuresMapToWinHttpNumbers) {
  // The numbers on the left are libcurl's result codes. Several may share one WinHTTP error: 35
  // (TLS handshake) and 60 (certificate check) both become a secure failure. A number that is not
  // known, such as 9999, falls back to the internal error.
  struct Case {
    int curl;
    DWORD error;
  } cases[] = {
      {0, ERROR_SUCCESS},   {1, ERROR_WINHTTP_INVALID_SERVER_RESPONSE}, {3, ERROR_WINHTTP_INVALID_URL},
      {6, ERROR_WINHTTP_NAME_NOT_RESOLVED}, {7, ERROR_WINHTTP_CANNOT_CONNECT}, {28, ERROR_WINHTTP_TIMEOUT},
      {35, ERROR_WINHTTP_SECURE_FAILURE}, {60, ERROR_WINHTTP_SECURE_FAILURE}, {52, ERROR_WINHTTP_CONNECTION_ERROR},
      {56, ERROR_WINHTTP_CONNECTION_ERROR}, {8, ERROR_WINHTTP_INVALID_SERVER_RESPONSE},
      {9999, ERROR_WINHTTP_INTERNAL_ERROR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.curl);
    EXPECT_EQ(platform::net::WinHttpErrorFromCurl(c.curl), c.error);
  }
}

}  // namespace
