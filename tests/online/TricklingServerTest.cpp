// A program server that trickles its reply, one byte at a time, for far longer than a request
// may take: the exchange ends at its total deadline, not when the server is done, and while it
// runs on a worker every read the window makes of the session (login state, user, the account
// client's session) returns at once.
#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/CAstroContext.h"
#include "core/ProgramFolderFixture.h"
#include "online/SolClient.h"
#include "support/BoundedWait.h"
#include "support/RawReplyServer.h"

namespace {

// Milliseconds on the monotonic clock (<chrono> has no narrow texts this build's character set takes).
double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr int kTimeoutMs = 1000;   // each stage's time-out: the total deadline is 3 s
constexpr int kBytePauseMs = 50;   // the whole reply would take 20 s
constexpr double kReadBoundMs = 200;

std::string TrickledReply() {
  std::string body = "[{\"code\":1,\"dateRm\":\"2013-6-2\"}]";
  body.resize(400 - 40, ' ');
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class TricklingServerTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    server_ = std::make_unique<testsupport::RawReplyServer>(TrickledReply());
    server_->SetBytePause(kBytePauseMs);
    std::ofstream(program_ / "config.ini") << "[KivClient]\nserver=127.0.0.1\nport=" << server_->Port()
                                           << "\nurl=/svc/\n[Account]\nTimeoutMs=" << kTimeoutMs
                                           << "\nAttempts=1\n";
    context_ = std::make_unique<CAstroContext>();
    client_ = std::make_unique<SolClient>(*context_);
    ASSERT_EQ(client_->LoginByJson(L"{\"UserTabName\":\"T1\",\"User\":\"alice\",\"uid\":7,"
                                   L"\"sysDate\":\"2013-6-1 8:00:00\",\"sid\":\"S1\"}"),
              1);
  }
  void TearDown() override {
    client_.reset();
    context_.reset();
    server_.reset();
    ProgramFolderTest::TearDown();
  }

  std::unique_ptr<testsupport::RawReplyServer> server_;
  std::unique_ptr<CAstroContext> context_;
  std::unique_ptr<SolClient> client_;
};

TEST_F(TricklingServerTest, TheWindowsReadsReturnAtOnceWhileAnExchangeTrickles) {
  const struct {
    const char* what;
    std::function<int(SolClient&)> exchange;
  } workers[] = {
      {"reminders", [](SolClient& c) {
         std::vector<AtRdDateInfo> list;
         return c.DownloadRemindersByOp(&list, 105);
       }},
      {"people list", [](SolClient& c) {
         PeopleInfoList list;
         return c.DownloadPeopleList(&list, 0);
       }},
      {"astro command", [](SolClient& c) {
         std::string reply;
         return c.GetKivClient()->DoHttpMethod(reply, CKivClient::kHttpPost, "/astrocommand", "{}", false,
                                               kTimeoutMs) ? 1 : 0;
       }},
  };
  // What the window reads while it paints (the reminder panel's status line, the login label, the
  // account menu) and what it hands the account client (a session id from another process).
  const struct {
    const char* what;
    std::function<void(SolClient&)> read;
  } reads[] = {
      {"GetLoginState", [](SolClient& c) { EXPECT_EQ(c.GetLoginState(), 1); }},
      {"GetLoginType", [](SolClient& c) { c.GetLoginType(); }},
      {"GetUserFlag", [](SolClient& c) { c.GetUserFlag(); }},
      {"GetUserName", [](SolClient& c) { EXPECT_EQ(c.GetUserName(), L"alice"); }},
      {"IsGuest", [](SolClient& c) { EXPECT_FALSE(c.IsGuest()); }},
      {"GetUid", [](SolClient& c) { c.GetUid(); }},
      {"GetServerDate", [](SolClient& c) {
         DateInfo date;
         c.GetServerDate(&date);
       }},
      {"GetFortuneUrl", [](SolClient& c) {
         std::wstring url;
         c.GetFortuneUrl(&url);
       }},
      {"session IsLogin", [](SolClient& c) { EXPECT_TRUE(c.GetKivClient()->IsLogin()); }},
      {"session GetErrno", [](SolClient& c) { c.GetKivClient()->GetErrno(); }},
      {"session SetSid", [](SolClient& c) { c.GetKivClient()->SetSid(L"S1"); }},
  };
  for (const auto& worker : workers) {
    SCOPED_TRACE(worker.what);
    const int accepted = server_->Accepted();
    std::atomic<bool> done{false};
    int result = -1;
    double exchangeMs = 0;
    std::thread thread([&] {
      const double start = NowMs();
      result = worker.exchange(*client_);
      exchangeMs = NowMs() - start;
      done = true;
    });
    // Reads only count while the exchange is under way: the server has taken its connection.
    const double waitStart = NowMs();
    while (server_->Accepted() == accepted && !done && NowMs() - waitStart < 10000) ::usleep(1000);
    int rounds = 0;
    double slowest = 0;
    const char* slowestRead = "";
    const double readStart = NowMs();
    while (!done) {
      if (NowMs() - readStart > testwait::kBoundMs) {
        ADD_FAILURE() << "the exchange did not end within " << testwait::kBoundMs / 1000 << " s";
        break;
      }
      for (const auto& read : reads) {
        const double start = NowMs();
        read.read(*client_);
        const double took = NowMs() - start;
        if (took > slowest) {
          slowest = took;
          slowestRead = read.what;
        }
      }
      ++rounds;
      ::usleep(20000);
    }
    testwait::JoinWithin(thread, "the exchange");
    EXPECT_GT(rounds, 0);
    EXPECT_LT(slowest, kReadBoundMs) << slowestRead;
    // The exchange ends at its deadline, far before the trickle would: a failed request.
    EXPECT_EQ(result, 0);
    EXPECT_LT(exchangeMs, 15000);
    EXPECT_EQ(client_->GetKivClient()->GetErrno(), 12002);  // ERROR_WINHTTP_TIMEOUT
  }
}

}  // namespace
