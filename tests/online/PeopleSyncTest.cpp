// The people list kept in step with the server's copy: the synchronisation end to end against the
// fake program server, over a real people database.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "core/CPeopleList.h"
#include "core/SqliteDbAccess.h"
#include "platform/base/Guid.h"
#include "support/PeopleDbFile.h"
#include "util/VqHelp.h"

namespace {

using testsupport::MakeReply;

// Joins a real SQLite people database, the list under test and the signed-in client, which serves
// the list both as player and as server. Tests put rows straight into the database and people on
// the fake server, call SyncPeople, then compare the stored rows, the stored version and the
// uploads.
class PeopleSync : public SignedInTest {
 protected:
  void SetUp() override {
    SignedInTest::SetUp();
    ASSERT_TRUE(db_.Open((temp_.Path() / "mybook.db").string(), "", ""));
    // The people list version starts at 12, which the tests below rely on: the server's people
    // carry 13 and 14, and a local change is sent as 13.
    ASSERT_TRUE(testsupport::MakePeopleDb(db_, 8, 12));
    list_ = std::make_unique<CPeopleList>(CPeopleList::Services{[this] { return static_cast<IDbAccess*>(&db_); },
                                                                [this] { return static_cast<IPlayer*>(client_.get()); },
                                                                [this] { return static_cast<IServer*>(client_.get()); }});
    ASSERT_EQ(list_->LoadPeople(), 1);
  }
  void TearDown() override {
    // The list reaches the database and the client through callbacks that capture the fixture, so
    // it goes before either of them.
    list_.reset();
    db_.Close();
    SignedInTest::TearDown();
  }
  // One person as the server lists it. A iDelFlag of 2 marks a deletion. The server's host flag is
  // the number 1 or 0, not a JSON boolean.
  static Json::Value OnServer(const std::string& guid, const char* name, int version, int delFlag, bool host = false) {
    Json::Value p;
    p["dGuid"] = guid;
    p["sPersonName"] = name;
    p["bIsHost"] = host ? 1 : 0;
    p["iVersion"] = version;
    p["iDelFlag"] = delFlag;
    return p;
  }
  // A person stored as if an earlier synchronisation had brought it.
  void StoreSynced(const std::string& guid, const char* name, int dataOpt = 0, bool host = false) {
    // iDataOpt is the change still to be sent: 0 for none, 1 for changed, 2 for deleted. The row
    // bypasses the list, so a test calls LoadPeople again before it synchronises.
    ASSERT_TRUE(db_.Exec("INSERT INTO PEOPLE_LIST (dGuid, sPersonName, sBirthplace, bIsHost, iDataOpt, iSynchronize) "
                         "VALUES (?, ?, 'Beijing', ?, ?, 1)",
                         {guid, name, host ? 1 : 0, dataOpt}));
  }
  std::string One(const std::string& sql) {
    DbRows rows;
    if (!db_.Query(sql, {}, rows) || rows.empty() || rows[0].empty()) return "<none>";
    return rows[0][0];
  }
  // One item per row as name:iDataOpt:iSynchronize:bIsHost. The inner query fixes the order by
  // AutoCode, so "changed:0:1:0" is a synchronised person with nothing to send who is not the
  // host.
  std::string Rows() {
    return One("SELECT group_concat(sPersonName || ':' || iDataOpt || ':' || iSynchronize || ':' || bIsHost, ',') "
               "FROM (SELECT * FROM PEOPLE_LIST ORDER BY AutoCode)");
  }
  // Collects the people of every upload since the test began, not just those of the last one.
  std::vector<Json::Value> Uploaded() {
    std::vector<Json::Value> out;
    for (const Json::Value& body : server_->Bodies("uploaddata")) {
      for (const Json::Value& p : body["data"]) out.push_back(p);
    }
    return out;
  }

  SqliteDbAccess db_;
  std::unique_ptr<CPeopleList> list_;
  const std::string a_ = "11111111-2222-3333-4444-555555555555";
  const std::string b_ = "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE";
};

TEST_F(PeopleSync, OnlyAServerSignInSynchronises) {
  std::wstring error;
  int flag = 0;
  // Both sign-ins succeed, yet neither is a server session. SyncPeople must return -1 before it
  // sends anything, which the request count of 0 confirms.
  ASSERT_EQ(client_->Login(L"parvel", L"", L"", 0, &error, &flag, 0), 1);  // the local sign-in
  EXPECT_EQ(list_->SyncPeople(), -1);
  ASSERT_EQ(client_->Login(L"guest", L"x", L"", 0, &error, &flag, 0), 1);
  EXPECT_EQ(list_->SyncPeople(), -1);
  EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(PeopleSync, NothingOnEitherSideChangesNothing) {
  StoreSynced(a_, "a");
  ASSERT_EQ(list_->LoadPeople(), 1);
  // -3 means that neither side had anything new. The version stays at 12 and no upload is made.
  EXPECT_EQ(list_->SyncPeople(), -3);
  EXPECT_EQ(One("SELECT iPepListVersion FROM CLIENT_CONFIG"), "12");
  EXPECT_TRUE(server_->Requests("uploaddata").empty());
}

TEST_F(PeopleSync, TheServersPersonsAreTakenOver) {
  server_->SetPeople("T123456", {OnServer(a_, "from server", 13, 0, true), OnServer(b_, "second", 14, 0)});
  EXPECT_EQ(list_->SyncPeople(), 1);
  // The stored version becomes the highest one received, 14. People taken from the server are
  // stored with nothing to send, so they are not uploaded again.
  EXPECT_EQ(One("SELECT iPepListVersion FROM CLIENT_CONFIG"), "14");
  EXPECT_EQ(Rows(), "from server:0:1:1,second:0:1:0");
  EXPECT_TRUE(Uploaded().empty());
  EXPECT_EQ(list_->Snapshot().vecPeople.size(), 2u);
  EXPECT_EQ(list_->GetHostIndex(false), 0);
}

TEST_F(PeopleSync, LocalChangesAreSentWithTheNewVersion) {
  StoreSynced(a_, "changed", 1);
  StoreSynced(b_, "deleted", 2);
  ASSERT_EQ(list_->LoadPeople(), 1);
  PeopleInfo added;
  CoCreateGuid(&added.dGuid);
  added.sPersonName = "new";
  ASSERT_EQ(list_->AddPerson(added), 1);
  EXPECT_EQ(list_->SyncPeople(), 1);
  // With nothing new from the server, the local changes go out under the next version, 12 + 1 =
  // 13.
  EXPECT_EQ(One("SELECT iPepListVersion FROM CLIENT_CONFIG"), "13");
  const std::vector<Json::Value> sent = Uploaded();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0]["sPersonName"].asString(), "changed");
  // In the upload 1 stands for changed, 2 for deleted and 0 for new.
  EXPECT_EQ(sent[0]["iDelFlag"].asInt(), 1);
  EXPECT_EQ(sent[0]["iVersion"].asInt(), 13);
  EXPECT_EQ(sent[1]["sPersonName"].asString(), "deleted");
  EXPECT_EQ(sent[1]["iDelFlag"].asInt(), 2);
  // The row was stored with a birthplace, but a deletion is sent without it.
  EXPECT_EQ(sent[1]["sBirthplace"].asString(), "");
  EXPECT_EQ(sent[2]["sPersonName"].asString(), "new");
  EXPECT_EQ(sent[2]["iDelFlag"].asInt(), 0);
  // Stored as sent: the deleted row is gone, the others are unchanged and synchronised.
  EXPECT_EQ(Rows(), "changed:0:1:0,new:0:1:0");
}

