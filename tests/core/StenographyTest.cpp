#include "core/CAtStenography.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DbTypes.h"
#include "core/SqliteDbAccess.h"
#include "core/TempFolder.h"
#include "support/PeopleDbFile.h"

namespace {

// A database manager over real people databases, one per user; switching users closes and frees
// the accessor handed out before, as the context does.
class UserDatabases : public IDbAccessMgr {
 public:
  explicit UserDatabases(TempFolder& temp) : temp_(temp) {}
  bool SwitchTo(const std::string& user) {
    db_.reset();
    auto db = std::make_unique<SqliteDbAccess>();
    if (!db->Open(temp_.File(user + ".db"), "", "")) return false;
    if (!db->TableExists("stenography") && !testsupport::MakePeopleDb(*db)) return false;
    db_ = std::move(db);
    return true;
  }
  void Close() { db_.reset(); }
  int GetDbAccess(int type, IDbAccess** out) override {
    if (type != kPeopleDb || !db_) return 0;
    *out = db_.get();
    return 1;
  }

 private:
  TempFolder& temp_;
  std::unique_ptr<SqliteDbAccess> db_;
};

class StenographyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(databases_.SwitchTo("mybook")); }
  std::int32_t Add(int y, int m, int d, const std::string& text) {
    StenographyNote note;
    note.date = DateInfo(y, m, d);
    note.content = text;
    return notes_.AddNote(note);
  }
  std::vector<std::string> Read(const DateInfo& date, int kind) {
    std::vector<StenographyNote> found;
    EXPECT_TRUE(notes_.GetNotes(date, kind, found));
    std::vector<std::string> texts;
    for (const auto& note : found) texts.push_back(note.content);
    return texts;
  }
  TempFolder temp_;
  UserDatabases databases_{temp_};
  CAtStenography notes_{&databases_};
};

using Texts = std::vector<std::string>;

TEST_F(StenographyTest, DayKindMatchesTheStoredDateTextOnly) {
  const std::int32_t id = Add(2024, 1, 5, "it's a note");
  ASSERT_GT(id, 0);
  std::vector<StenographyNote> found;
  ASSERT_TRUE(notes_.GetNotes(DateInfo(2024, 1, 5), 2, found));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].id, id);
  EXPECT_EQ(found[0].date, DateInfo(2024, 1, 5));
  EXPECT_EQ(found[0].content, "it's a note");
  EXPECT_EQ(Read(DateInfo(2024, 1, 6), 2), Texts{});

  DbRows rows;
  IDbAccess* db = nullptr;
  databases_.GetDbAccess(kPeopleDb, &db);
  ASSERT_TRUE(db->Query("SELECT create_date FROM stenography", {}, rows));
  EXPECT_EQ(rows.at(0).at(0), "2024-01-05");
}

TEST_F(StenographyTest, WeekKindRunsMondayToSundayAcrossMonthsAndYears) {
  for (int d = 7; d <= 15; ++d) Add(2024, 1, d, std::to_string(d));
  Add(2023, 12, 31, "dec31");
  Add(2024, 1, 1, "jan1");
  Add(2024, 1, 6, "jan6");
  Add(2024, 2, 29, "feb29");
  Add(2024, 3, 3, "mar3");
  Add(2024, 3, 4, "mar4");
  const Texts week2{"8", "9", "10", "11", "12", "13", "14"};
  EXPECT_EQ(Read(DateInfo(2024, 1, 10), 3), week2);  // a Wednesday
  EXPECT_EQ(Read(DateInfo(2024, 1, 14), 3), week2);  // its Sunday
  EXPECT_EQ(Read(DateInfo(2024, 1, 8), 3), week2);   // its Monday
  EXPECT_EQ(Read(DateInfo(2024, 1, 10), 5), week2);  // unknown kinds read as weeks
  EXPECT_EQ(Read(DateInfo(2024, 1, 3), 3), (Texts{"7", "jan1", "jan6"}));       // 1 Jan 2024 is a Monday
  EXPECT_EQ(Read(DateInfo(2023, 12, 27), 3), (Texts{"dec31"}));                // that week ends 31 Dec
  EXPECT_EQ(Read(DateInfo(2024, 3, 1), 3), (Texts{"feb29", "mar3"}));          // a leap week over months
  std::vector<StenographyNote> none;
  EXPECT_FALSE(notes_.GetNotes(DateInfo(2024, 1, 10), 0, none));
}

TEST_F(StenographyTest, AppendsUpdatesAndNeverReusesIds) {
  const std::int32_t a = Add(2024, 5, 1, "a");
  const std::int32_t b = Add(2024, 5, 2, "b");
  EXPECT_GT(b, a);
  StenographyNote change;
  change.id = a;
  change.date = DateInfo(1999, 1, 1);  // the stored date is kept
  change.content = "a'2";
  EXPECT_TRUE(notes_.UpdateNote(change));
  EXPECT_EQ(Read(DateInfo(2024, 5, 1), 2), Texts{"a'2"});

  StenographyNote gone;
  gone.id = b;
  EXPECT_TRUE(notes_.DeleteNote(gone));
  EXPECT_TRUE(notes_.DeleteNote(gone));  // no such row: still a success
  EXPECT_GT(Add(2024, 5, 3, "c"), b);

  std::vector<StenographyNote> list(1);
  list[0].content = "kept";
  ASSERT_TRUE(notes_.GetNotes(DateInfo(), 1, list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].content, "kept");
  EXPECT_EQ(list[1].content, "a'2");
  EXPECT_EQ(list[2].content, "c");
}

TEST_F(StenographyTest, FollowsTheUserSwitchAndFailsWithoutDatabase) {
  Add(2024, 1, 5, "first user");
  ASSERT_TRUE(databases_.SwitchTo("other"));  // the first user's accessor is freed
  Add(2024, 1, 5, "second user");
  EXPECT_EQ(Read(DateInfo(2024, 1, 5), 2), Texts{"second user"});

  databases_.Close();
  StenographyNote note;
  std::vector<StenographyNote> list;
  EXPECT_EQ(notes_.AddNote(note), -1);
  EXPECT_FALSE(notes_.UpdateNote(note));
  EXPECT_FALSE(notes_.DeleteNote(note));
  EXPECT_FALSE(notes_.GetNotes(DateInfo(2024, 1, 5), 1, list));
}

}  // namespace
