// The people list synchronised on a worker against a program server that trickles its replies, a
// byte at a time, for seconds: meanwhile the window reads the list at once, and what the user
// changes in the list during the exchange is kept as the user left it and sent at the next round.
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/CAstroContext.h"
#include "core/CPeopleList.h"
#include "core/ProgramFolderFixture.h"
#include "core/SqliteDbAccess.h"
#include "online/SolClient.h"
#include "platform/base/CodePage.h"
#include "platform/base/Guid.h"
#include "support/FakeProgramServer.h"
#include "support/PeopleDbFile.h"
#include "support/RawReplyServer.h"
#include "util/VqHelp.h"

namespace {

// Milliseconds on the monotonic clock.
double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr int kBytePauseMs = 8;        // a reply of 250 bytes takes two seconds
constexpr double kReadBoundMs = 200;   // a read that waited for the exchange would take seconds
constexpr double kDeadlineMs = 60000;  // every wait of the test fails past this

const char kUid[] = "123456";
const char kTable[] = "T123456";

std::string OnServer(const std::string& guid, const std::string& name, bool host = false) {
  return "{\"dGuid\":\"" + guid + "\",\"sPersonName\":\"" + name + "\",\"bIsHost\":" + (host ? "1" : "0") +
         ",\"iVersion\":13,\"iDelFlag\":0}";
}

// The reply to every request: the server's persons (the upload does not read its reply), the body
// padded so that it trickles for seconds.
std::string TrickledReply(const std::string& persons) {
  std::string body = "[" + persons + "]";
  body.resize(std::max<std::size_t>(body.size(), 250), ' ');
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class PeopleSyncWhileInUseTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(db_.Open(temp_.File("mybook.db"), "", ""));
    ASSERT_TRUE(testsupport::MakePeopleDb(db_, 8, 12));
    list_ = std::make_unique<CPeopleList>(CPeopleList::Services{[this] { return static_cast<IDbAccess*>(&db_); },
                                                                [this] { return static_cast<IPlayer*>(client_.get()); },
                                                                [this] { return static_cast<IServer*>(client_.get()); }});
  }
  void TearDown() override {
    list_.reset();
    client_.reset();
    context_.reset();
    raw_.reset();
    fake_.reset();
    db_.Close();
    ProgramFolderTest::TearDown();
  }

  // Signs the server client in to a server that trickles this reply to every request.
  void SignInToTricklingServer(const std::string& persons) {
    raw_ = std::make_unique<testsupport::RawReplyServer>(TrickledReply(persons));
    raw_->SetBytePause(kBytePauseMs);
    std::ofstream(program_ / "config.ini") << "[KivClient]\nserver=127.0.0.1\nport=" << raw_->Port()
                                           << "\nurl=/svc/\n[Account]\nTimeoutMs=20000\nAttempts=1\n";
    SignIn(kTable);
  }
  // Signs a new server client in to the fake program server, which keeps what is uploaded.
  void SignInToFakeServer() {
    fake_ = std::make_unique<testsupport::FakeProgramServer>(nullptr);
    fake_->WriteConfig((program_ / "config.ini").string());
    fake_->AddSession("S1", 123456);
    SignIn(kTable);
  }
  void SignIn(const std::string& table) {
    client_.reset();
    context_ = std::make_unique<CAstroContext>();
    client_ = std::make_unique<SolClient>(*context_);
    SignInAgain(table);
  }
  // The same server client signs in for a table's user (as a ticket from another process does).
  void SignInAgain(const std::string& table) {
    ASSERT_EQ(client_->LoginByJson(platform::Utf8ToWide("{\"UserTabName\":\"" + table + "\",\"User\":\"alice\",\"uid\":" +
                                                        kUid + ",\"sysDate\":\"2013-6-1 8:00:00\",\"sid\":\"S1\"}")),
              1);
  }

  // A person stored as if an earlier synchronisation had brought it.
  void StoreSynced(const std::string& guid, const char* name, int dataOpt = 0, bool host = false) {
    ASSERT_TRUE(db_.Exec("INSERT INTO PEOPLE_LIST (dGuid, sPersonName, sBirthplace, bIsHost, iDataOpt, iSynchronize) "
                         "VALUES (?, ?, 'Beijing', ?, ?, 1)",
                         {guid, name, host ? 1 : 0, dataOpt}));
  }
  static PeopleInfo Person(const char* name, bool host = false) {
    PeopleInfo p;
    CoCreateGuid(&p.dGuid);
    p.sPersonName = name;
    p.bIsHost = host;
    return p;
  }
  PeopleInfo Stored(const std::string& guid) {
    PeopleInfo p;
    EXPECT_EQ(list_->GetPersonByGuid(VqHelp::CSTR2GUID(guid), p), 1) << guid;
    return p;
  }
  std::string One(const std::string& sql, const DbParams& params = {}) {
    DbRows rows;
    if (!db_.Query(sql, params, rows) || rows.empty() || rows[0].empty()) return "<none>";
    return rows[0][0];
  }
  // name:iDataOpt:iSynchronize:bIsHost of one person's row.
  std::string Row(const std::string& name) {
    return One("SELECT sPersonName || ':' || iDataOpt || ':' || iSynchronize || ':' || bIsHost FROM PEOPLE_LIST "
               "WHERE sPersonName = ?",
               {name});
  }