TEST_F(PeopleSync, DeletionsOnTheServerRemoveUnchangedRows) {
  StoreSynced(a_, "a");
  ASSERT_EQ(list_->LoadPeople(), 1);
  // The first deletion hits an unchanged local row and removes it. The second names a person who
  // was never stored here, and it must not create a row.
  server_->SetPeople("T123456", {OnServer(a_, "a", 13, 2), OnServer(b_, "never here", 14, 2)});
  EXPECT_EQ(list_->SyncPeople(), 1);
  EXPECT_EQ(Rows(), "");
  EXPECT_TRUE(list_->Snapshot().vecPeople.empty());
}

TEST_F(PeopleSync, TheServersHostWinsAndASecondServerHostIsSentBack) {
  StoreSynced("CCCCCCCC-BBBB-CCCC-DDDD-EEEEEEEEEEEE", "local host", 0, true);
  ASSERT_EQ(list_->LoadPeople(), 1);
  // Three people claim to be host. The local one loses to the server, and of the server's two the
  // one with version 14 stays. The other is sent back as a change with its host flag cleared, so
  // that both sides end with a single host.
  server_->SetPeople("T123456", {OnServer(a_, "old host", 13, 0, true), OnServer(b_, "new host", 14, 0, true)});
  EXPECT_EQ(list_->SyncPeople(), 1);
  EXPECT_EQ(One("SELECT group_concat(sPersonName) FROM PEOPLE_LIST WHERE bIsHost = 1"), "new host");
  const std::vector<Json::Value> sent = Uploaded();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0]["sPersonName"].asString(), "old host");
  EXPECT_EQ(sent[0]["bIsHost"].asInt(), 0);
  EXPECT_EQ(sent[0]["iDelFlag"].asInt(), 1);
}

TEST_F(PeopleSync, FailuresLeaveTheDatabaseAsItWas) {
  StoreSynced(a_, "changed", 1);
  ASSERT_EQ(list_->LoadPeople(), 1);
  const std::string rows = Rows();
  server_->Override("downloaddata", MakeReply(500, "{\"msg\":\"busy\"}"));
  // -2 is a failed download and -4 a failed upload. An override answers one request, so the second
  // round gets past the download and fails at the upload.
  EXPECT_EQ(list_->SyncPeople(), -2);
  server_->Override("uploaddata", MakeReply(500, "{\"msg\":\"busy\"}"));
  EXPECT_EQ(list_->SyncPeople(), -4);
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(One("SELECT iPepListVersion FROM CLIENT_CONFIG"), "12");
  EXPECT_EQ(list_->Versions().iPepListVersion, 12);
  // A write that fails inside the merge fails the whole synchronisation. The merge is written
  // after the upload (no lock is held across the exchanges), so the server has the upload already:
  // the local changes stay marked and the next round brings the server's copy back.
  server_->SetPeople("T123456", {OnServer(b_, "from server", 13, 0)});
  // The upload refused above is counted too, so the later check compares with this number plus
  // one.
  const std::size_t uploads = server_->Requests("uploaddata").size();
  // The trigger makes the insert of the server's new person fail. The rows must then equal the
  // earlier ones, so an update of the local row may not remain on its own.
  ASSERT_TRUE(db_.Exec("CREATE TRIGGER refuse BEFORE INSERT ON PEOPLE_LIST BEGIN SELECT RAISE(ABORT, 'no'); END"));
  EXPECT_EQ(list_->SyncPeople(), -5);
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(One("SELECT iPepListVersion FROM CLIENT_CONFIG"), "12");
  EXPECT_EQ(server_->Requests("uploaddata").size(), uploads + 1);
  ASSERT_TRUE(db_.Exec("DROP TRIGGER refuse"));
  EXPECT_EQ(list_->SyncPeople(), 1);
  EXPECT_EQ(Rows(), "changed:0:1:0,from server:0:1:0");
}

}  // namespace
