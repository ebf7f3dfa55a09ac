// Every older layout of the people database is brought to the current one, and its persons
// survive with their fields.
#include <filesystem>

#include "tests/core/people/PeopleDbFixture.h"
#include "util/VqHelp.h"

namespace {

class PeopleDbUpgradeTest : public PeopleDbTest {
 protected:
  PeopleDbUpgradeTest() { layout_ = 1; }
  // Adds what the file of a layout version holds beyond the template.
  void MakeLayout(int version) {
    if (version >= 2) {
      ASSERT_TRUE(db_.Exec("CREATE TABLE AlmanacDay (AlmanDayId int DEFAULT 0, nDateId integer, nPeopleId int)"));
      ASSERT_TRUE(db_.Exec("INSERT INTO AlmanacDay (nDateId, nPeopleId) VALUES (1, 1)"));
    }
    if (version >= 3) {
      ASSERT_TRUE(db_.Exec("CREATE TABLE PepHuangLiItem (nHuliId int, nPeopleId int)"));
      ASSERT_TRUE(db_.Exec("CREATE TABLE BirthDef (nHuliId int, nPeopleId int)"));
    }
    if (version >= 4) {
      ASSERT_TRUE(db_.Exec("ALTER TABLE PEOPLE_LIST ADD COLUMN sWdZone varchar(10); ALTER TABLE PEOPLE_LIST ADD "
                           "COLUMN iTimeZone int; ALTER TABLE PEOPLE_LIST ADD COLUMN iLatitude int; ALTER TABLE "
                           "PEOPLE_LIST ADD COLUMN iLatitude_ex int"));
    }
    if (version >= 6) {
      ASSERT_TRUE(db_.Exec("CREATE TABLE stenography (id integer PRIMARY KEY AUTOINCREMENT, create_date datetime, "
                           "content text)"));
    }
    ASSERT_TRUE(db_.Exec("UPDATE CLIENT_CONFIG SET iClientDbVersion = ?, iPepListVersion = 5", {version}));
  }
  void InsertOld(const std::string& guid, const std::wstring& name, int host, int dataOpt) {
    ASSERT_TRUE(db_.Exec("INSERT INTO PEOPLE_LIST (dGuid, sPersonName, sSex, iYear, iMonth, iDay, bLeap, bIsHost, "
                         "iDataOpt, iSynchronize, sHeadImg, iGroupId) VALUES (?, ?, ?, 1985, 6, 15, 1, ?, ?, 1, "
                         "'005.png', 3)",
                         {guid, platform::WideToGbk(name), platform::WideToGbk(L"男"), host, dataOpt}));
  }
};

TEST_F(PeopleDbUpgradeTest, EveryOlderLayoutIsUpgradedAndItsPersonsSurvive) {
  for (int version : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE("layout version " + std::to_string(version));
    db_.Close();  // a fresh file for each layout
    std::filesystem::remove(temp_.File("mybook.db"));
    SetUp();
    if (version == 8) {
      MakeLayout(7);
      ASSERT_TRUE(db_.Exec("UPDATE CLIENT_CONFIG SET iClientDbVersion = 8"));
    } else {
      MakeLayout(version);
    }
    const std::string a = "11111111-2222-3333-4444-555555555555";
    const std::string b = "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE";
    InsertOld(a, L"甲 淺", 0, 0);
    InsertOld(b, L"乙", 1, 0);
    if (version < 8) InsertOld(a, L"甲 淺 (changed copy)", 0, 1);  // a duplicate the upgrade removes
    CPeopleList list = MakeList();
    ASSERT_EQ(list.LoadPeople(), 1);
    EXPECT_EQ(One("SELECT iClientDbVersion FROM CLIENT_CONFIG"), "8");
    for (const char* table : {"AlmanacDay", "PepHuangLiItem", "BirthDef", "stenography"}) {
      EXPECT_TRUE(db_.TableExists(table)) << table;
    }
    const PeopleInfoList people = list.Snapshot();
    ASSERT_EQ(people.vecPeople.size(), 2u);
    const PeopleInfoOpt& kept = VqHelp::GUID2CSTR(people.vecPeople[0].dGuid) == a ? people.vecPeople[0]
                                                                                  : people.vecPeople[1];
    // The changed copy is the one that stays.
    EXPECT_EQ(platform::GbkToWide(kept.sPersonName), version < 8 ? L"甲 淺 (changed copy)" : L"甲 淺");
    EXPECT_EQ(platform::GbkToWide(kept.sSex), L"男");
    EXPECT_EQ(kept.iYear, 1985);
    EXPECT_TRUE(kept.bLeap);
    EXPECT_EQ(kept.sHeadImg, "005.png");
    EXPECT_EQ(kept.iGroupId, 3);
    EXPECT_EQ(kept.iVersion, 5);
    EXPECT_EQ(kept.iOrigin, kOriginDatabase);
    EXPECT_EQ(list.GetHostIndex(false), VqHelp::GUID2CSTR(people.vecPeople[0].dGuid) == b ? 0 : 1);
    // Day data of layout 2 is cleared by the upgrade; a current file keeps its days.
    if (version == 2) {
      EXPECT_EQ(One("SELECT COUNT(*) FROM AlmanacDay"), "0");
    }
  }
}

TEST_F(PeopleDbUpgradeTest, DuplicatesKeepTheHostCopy) {
  const std::string g = "11111111-2222-3333-4444-555555555555";
  InsertOld(g, L"plain", 0, 0);
  InsertOld(g, L"host", 1, 0);
  InsertOld(g, L"changed", 0, 1);
  InsertOld(g, L"deleted host", 1, 2);
  CPeopleList list = MakeList();
  ASSERT_EQ(list.LoadPeople(), 1);
  ASSERT_EQ(list.Snapshot().vecPeople.size(), 1u);
  EXPECT_EQ(list.Snapshot().vecPeople[0].sPersonName, "host");
}

TEST_F(PeopleDbUpgradeTest, ASecondStoredHostLosesItsFlagInMemoryAndTable) {
  MakeLayout(8);
  ASSERT_TRUE(db_.Exec("UPDATE CLIENT_CONFIG SET iClientDbVersion = 8"));
  InsertOld("11111111-2222-3333-4444-555555555555", L"first", 1, 0);
  InsertOld("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE", L"second", 1, 0);
  CPeopleList list = MakeList();
  ASSERT_EQ(list.LoadPeople(), 1);
  const PeopleInfoList people = list.Snapshot();
  EXPECT_EQ(people.iHostIndex, 0);
  EXPECT_FALSE(people.vecPeople[1].bIsHost);
  EXPECT_EQ(One("SELECT bIsHost || '/' || iDataOpt FROM PEOPLE_LIST WHERE sPersonName = 'second'"), "0/1");
  EXPECT_EQ(One("SELECT bIsHost FROM PEOPLE_LIST WHERE sPersonName = 'first'"), "1");
}

}  // namespace
