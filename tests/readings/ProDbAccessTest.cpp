// The pro accessor over a ProResult.db fixture: hexagrams and pair scores, friend saves, friend
// reads and the matching searches.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "readings/db/ProDbAccess.h"

namespace {

using namespace readings_test;

class ProDbAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_ = std::make_unique<SchemaDb>(temp_.Path() / "ProResult.db", "ProResult.db");
    ASSERT_TRUE(access_.Init(&fixture_->Db()));
  }
  // Name and mail derive from the login, so a stored row can be traced to the save that wrote it.
  // Year and sex are parameters because the searches filter on them. sCity stays unset, which the
  // failed-update test relies on.
  FriendSaveParam Friend(std::uint32_t uid, const std::string& login, int year = 1990, int sex = 0) {
    FriendSaveParam param;
    param.iSour = 3;
    param.friendInfo.lUid = uid;
    param.friendInfo.sLoginID = login;
    param.friendInfo.sPepName = login + "名";
    param.friendInfo.glDate = DateInfo(year, 5, 1, 9, 7);
    param.friendInfo.iSex = sex;
    param.friendInfo.sPhone = "13800000000";
    param.friendInfo.sEmail = login + "@example.org";
    return param;
  }
  FriendMlInfoRecord Keys(std::uint32_t uid, int sameXz = 0, int goodXz = 0, int goodSx1 = 0, int goodSx2 = 0) {
    FriendMlInfoRecord keys;
    keys.lUid = uid;
    keys.sXz = "白羊";
    keys.iSameXz = sameXz;
    keys.iGoodXz = goodXz;
    keys.iGoodSx1 = goodSx1;
    keys.iGoodSx2 = goodSx2;
    return keys;
  }
  int Count(const std::string& table) {
    DbRows rows;
    EXPECT_TRUE(fixture_->Db().Query("SELECT COUNT(*) FROM " + table, {}, rows));
    return std::stoi(rows.at(0).at(0));
  }
  TempFolder temp_;
  std::unique_ptr<SchemaDb> fixture_;
  CProDbAccess access_;
};

TEST_F(ProDbAccessTest, SavingTwiceUpdatesTheOneRowOfAnUnsignedId) {
  // This id is above 2147483647, the largest signed 32-bit value. Written as a signed int it would
  // be stored as -1294967296, which the check on the lUid column would catch.
  const std::uint32_t uid = 3000000000u;
  ASSERT_TRUE(access_.SaveFriendInfo(Friend(uid, "first"), Keys(uid, 7)));
  // An old date makes the refresh visible: both saves may fall in the same minute, and the stored
  // time has no seconds.
  fixture_->Exec("UPDATE FriendInfo SET dLastDate = '2000-01-01 00:00'");
  FriendSaveParam again = Friend(uid, "second");
  again.friendInfo.sCity = "杭州";
  ASSERT_TRUE(access_.SaveFriendInfo(again, Keys(uid, 8)));
  EXPECT_EQ(Count("FriendInfo"), 1);
  EXPECT_EQ(Count("FriendMlInfo"), 1);
  DbRows rows;
  ASSERT_TRUE(fixture_->Db().Query("SELECT sLoginID, dLastDate, sCity, lUid FROM FriendInfo", {}, rows));
  // The second save passed the login "second", but the row keeps "first": an update writes the
  // name and the city, not the login.
  EXPECT_EQ(rows[0][0], "first");
  EXPECT_NE(rows[0][1], "2000-01-01 00:00");
  EXPECT_EQ(rows[0][1].size(), 16u);
  EXPECT_EQ(rows[0][2], "杭州");
  EXPECT_EQ(rows[0][3], "3000000000");

  StructFriendInfo key;
  key.lUid = uid;
  FriendInfoResult result;
  ASSERT_TRUE(access_.GetFriendInfo(key, result));
  EXPECT_EQ(result.iSuccess, 1);
  EXPECT_EQ(result.sMessage, "成功");
  EXPECT_EQ(result.friendInfo.lUid, uid);
  EXPECT_EQ(result.friendInfo.glDate.minute, 7);
  EXPECT_EQ(result.friendInfo.sPepName, "second名");
  const Json::Value json = result.friendInfo.ToJson();
  EXPECT_EQ(json.size(), 15u);
  EXPECT_TRUE(json["glDate"].isObject());
  // The JSON carries the id as a signed int, so it appears as 3000000000 - 4294967296 =
  // -1294967296, while the struct and the column hold the unsigned value.
  EXPECT_EQ(json["lUid"].asInt(), static_cast<int>(uid));
}