  // Runs the synchronisation on a worker; the round makes one exchange per action (download,
  // upload). At each exchange, once the server has taken its connection, the user acts (an action
  // may be empty), and all along the window reads the list the ways it does while painting and
  // choosing a person, each read timed, until the round ends. Returns the round's result.
  int SyncWhileInUse(const std::vector<std::function<void()>>& actions) {
    std::atomic<bool> done{false};
    int result = 0;
    std::thread worker([&] {
      result = list_->SyncPeople();
      done = true;
    });
    double slowest = 0;
    int reads = 0;
    for (std::size_t exchange = 1; exchange <= actions.size(); ++exchange) {
      const double start = NowMs();
      while (raw_->Accepted() < static_cast<int>(exchange) && !done && NowMs() - start < kDeadlineMs) {
        ReadAll(slowest, reads);
      }
      if (done) break;
      if (actions[exchange - 1]) actions[exchange - 1]();
      // The user acted while the round was still in this exchange.
      EXPECT_FALSE(done) << "exchange " << exchange;
      EXPECT_EQ(raw_->Accepted(), static_cast<int>(exchange));
    }
    const double start = NowMs();
    while (!done && NowMs() - start < kDeadlineMs) ReadAll(slowest, reads);
    worker.join();
    EXPECT_EQ(raw_->Accepted(), static_cast<int>(actions.size()));
    EXPECT_GT(reads, 10);
    EXPECT_LT(slowest, kReadBoundMs);
    return result;
  }
  void ReadAll(double& slowest, int& reads) {
    const double start = NowMs();
    PeopleInfoList all;
    list_->GetAllPersons(all);
    std::vector<PeopleInfo> others;
    list_->GetOtherPersons(others);
    PeopleInfo host;
    list_->GetHostPerson(host, true);
    list_->GetHostIndex(false);
    PeopleInfo anyone;
    if (!all.vecPeople.empty()) list_->GetPersonById(all.vecPeople.front().ipeopleId, anyone);
    slowest = std::max(slowest, NowMs() - start);
    ++reads;
    ::usleep(5000);
  }

  SqliteDbAccess db_;
  std::unique_ptr<testsupport::RawReplyServer> raw_;
  std::unique_ptr<testsupport::FakeProgramServer> fake_;
  std::unique_ptr<CAstroContext> context_;
  std::unique_ptr<SolClient> client_;
  std::unique_ptr<CPeopleList> list_;
  const std::string kept_ = "11111111-0000-0000-0000-000000000001";
  const std::string sent_ = "11111111-0000-0000-0000-000000000002";
  const std::string edited_ = "11111111-0000-0000-0000-000000000003";
  const std::string removed_ = "11111111-0000-0000-0000-000000000004";
  const std::string fromServer_ = "11111111-0000-0000-0000-000000000005";
};

