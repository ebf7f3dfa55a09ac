// The server client and its account client used from several threads at once: their exchanges
// run side by side (no lock is held across the network), and sign-ins and requests from several
// threads all succeed and leave a whole session.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "OnlineFixture.h"

namespace {

using testsupport::FakeReply;
using testsupport::MakeReply;
using testsupport::RecordedRequest;

class ConcurrentUse : public SignedInTest {};

TEST_F(ConcurrentUse, ExchangesOfOneClientRunSideBySide) {
  // Each answer waits until two requests are at the server at once (or 10 s pass): a client that
  // ran its exchanges one after another would keep the second from ever arriving in time.
  std::mutex lock;
  std::condition_variable arrived;
  int inFlight = 0;
  int most = 0;
  server_->Http().SetHandler([&](const RecordedRequest&) {
    std::unique_lock guard(lock);
    most = std::max(most, ++inFlight);
    arrived.notify_all();
    arrived.wait_for(guard, std::chrono::seconds(10), [&] { return most >= 2; });
    --inFlight;
    return MakeReply(500, "{\"msg\":\"busy\"}");
  });
  CKivClient* session = client_->GetKivClient();
  std::thread other([&] {
    std::vector<AtRdDateInfo> list;
    EXPECT_EQ(client_->DownloadRemindersByOp(&list, 105), 0);
  });
  std::string reply;
  EXPECT_FALSE(session->DoHttpMethod(reply, CKivClient::kHttpPost, "a", "{}", false, 20000));
  other.join();
  EXPECT_EQ(most, 2);
  EXPECT_EQ(server_->Http().RequestCount(), 2u);
}

TEST_F(ConcurrentUse, SignInsAndRequestsFromSeveralThreads) {
  server_->SetReminders(kUid, {[] {
                          Json::Value r;
                          r["code"] = 1;
                          r["dateRm"] = "2013-6-2";
                          return r;
                        }()});
  for (int i = 0; i < 4; ++i) {
    std::string sid = "S";
    sid += std::to_string(100 + i);  // not "S" + ...: g++ 12 reports a false overlap there (-Wrestrict)
    server_->AddSession(sid, kUid);
  }
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 5; ++i) {
        std::vector<AtRdDateInfo> list;
        if (client_->DownloadRemindersByOp(&list, 105) != 1 || list.size() != 1) ++failures;
      }
    });
  }
  threads.emplace_back([&] {
    for (int i = 0; i < 4; ++i) {
      const std::wstring sid = L"S" + std::to_wstring(100 + i);
      if (client_->LoginByJson(L"{\"UserTabName\":\"T123456\",\"User\":\"alice\",\"uid\":123456,\"sid\":\"" + sid +
                               L"\"}") != 1) {
        ++failures;
      }
    }
  });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(client_->GetKivClient()->GetSidW(), L"S103");
}

}  // namespace