TEST_F(ProDbAccessTest, AnUpdateWhoseKeysHaveNoRowKeepsTheFriendsUpdate) {
  // The keys' lUid names no FriendMlInfo row: that update changes nothing, the friend's stands.
  ASSERT_TRUE(access_.SaveFriendInfo(Friend(1, "one"), Keys(1, 4)));
  FriendSaveParam changed = Friend(1, "one");
  changed.friendInfo.sCity = "changed";
  EXPECT_TRUE(access_.SaveFriendInfo(changed, Keys(99, 5)));
  DbRows rows;
  ASSERT_TRUE(fixture_->Db().Query("SELECT sCity FROM FriendInfo", {}, rows));
  EXPECT_EQ(rows.at(0).at(0), "changed");
  rows.clear();
  ASSERT_TRUE(fixture_->Db().Query("SELECT lUid, iSameXz FROM FriendMlInfo", {}, rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (DbRow{"1", "4"}));
}

TEST_F(ProDbAccessTest, ASaveWhoseStatementFailsKeepsNothing) {
  ASSERT_TRUE(access_.SaveFriendInfo(Friend(1, "one"), Keys(1)));
  // An insert whose second statement fails leaves no friend row behind.
  fixture_->Exec("DROP TABLE FriendMlInfo");
  EXPECT_FALSE(access_.SaveFriendInfo(Friend(2, "two"), Keys(2)));
  EXPECT_EQ(Count("FriendInfo"), 1);
  // So does an update.
  FriendSaveParam changed = Friend(1, "one");
  changed.friendInfo.sCity = "changed";
  EXPECT_FALSE(access_.SaveFriendInfo(changed, Keys(1)));
  DbRows rows;
  ASSERT_TRUE(fixture_->Db().Query("SELECT sCity FROM FriendInfo", {}, rows));
  // Empty is the city from the first save. Finding "changed" here would mean that the friend's
  // update outlived the failed second statement.
  EXPECT_EQ(rows.at(0).at(0), "");
}

TEST_F(ProDbAccessTest, FriendReadsByLoginIdAndTheirFailures) {
  ASSERT_TRUE(access_.SaveFriendInfo(Friend(5, "five"), Keys(5)));
  StructFriendInfo key;
  // No row has the id 77, so finding id 5 shows that a given login takes precedence over lUid.
  key.lUid = 77;
  key.sLoginID = "five";
  FriendInfoResult found;
  ASSERT_TRUE(access_.GetFriendInfo(key, found));
  EXPECT_EQ(found.friendInfo.lUid, 5u);
  key.sLoginID = "nobody";
  FriendInfoResult missing;
  missing.friendInfo.sPepName = "kept";
  EXPECT_FALSE(access_.GetFriendInfo(key, missing));
  EXPECT_EQ(missing.iErrorCode, -2);
  EXPECT_EQ(missing.sMessage, "记录不存在");
  EXPECT_EQ(missing.friendInfo.sPepName, "kept");
  fixture_->Exec("DROP TABLE FriendInfo");
  EXPECT_FALSE(access_.GetFriendInfo(key, missing));
  EXPECT_EQ(missing.iErrorCode, -1);
  EXPECT_EQ(missing.sMessage, "访问数据库失败");
}

TEST_F(ProDbAccessTest, MatchingBySharedKeyNeverReturnsTheAccount) {
  ASSERT_TRUE(access_.SaveFriendInfo(Friend(1, "me", 1990, 1), Keys(1, 4)));
  ASSERT_TRUE(access_.SaveFriendInfo(Friend(2, "a", 1990, 0), Keys(2, 4)));
  ASSERT_TRUE(access_.SaveFriendInfo(Friend(3, "b", 1990, 1), Keys(3, 4)));
  ASSERT_TRUE(access_.SaveFriendInfo(Friend(4, "c", 1990, 0), Keys(4, 5)));
  FriendMatchParam param;
  param.sLoginID = "me";
  param.iKind = 0;
  FriendMatchResult result;
  ASSERT_TRUE(access_.MatchFriends(param, result));
  EXPECT_EQ(result.sMessage, "获取数据成功");
  // Friends 2 and 3 share the key 4. Friend 1 has it too but is the account itself, and friend 4
  // has 5. The default sex doesn't filter.
  ASSERT_EQ(result.vecFriends.size(), 2u);
  param.iSex = 0;
  ASSERT_TRUE(access_.MatchFriends(param, result));
  ASSERT_EQ(result.vecFriends.size(), 1u);
  EXPECT_EQ(result.vecFriends[0].sLoginID, "a");
  param.iKind = 1;  // the animal keys are all 0: everyone else shares it
  ASSERT_TRUE(access_.MatchFriends(param, result));
  // The sex filter is still 0, which leaves a and c. The same result object holds 2, 1 and then 2
  // entries, so each search replaces the list rather than adding to it.
  EXPECT_EQ(result.vecFriends.size(), 2u);

  struct Case {
    int sex, kind;
    const char* login;
    int code;
    const char* message;
  } failures[] = {
      {2, 0, "me", -1, "性别参数错误"},
      {-1, 6, "me", -1, "操作码参数错误"},
      {-1, 0, "ghost", -2, "帐号记录不存在"},
      {1, 0, "me", -2, "找不到满足条件的记录"},
  };
  // With b moved to sex 0, the account is the one row left with sex 1 and key 4. The last case
  // finds nobody because the account isn't offered to itself.
  fixture_->Exec("UPDATE FriendInfo SET iSex = 0 WHERE sLoginID = 'b'");
  for (const auto& c : failures) {
    FriendMatchParam bad;
    bad.iSex = c.sex;
    bad.iKind = c.kind;
    bad.sLoginID = c.login;
    FriendMatchResult out;
    // One entry is put in beforehand to show that a failed search sets the code and message but
    // leaves the list alone.
    out.vecFriends.resize(1);
    EXPECT_FALSE(access_.MatchFriends(bad, out)) << c.message;
    EXPECT_EQ(out.iErrorCode, c.code);
    EXPECT_EQ(out.sMessage, c.message);
    EXPECT_EQ(out.vecFriends.size(), 1u);
  }
}

TEST_F(ProDbAccessTest, GoodMatchesTakeTwoQueriesWithinEightYears) {
  ASSERT_TRUE(access_.SaveFriendInfo(Friend(1, "me", 1990), Keys(1, 0, 3, 5, 6)));
  std::uint32_t uid = 10;
  // Strict friends share iGoodXz 3 and iGoodSx1 5 with the account; the loose ones share only
  // iGoodSx2 6.
  for (int i = 0; i < 4; ++i, ++uid) ASSERT_TRUE(access_.SaveFriendInfo(Friend(uid, "strict"), Keys(uid, 0, 3, 5, 0)));
  for (int i = 0; i < 4; ++i, ++uid) ASSERT_TRUE(access_.SaveFriendInfo(Friend(uid, "loose"), Keys(uid, 0, 0, 0, 6)));
  // 1981 is nine years from 1990 and falls outside the window although the keys match; 1998 is
  // exactly eight years away and counts.
  ASSERT_TRUE(access_.SaveFriendInfo(Friend(uid, "old", 1981), Keys(uid, 0, 3, 5, 6)));
  ++uid;
  ASSERT_TRUE(access_.SaveFriendInfo(Friend(uid, "edge", 1998), Keys(uid, 0, 3, 5, 6)));
  FriendMatchParam param;
  param.lUid = 1;
  param.iKind = 5;
  FriendMatchResult result;
  ASSERT_TRUE(access_.MatchFriends(param, result));
  // Five strict matches (the four and the one born 1998), then six of the looser query.
  ASSERT_EQ(result.vecFriends.size(), 11u);
  // Only nine friends are eligible: four strict, four loose and the one born in 1998. Eleven
  // entries therefore include repeats, as a friend found by the first query can come back from the
  // second.
  for (const auto& f : result.vecFriends) EXPECT_NE(f.sLoginID, "old");

  fixture_->Exec("DELETE FROM FriendMlInfo WHERE lUid <> 1");
  // The others get a key of 99, which the account doesn't have. For this kind, finding nobody is a
  // success with an empty list, unlike the shared-key search, which reports -2.
  fixture_->Exec("INSERT INTO FriendMlInfo (lUid, iGoodXz) SELECT lUid, 99 FROM FriendInfo WHERE lUid <> 1");
  ASSERT_TRUE(access_.MatchFriends(param, result));
  EXPECT_TRUE(result.vecFriends.empty());
  EXPECT_EQ(result.sMessage, "获取数据成功");
}

TEST_F(ProDbAccessTest, HexagramsAndPairScores) {
  fixture_->Exec("INSERT INTO GuaInfo VALUES (1, '乾', '元亨', '一', '健'), (3, '屯', '难', '三', '始')");
  fixture_->Exec("INSERT INTO GuaInfos VALUES (1, 1, '潜龙', '阳'), (1, 2, '见龙', '德')");
  fixture_->Exec("INSERT INTO FsPpInfo VALUES (1, '性格', '互补'), (1, '沟通', '顺畅')");
  fixture_->Exec("INSERT INTO FrSxPpInfo VALUES ('鼠', '牛', '95分', '六合')");
  fixture_->Exec("INSERT INTO FrXgPpInfo VALUES ('a', 'b', 'c', 'd', 80, '合')");
  GuaInfoRecord record;
  std::vector<GuaYaoLine> lines;
  ASSERT_TRUE(access_.GetGuaInfo(1, record, lines));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].iOrder, 2);
  GuaInfoRecord onlyRecord;
  std::vector<GuaYaoLine> kept(1);
  // Hexagram 3 has a main row but no lines. The call returns false after filling the record, while
  // the line list keeps its old entry, so false doesn't mean that nothing was written.
  EXPECT_FALSE(access_.GetGuaInfo(3, onlyRecord, kept));
  EXPECT_EQ(onlyRecord.sGuaName, "屯");
  EXPECT_EQ(kept.size(), 1u);
  std::vector<std::string> texts{"old"};
  ASSERT_TRUE(access_.GetFsPpInfo(1, texts));
  // The entry "old" has to be gone: a successful read replaces the list.
  EXPECT_EQ(texts, (std::vector<std::string>{"互补", "顺畅"}));
  EXPECT_FALSE(access_.GetFsPpInfo(2, texts));
  int score = 0;
  std::string result;
  ASSERT_TRUE(access_.GetFrSxPp("鼠", "牛", score, result));
  // The score was stored as the text 95分, and its leading number is what comes back.
  EXPECT_EQ(score, 95);
  // The pair is ordered: the row for 鼠 and 牛 doesn't answer for 牛 and 鼠.
  EXPECT_FALSE(access_.GetFrSxPp("牛", "鼠", score, result));
  EXPECT_TRUE(access_.GetFrXgPp("a", "b", "c", "d", score, result));
  EXPECT_EQ(score, 80);
  EXPECT_FALSE(access_.GetFrZwPp("紫微", "天府", score, result));
}

TEST(ProDbAccessFailures, NoDatabaseTouchesNothing) {
  CProDbAccess access;
  FriendMatchParam param;
  FriendMatchResult result;
  result.sMessage = "kept";
  // Without a database the call stops before it sets even the message, whereas the failures with
  // one overwrite it.
  EXPECT_FALSE(access.MatchFriends(param, result));
  EXPECT_EQ(result.sMessage, "kept");
  FriendSaveParam save;
  EXPECT_FALSE(access.SaveFriendInfo(save, {}));
}

TEST(ProDbAccessShipped, ShipsHexagramsAndAnEmptyRegister) {
  SqliteDbAccess db;
  ASSERT_TRUE(db.Open(ShippedResultDb("ProResult.db").string(), "", ""));
  CProDbAccess access;
  access.Init(&db);
  GuaInfoRecord record;
  std::vector<GuaYaoLine> lines;
  ASSERT_TRUE(access.GetGuaInfo(1, record, lines));
  EXPECT_EQ(lines.size(), 7u);  // six lines and the text on using them all
  DbRows rows;
  ASSERT_TRUE(db.Query("SELECT COUNT(*) FROM FriendInfo", {}, rows));
  EXPECT_EQ(rows[0][0], "0");
}

}  // namespace
