// The result-database manager: accessors made on first request over the context's databases, kept,
// released; and the accessor frame's attach rule.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "core/commands/AlmanacDayRecords.h"
#include "readings/db/CAstroDbMgr.h"

namespace {

using namespace readings_test;

// Runs the manager against a shelf of databases that counts how often it is asked for one. That
// count shows whether an accessor was reused or made anew, which the pointers alone could not
// prove after a release. The shelf owns the databases and is declared before the manager, so it
// outlives it. A last test drives a single accessor directly, without a manager.
class AstroDbMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shelf_.Put(6, ShippedCustomResultDb());
    shelf_.Put(13, "");  // the ephemeris type has no file: an empty database
  }
  DbShelf shelf_;
  CAstroDbMgr mgr_;
};

TEST_F(AstroDbMgrTest, GettersFailBeforeInit) {
  // A recognisable dummy address that is compared but never dereferenced: a failing getter has to
  // leave the caller's pointer as it was.
  ICustomDbAccess* untouched = reinterpret_cast<ICustomDbAccess*>(0x1);
  EXPECT_FALSE(mgr_.GetCustomDbAccess(&untouched));
  EXPECT_EQ(untouched, reinterpret_cast<ICustomDbAccess*>(0x1));
  EXPECT_FALSE(mgr_.Init(nullptr));
  EXPECT_FALSE(mgr_.GetCustomDbAccess(&untouched));
  EXPECT_EQ(shelf_.requests, 0);
}

TEST_F(AstroDbMgrTest, AccessorIsMadeOnceAndRemadeAfterRelease) {
  ASSERT_TRUE(mgr_.Init(&shelf_));
  EXPECT_FALSE(mgr_.Init(nullptr));  // the former service stays
  ICustomDbAccess* first = nullptr;
  ICustomDbAccess* second = nullptr;
  ASSERT_TRUE(mgr_.GetCustomDbAccess(&first));
  ASSERT_TRUE(mgr_.GetCustomDbAccess(&second));
  EXPECT_EQ(first, second);
  // Two getter calls but one request, so the second was answered from the kept accessor.
  EXPECT_EQ(shelf_.requests, 1);

  EXPECT_TRUE(mgr_.ReleaseAll());
  ICustomDbAccess* third = nullptr;
  ASSERT_TRUE(mgr_.GetCustomDbAccess(&third));
  EXPECT_EQ(shelf_.requests, 2);
  // The new accessor reads the same, still open database.
  CCYjInfo yiJi;
  EXPECT_TRUE(third->GetDayYiJi(DateInfo(2012, 5, 1), yiJi));
  EXPECT_FALSE(yiJi.sAppropriate.empty());
}

TEST_F(AstroDbMgrTest, ReleaseOfNothingIsTrue) { EXPECT_TRUE(mgr_.ReleaseAll()); }

TEST_F(AstroDbMgrTest, GetterFailsWhenTheContextGivesNoDatabase) {
  ASSERT_TRUE(mgr_.Init(&shelf_));
  IBaziDbAccess* bazi = nullptr;
  EXPECT_FALSE(mgr_.GetBaziDbAccess(&bazi));
  EXPECT_EQ(bazi, nullptr);
  EXPECT_FALSE(mgr_.GetBaziDbAccess(&bazi));
  // Type 6 and 13 are on the shelf but not this one. Each failed call asks the shelf anew.
  EXPECT_EQ(shelf_.requests, 2);  // nothing was kept, so it asked again
}

TEST_F(AstroDbMgrTest, EphemerisAccessorAttachesToAnEmptyDatabase) {
  ASSERT_TRUE(mgr_.Init(&shelf_));
  IXzDsDbAccess* xzds = nullptr;
  EXPECT_TRUE(mgr_.GetXzDsDbAccess(&xzds));
  EXPECT_NE(xzds, nullptr);
  // Attaching does not look for tables; a missing one shows up only when a query fails.
  DbRows rows;
  EXPECT_FALSE(shelf_.Db(13)->Query("SELECT * FROM advices", {}, rows));
}

TEST_F(AstroDbMgrTest, DeletingTheManagerLeavesTheDatabasesOpen) {
  {
    // The inner scope destroys the manager and its accessor before the database is queried again.
    CAstroDbMgr mgr;
    ASSERT_TRUE(mgr.Init(&shelf_));
    ICustomDbAccess* custom = nullptr;
    ASSERT_TRUE(mgr.GetCustomDbAccess(&custom));
  }
  DbRows rows;
  EXPECT_TRUE(shelf_.Db(6)->Query("SELECT count(*) FROM advices", {}, rows));
}

TEST(ResultDbAccessorFrame, InitRefusesNullAndKeepsTheFormerDatabase) {
  TempFolder temp;
  DbShelf shelf;
  shelf.Put(6, ShippedCustomResultDb());
  CCustomDbAccess access;
  CCYjInfo yiJi;
  // A marker that shows whether a failed read writes to the caller's structure.
  yiJi.sAppropriate = "untouched";
  EXPECT_FALSE(access.GetDayYiJi(DateInfo(2012, 5, 1), yiJi));  // nothing attached
  EXPECT_EQ(yiJi.sAppropriate, "untouched");
  EXPECT_FALSE(access.Init(nullptr));
  EXPECT_TRUE(access.Init(shelf.Db(6)));
  EXPECT_FALSE(access.Init(nullptr));
  EXPECT_TRUE(access.Uninit());
  // Neither the refused null nor Uninit detaches the database, so the read still succeeds.
  EXPECT_TRUE(access.GetDayYiJi(DateInfo(2012, 5, 1), yiJi));
}

}  // namespace