TEST_F(PeopleSyncWhileInUseTest, ChangesMadeDuringTheExchangeAreKeptAndSentNextTime) {
  StoreSynced(kept_, "kept");
  StoreSynced(sent_, "sent", 1);  // changed before the round: it is uploaded
  StoreSynced(edited_, "edited");
  StoreSynced(removed_, "removed");
  ASSERT_EQ(list_->LoadPeople(), 1);
  // The server has a new person and its own copies of two persons the user changes meanwhile.
  SignInToTricklingServer(OnServer(fromServer_, "from server") + "," + OnServer(edited_, "server's edit") + "," +
                          OnServer(removed_, "server's copy"));
  PeopleInfo addedDuringDownload = Person("added during download");
  PeopleInfo addedDuringUpload = Person("added during upload");
  const int result = SyncWhileInUse({
      [&] {
        ASSERT_EQ(list_->AddPerson(addedDuringDownload), 1);
        PeopleInfo edit = Stored(edited_);
        edit.sPersonName = "user's edit";
        ASSERT_EQ(list_->UpdatePersonByGuid(edit.dGuid, edit), 1);
        ASSERT_EQ(list_->RemovePersonByGuid(VqHelp::CSTR2GUID(removed_)), 1);
      },
      [&] {
        ASSERT_EQ(list_->AddPerson(addedDuringUpload), 1);
        PeopleInfo edit = Stored(sent_);
        edit.sPersonName = "sent, edited again";
        ASSERT_EQ(list_->UpdatePersonByGuid(edit.dGuid, edit), 1);
      }});
  ASSERT_EQ(result, 1);
  // The round's own work: the new list version, the server's new person, the upload marked done.
  EXPECT_EQ(One("SELECT iPepListVersion FROM CLIENT_CONFIG"), "14");
  EXPECT_EQ(list_->Versions().iPepListVersion, 14);
  EXPECT_EQ(Row("kept"), "kept:0:1:0");
  EXPECT_EQ(Row("from server"), "from server:0:1:0");
  // The user's changes stand, in the table and in the reloaded list, still marked to be sent; what
  // the server sent for those persons is not written over them.
  EXPECT_EQ(Row("added during download"), "added during download:0:0:0");
  EXPECT_EQ(Row("added during upload"), "added during upload:0:0:0");
  EXPECT_EQ(Row("user's edit"), "user's edit:1:1:0");
  EXPECT_EQ(Row("removed"), "removed:2:1:0");
  EXPECT_EQ(Row("sent, edited again"), "sent, edited again:1:1:0");
  EXPECT_EQ(Row("server's edit"), "<none>");
  EXPECT_EQ(Row("server's copy"), "<none>");
  EXPECT_EQ(Stored(edited_).sPersonName, "user's edit");
  EXPECT_EQ(list_->Snapshot().vecPeople.size(), 7u);
  PeopleInfoList shown;
  list_->GetAllPersons(shown);
  EXPECT_EQ(shown.vecPeople.size(), 6u);  // the removed person stays hidden

  // The next round sends every one of them.
  SignInToFakeServer();
  ASSERT_EQ(list_->SyncPeople(), 1);
  std::map<std::string, int> sent;  // name -> deletion flag
  for (const Json::Value& body : fake_->Bodies("uploaddata")) {
    for (const Json::Value& p : body["data"]) sent[p["sPersonName"].asString()] = p["iDelFlag"].asInt();
  }
  EXPECT_EQ(sent, (std::map<std::string, int>{{"added during download", 0},
                                              {"added during upload", 0},
                                              {"user's edit", 1},
                                              {"removed", 2},
                                              {"sent, edited again", 1}}));
  EXPECT_EQ(One("SELECT count(*) FROM PEOPLE_LIST WHERE iDataOpt <> 0 OR iSynchronize <> 1"), "0");
  EXPECT_EQ(Row("removed"), "<none>");
}

TEST_F(PeopleSyncWhileInUseTest, AHostChosenDuringTheExchangeStaysTheHost) {
  StoreSynced(kept_, "old host", 0, true);
  ASSERT_EQ(list_->LoadPeople(), 1);
  SignInToTricklingServer(OnServer(fromServer_, "server's host", true));
  PeopleInfo chosen = Person("chosen meanwhile", true);
  // Nothing to upload: the round's only exchange is the download.
  const int result = SyncWhileInUse({[&] { ASSERT_EQ(list_->AddPerson(chosen), 1); }});
  ASSERT_EQ(result, 1);
  // One host, the user's; the server's host is stored as a changed non-host, so that the next round
  // sends the user's choice.
  EXPECT_EQ(One("SELECT group_concat(sPersonName) FROM PEOPLE_LIST WHERE bIsHost = 1"), "chosen meanwhile");
  EXPECT_EQ(Row("server's host"), "server's host:1:1:0");
  EXPECT_EQ(Row("old host"), "old host:1:1:0");
  PeopleInfo host;
  ASSERT_EQ(list_->GetHostPerson(host, true), 1);
  EXPECT_EQ(host.sPersonName, "chosen meanwhile");
}

TEST_F(PeopleSyncWhileInUseTest, AnotherUserSignedInDuringTheExchangeGetsNothingWritten) {
  StoreSynced(sent_, "sent", 1);
  ASSERT_EQ(list_->LoadPeople(), 1);
  SignInToTricklingServer(OnServer(fromServer_, "from server"));
  const int result = SyncWhileInUse({{}, [&] { SignInAgain("T999"); }});
  EXPECT_EQ(result, -1);
  EXPECT_EQ(One("SELECT iPepListVersion FROM CLIENT_CONFIG"), "12");
  EXPECT_EQ(Row("sent"), "sent:1:1:0");
  EXPECT_EQ(Row("from server"), "<none>");
}

}  // namespace
