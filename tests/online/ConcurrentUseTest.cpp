// The server client and its account client used from several threads at once: their exchanges
// are serialised, so a sign-in never interleaves with a request.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "OnlineFixture.h"

namespace {

using testsupport::FakeReply;
using testsupport::MakeReply;
using testsupport::RecordedRequest;

class ConcurrentUse : public SignedInTest {};

TEST_F(ConcurrentUse, ExchangesOfOneClientNeverOverlap) {
  std::atomic<int> inFlight{0};
  std::atomic<int> most{0};
  server_->Http().SetHandler([&](const RecordedRequest&) {
    const int now = ++inFlight;
    int seen = most.load();
    while (now > seen && !most.compare_exchange_weak(seen, now)) {
    }
    usleep(20000);
    --inFlight;
    return MakeReply(500, "{\"msg\":\"busy\"}");
  });
  CKivClient* session = client_->GetKivClient();
  std::vector<std::thread> threads;
  for (const char* path : {"a", "b", "a", "b"}) {
    threads.emplace_back([&, path] {
      for (int i = 0; i < 3; ++i) {
        std::string reply;
        EXPECT_FALSE(session->DoHttpMethod(reply, CKivClient::kHttpPost, path, "{}", false, 2000));
      }
    });
  }
  threads.emplace_back([&] {
    for (int i = 0; i < 6; ++i) {
      std::vector<AtRdDateInfo> list;
      EXPECT_EQ(client_->DownloadRemindersByOp(&list, 105), 0);
    }
  });
  for (auto& t : threads) t.join();
  EXPECT_EQ(most.load(), 1);
  EXPECT_EQ(server_->Http().RequestCount(), 18u);
}

TEST_F(ConcurrentUse, SignInsAndRequestsFromSeveralThreads) {
  server_->SetReminders(kUid, {[] {
                          Json::Value r;
                          r["code"] = 1;
                          r["dateRm"] = "2013-6-2";
                          return r;
                        }()});
  for (int i = 0; i < 4; ++i) server_->AddSession("S" + std::to_string(100 + i), kUid);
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
