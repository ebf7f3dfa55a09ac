// The people list's operations against a real people database: what they change in memory and in
// the table, and that a failed write changes neither.
#include <filesystem>

#include "core/PeopleDb.h"
#include "tests/core/people/PeopleDbFixture.h"

namespace {

class PeopleListTest : public PeopleDbTest {
 protected:
  void SetUp() override {
    PeopleDbTest::SetUp();
    ASSERT_EQ(list_.LoadPeople(), 1);
  }
  // Makes every write of PEOPLE_LIST fail from now on.
  void BreakWrites() {
    // These triggers fire once per row touched, so a statement that matches no row still succeeds,
    // and reading is not affected.
    for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
      ASSERT_TRUE(db_.Exec(std::string("CREATE TRIGGER no_") + op + " BEFORE " + op +
                           " ON PEOPLE_LIST BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
  }
  // Gives the whole table as one text, each person as name:bIsHost:iDataOpt. The inner query puts
  // the rows in key order before they are joined.
  std::string Rows() { return One("SELECT group_concat(sPersonName || ':' || bIsHost || ':' || iDataOpt, ',') FROM "
                                  "(SELECT * FROM PEOPLE_LIST ORDER BY AutoCode)"); }
  CPeopleList list_ = MakeList();
};

TEST_F(PeopleListTest, AddingKeepsOneHostAndGivesTheRowKey) {
  EXPECT_EQ(list_.GetMaxAutoCode(), 0);
  // An empty list gives -2; a list that has persons but no host gives -1.
  EXPECT_EQ(list_.GetHostIndex(false), -2);
  PeopleInfo a = Person(L"甲", true);
  PeopleInfo b = Person(L"O'Neil \"乙\"");
  ASSERT_EQ(list_.AddPerson(a), 1);
  ASSERT_EQ(list_.AddPerson(b), 1);
  EXPECT_GT(a.ipeopleId, 0);
  EXPECT_EQ(b.ipeopleId, list_.GetMaxAutoCode());
  EXPECT_EQ(list_.GetHostIndex(false), 0);  // adding a non-host leaves the host
  PeopleInfo c = Person(L"丙", true);
  ASSERT_EQ(list_.AddPerson(c), 1);
  EXPECT_EQ(list_.GetHostIndex(false), 2);
  const PeopleInfoList people = list_.Snapshot();
  EXPECT_FALSE(people.vecPeople[0].bIsHost);
  // Losing the host flag is itself a change to the person, so the mark goes from 0 to 1, while the
  // two newly added persons without such a change keep 0.
  EXPECT_EQ(people.vecPeople[0].iDataOpt, kPeopleChanged);
  EXPECT_EQ(Rows(), platform::WideToGbk(L"甲:0:1,O'Neil \"乙\":0:0,丙:1:0"));
  // The quote survives a load.
  CPeopleList again = MakeList();
  ASSERT_EQ(again.LoadPeople(), 1);
  PeopleInfo read;
  ASSERT_EQ(again.GetPersonByGuid(b.dGuid, read), 1);
  EXPECT_EQ(read.sPersonName, b.sPersonName);
  EXPECT_FALSE(read.bIsZeRurid);
  EXPECT_EQ(list_.SavePeople(), 1);  // nothing pending
}

TEST_F(PeopleListTest, UpdatesMoveTheHostAndUnknownKeysChangeNothing) {
  PeopleInfo a = Person(L"甲", true);
  PeopleInfo b = Person(L"乙");
  list_.AddPerson(a);
  list_.AddPerson(b);
  // The result 1 means that no write failed, not that a person was found: nobody has the key 999.
  // Removal differs and returns 0 for an unknown GUID.
  EXPECT_EQ(list_.UpdatePersonById(999, b), 1);
  EXPECT_EQ(list_.UpdatePersonByGuid(Person(L"x").dGuid, b), 1);
  PeopleInfo newHost = b;
  newHost.bIsHost = true;
  newHost.sPersonName = "B2";
  ASSERT_EQ(list_.UpdatePersonByGuid(b.dGuid, newHost), 1);
  EXPECT_EQ(list_.GetHostIndex(false), 1);
  // Both rows carry the mark 1: the new host for its own edit, the old one for losing the flag.
  EXPECT_EQ(Rows(), platform::WideToGbk(L"甲:0:1,B2:1:1"));
  PeopleInfo host;
  ASSERT_EQ(list_.GetHostPerson(host, false), 1);
  EXPECT_EQ(host.sPersonName, "B2");
  // A host that stops being one leaves no host behind in the list.
  newHost.bIsHost = false;
  ASSERT_EQ(list_.UpdatePersonById(b.ipeopleId, newHost), 1);
  EXPECT_EQ(list_.GetHostPerson(host, true), 0);
}

TEST_F(PeopleListTest, RemovalDeletesNewPersonsAndMarksLoadedOnes) {
  PeopleInfo a = Person(L"甲");
  PeopleInfo b = Person(L"乙", true);
  PeopleInfo c = Person(L"丙");
  list_.AddPerson(a);
  list_.AddPerson(b);
  list_.AddPerson(c);
  EXPECT_EQ(list_.RemovePersonByGuid(Person(L"x").dGuid), 0);
  ASSERT_EQ(list_.RemovePersonByGuid(a.dGuid), 1);  // added since the load: its row goes
  EXPECT_EQ(list_.GetHostIndex(false), 0);          // the host index follows the removal
  EXPECT_EQ(Rows(), platform::WideToGbk(L"乙:1:0,丙:0:0"));
  // A second list on the same database holds these persons as loaded, not as added, and that
  // decides how a removal treats them.
  CPeopleList loaded = MakeList();
  ASSERT_EQ(loaded.LoadPeople(), 1);
  ASSERT_EQ(loaded.RemovePersonByGuid(c.dGuid), 1);  // read from the database: kept, marked deleted
  EXPECT_EQ(Rows(), platform::WideToGbk(L"乙:1:0,丙:0:2"));
  PeopleInfo found;
  // A lookup by GUID still finds a person marked deleted, while GetAllPersons leaves it out.
  // GetOtherPersons leaves out the host as well, so nothing remains there.
  EXPECT_EQ(loaded.GetPersonByGuid(c.dGuid, found), 1);
  PeopleInfoList all;
  loaded.GetAllPersons(all);
  EXPECT_EQ(all.vecPeople.size(), 1u);
  std::vector<PeopleInfo> others;
  loaded.GetOtherPersons(others);
  EXPECT_TRUE(others.empty());
  // Removing the host clears the host index; the deleted person is never picked as host.
  ASSERT_EQ(loaded.RemovePersonByGuid(b.dGuid), 1);
  // Both persons are now marked deleted, so even with true nobody can be picked. The former host's
  // row keeps its host flag of 1 beside the mark 2.
  EXPECT_EQ(loaded.GetHostIndex(true), -1);
  EXPECT_EQ(Rows(), platform::WideToGbk(L"乙:1:2,丙:0:2"));
}

TEST_F(PeopleListTest, GetHostIndexPicksTheFirstLivePerson) {
  PeopleInfo a = Person(L"甲");
  PeopleInfo b = Person(L"乙");
  list_.AddPerson(a);
  list_.AddPerson(b);
  EXPECT_EQ(list_.GetHostIndex(false), -1);
  // With true the call makes the first person the host and stores that, yet it still returns -1;
  // only the next call gives the new index, 0.
  EXPECT_EQ(list_.GetHostIndex(true), -1);
  EXPECT_EQ(Rows(), platform::WideToGbk(L"甲:1:1,乙:0:0"));
  EXPECT_EQ(list_.GetHostIndex(false), 0);
}

TEST_F(PeopleListTest, FailedWritesChangeNeitherMemoryNorTable) {
  PeopleInfo a = Person(L"甲", true);
  list_.AddPerson(a);
  BreakWrites();
  const PeopleInfoList before = list_.Snapshot();
  const std::string rows = Rows();
  // Adding a host would also take the flag from the first person, so a failure must leave that
  // person's mark and the host index alone as well.
  PeopleInfo b = Person(L"乙", true);
  EXPECT_EQ(list_.AddPerson(b), 0);
  // AddPerson puts the new row's key into the person passed to it; after a failure the key is
  // still -1.
  EXPECT_EQ(b.ipeopleId, -1);
  PeopleInfo changed = a;
  changed.sPersonName = "changed";
  EXPECT_EQ(list_.UpdatePersonById(a.ipeopleId, changed), 0);
  EXPECT_EQ(list_.RemovePersonByGuid(a.dGuid), 0);
  const PeopleInfoList after = list_.Snapshot();
  ASSERT_EQ(after.vecPeople.size(), before.vecPeople.size());
  EXPECT_EQ(after.vecPeople[0].sPersonName, before.vecPeople[0].sPersonName);
  EXPECT_EQ(after.vecPeople[0].iDataOpt, before.vecPeople[0].iDataOpt);
  EXPECT_EQ(after.iHostIndex, before.iHostIndex);
  EXPECT_EQ(Rows(), rows);
}

TEST_F(PeopleListTest, WithoutADatabaseNothingIsClaimed) {
  CPeopleList none(CPeopleList::Services{[] { return static_cast<IDbAccess*>(nullptr); }, {}, {}});
  PeopleInfo a = Person(L"甲");
  EXPECT_EQ(none.LoadPeople(), 0);
  EXPECT_EQ(none.AddPerson(a), 0);
  EXPECT_EQ(none.DeletePersonDays(1), 0);
  EXPECT_EQ(none.GetMaxAutoCode(), 0);
  PeopleInfo host;
  EXPECT_EQ(none.GetHostPerson(host, false), 0);
  EXPECT_EQ(none.SyncPeople(), -5);
}

TEST_F(PeopleListTest, DeletingDaysTouchesOnlyThatPerson) {
  ASSERT_TRUE(db_.Exec("INSERT INTO AlmanacDay VALUES (1, 7), (2, 7), (3, 8)"));
  // The result 1 means success and is not a row count, since two rows go. The list is empty here,
  // so the person need not be in it.
  EXPECT_EQ(list_.DeletePersonDays(7), 1);
  EXPECT_EQ(One("SELECT group_concat(nPeopleId) FROM AlmanacDay"), "8");
}

}  // namespace
