// Reminders for tools against the fake program server, and the state and flags of the user's
// profile.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/CAtRdTimeInfo.h"
#include "core/CAtRdUserInfo.h"
#include "online/OnlineFixture.h"

namespace {

class ToolReminders : public SignedInTest {
 protected:
  // The client is fetched through the lambda at each use, not when the member is built, so
  // reminders_ may be constructed before client_ is set.
  CAtRdTimeInfo reminders_{[this] { return static_cast<IServer*>(client_.get()); }};
};

AtRdDateInfo Reminder(const char* title, int y, int m, int d) {
  AtRdDateInfo r;
  r.m_iSubjectType = 7;
  r.m_sTitle = title;
  r.m_sSex = "\xC5\xAE";  // 女
  r.m_sRelation = "wife";
  r.m_dateRm[0] = y;
  r.m_dateRm[1] = m;
  r.m_dateRm[2] = d;
  r.m_iRemindType = 2;
  r.m_iEarlyDay = 3;
  return r;
}

TEST_F(ToolReminders, AddUpdateDeleteAndListThroughTheServer) {
  EXPECT_NE(reminders_.AddReminder(Reminder("wedding", 2013, 9, 9)), 0);
  EXPECT_NE(reminders_.AddReminder(Reminder("old", 2013, 1, 9)), 0);
  std::vector<AtRdDateInfo> all;
  ASSERT_TRUE(reminders_.GetReminders(all, 105));
  ASSERT_EQ(all.size(), 2u);
  // The wedding comes first although its date is the later one, so this list is not sorted by
  // date.
  EXPECT_EQ(all[0].m_sTitle, "wedding");
  EXPECT_EQ(all[0].m_iSubjectType, 7);
  EXPECT_EQ(all[0].m_sRelation, "wife");

  AtRdDateInfo changed = all[0];
  changed.m_sTitle = "anniversary";
  EXPECT_TRUE(reminders_.UpdateReminder(changed));
  EXPECT_TRUE(reminders_.DeleteReminder(all[1].m_iAutoCode));
  // A deletion travels as an update: the last body sent to this address carries the record's key
  // and iDataOpt 2. The other fields hold their defaults, so the title is empty and not "old".
  const Json::Value removal = server_->Bodies("upatrdrcddata").back()["data"][0];
  EXPECT_EQ(removal["m_iAutoCode"], all[1].m_iAutoCode);
  EXPECT_EQ(removal["iDataOpt"], 2);
  EXPECT_EQ(removal["m_sTitle"], "");
  EXPECT_EQ(removal["m_iSubjectType"], 0);

  std::vector<AtRdDateInfo> coming;
  // From 1 June only the September date is still to come. The changed title shows that the update
  // reached the server and not just the local copy.
  ASSERT_TRUE(reminders_.GetRemindersOfDate(106, DateInfo(2013, 6, 1), coming));
  ASSERT_EQ(coming.size(), 1u);
  EXPECT_EQ(coming[0].m_sTitle, "anniversary");
  std::vector<AtRdDateInfo> none;
  EXPECT_FALSE(reminders_.GetReminders(none, 104));  // the server client refuses the code
}

// When the lambda yields no server, each call reports failure in its own way: 0 for an added
// reminder and false for the others.
TEST(ToolRemindersWithoutServer, FailWithoutSending) {
  CAtRdTimeInfo reminders([] { return static_cast<IServer*>(nullptr); });
  std::vector<AtRdDateInfo> list;
  EXPECT_EQ(reminders.AddReminder(AtRdDateInfo{}), 0);
  EXPECT_FALSE(reminders.DeleteReminder(42));
  EXPECT_FALSE(reminders.UpdateReminder(AtRdDateInfo{}));
  EXPECT_FALSE(reminders.GetReminders(list, 105));
  EXPECT_FALSE(reminders.GetRemindersOfDate(105, DateInfo(2013, 6, 1), list));
}

// The login and the head picture are filled in on purpose: the tests check that a profile never
// takes them over from a record passed in.
AtRdUserRecord Profile() {
  AtRdUserRecord r;
  r.m_sUserName = "Li";
  r.m_sSex = 'm';
  r.m_sProvince = "p";
  r.m_sTqCity = "c";
  r.m_iGlYear = 1990;
  r.m_iGlMon = 5;
  r.m_iGlDay = 20;
  r.m_iGlHour = 8;
  r.m_sLoginID = "intruder";
  r.sHeadPor = "other.png";
  return r;
}

TEST(ToolUserInfo, FirstSetOnlyFromALoadedProfile) {
  CAtRdUserInfo info;
  info.SetLoginId("alice");
  ASSERT_TRUE(info.SetFirstUserInfo(Profile()));
  // All four flags rise, because the example differs from the blank profile in place, birth, name
  // and sex.
  EXPECT_TRUE(info.IsPlaceChanged() && info.IsBirthChanged() && info.IsNameChanged() && info.IsSexChanged());
  EXPECT_EQ(info.Profile().state, AtRdUserRecord::kStateFirstSet);
  // A first set is accepted once. The second is refused, whatever it holds, and must leave the
  // stored name untouched.
  EXPECT_FALSE(info.SetFirstUserInfo(AtRdUserRecord{}));
  EXPECT_EQ(info.Profile().m_sUserName, "Li");
  ASSERT_TRUE(info.UpdateUserInfo(Profile()));
  EXPECT_EQ(info.Profile().state, AtRdUserRecord::kStateFirstSet);  // 0 stays 0
  // Loading opens the way for another first set. The record loaded here carries the first-set
  // state itself, so LoadProfile cannot simply be taking the state over from its argument.
  info.LoadProfile(info.Profile());
  EXPECT_TRUE(info.SetFirstUserInfo(Profile()));

  AtRdUserRecord out;
  // The state is not part of what GetUserInfo hands out, so the caller's 99 has to survive the
  // call.
  out.state = 99;
  ASSERT_TRUE(info.GetUserInfo(out));
  EXPECT_EQ(out.m_sLoginID, "alice");  // never taken from a record
  EXPECT_EQ(out.sHeadPor, "");
  EXPECT_EQ(out.state, 99);
}

TEST(ToolUserInfo, UpdateRaisesExactlyTheFlagsOfWhatDiffers) {
  struct Case {
    const char* what;
    void (*change)(AtRdUserRecord&);
    bool place, birth, name, sex;
  };
  const Case cases[] = {
      {"area", [](AtRdUserRecord& r) { r.sArea = 'x'; }, false, false, false, false},
      {"email", [](AtRdUserRecord& r) { r.m_sEmail = "x@y"; }, false, false, false, false},
      {"city", [](AtRdUserRecord& r) { r.m_sTqCity = 'd'; }, true, false, false, false},
      {"second city", [](AtRdUserRecord& r) { r.m_sPlusCity2 = 'd'; }, true, false, false, false},
      {"hour", [](AtRdUserRecord& r) { r.m_iGlHour = 9; }, false, true, false, false},
      {"name", [](AtRdUserRecord& r) { r.m_sUserName = "Wang"; }, false, false, true, false},
      {"sex", [](AtRdUserRecord& r) { r.m_sSex = 'f'; }, false, false, false, true},
  };
  for (const Case& c : cases) {
    CAtRdUserInfo info;
    // This first update differs from the blank profile in all four groups. After the second one
    // only the group that changed may be flagged, so flags must not pile up from one update to the
    // next.
    info.UpdateUserInfo(Profile());
    EXPECT_EQ(info.Profile().state, AtRdUserRecord::kStateUpdated);
    AtRdUserRecord changed = Profile();
    c.change(changed);
    ASSERT_TRUE(info.UpdateUserInfo(changed));
    EXPECT_EQ(info.IsPlaceChanged(), c.place) << c.what;
    EXPECT_EQ(info.IsBirthChanged(), c.birth) << c.what;
    EXPECT_EQ(info.IsNameChanged(), c.name) << c.what;
    EXPECT_EQ(info.IsSexChanged(), c.sex) << c.what;
    // The area raises no flag but is stored all the same, so the flags do not tell whether
    // anything was saved.
    EXPECT_EQ(info.Profile().sArea, changed.sArea) << c.what;
    EXPECT_EQ(info.Profile().m_sLoginID, "") << c.what;
    EXPECT_EQ(info.Profile().state, AtRdUserRecord::kStateUpdated) << c.what;
  }
}

TEST(ToolUserInfo, AReaderNeverSeesHalfAChangeWhileTheProfileIsReloaded) {
  // Names past the short-string buffer: a read racing a write would touch freed memory.
  AtRdUserRecord a, b;
  a.m_sProvince = std::string(40, 'a');
  a.m_sTqCity = std::string(40, 'A');
  b.m_sProvince = std::string(50, 'b');
  b.m_sTqCity = std::string(50, 'B');
  CAtRdUserInfo info;
  // A whole profile has to be in place before the reader starts, since a blank one matches neither
  // a nor b and would be counted as torn.
  info.LoadProfile(a);
  std::atomic<bool> stop = false;
  std::atomic<int> torn = 0;
  std::thread reader([&] {
    while (!stop) {
      AtRdUserRecord seen;
      info.GetUserInfo(seen);
      // Both fields must come from the same record: the province of b with the city of a counts as
      // torn.
      const bool whole = (seen.m_sProvince == a.m_sProvince && seen.m_sTqCity == a.m_sTqCity) ||
                         (seen.m_sProvince == b.m_sProvince && seen.m_sTqCity == b.m_sTqCity);
      if (!whole) ++torn;
    }
  });
  // Every four steps run load b, update b, load a, update a, so both ways of writing meet the
  // reader. The test takes no lock of its own; CAtRdUserInfo has to keep each read and write
  // whole.
  for (int i = 0; i < 5000; ++i) {
    if (i % 2 == 0) {
      info.LoadProfile(i % 4 == 0 ? b : a);
    } else {
      info.UpdateUserInfo(i % 4 == 1 ? b : a);
    }
  }
  stop = true;
  // The reader uses these locals by reference, so it has to end before the count is read and
  // before they go out of scope.
  reader.join();
  EXPECT_EQ(torn, 0);
}

TEST(ToolUserInfo, PersonRecordWithLunarDateAndDoubleHour) {
  struct Case {
    int hour, expectHour;
    const char* branch;
  };
  // The first of the twelve double hours runs from 23 to 1, so 23 shares its branch with hour 0.
  // Hours 24 and -1 both become 0, while 23 keeps its number and does not move the lunar date to
  // the next day.
  const Case cases[] = {{23, 23, "\xD7\xD3"}, {24, 0, "\xD7\xD3"}, {-1, 0, "\xD7\xD3"},
                        {12, 12, "\xCE\xE7"}, {2, 2, "\xB3\xF3"}, {22, 22, "\xBA\xA5"}};
  for (const Case& c : cases) {
    CAtRdUserInfo info;
    AtRdUserRecord r = Profile();
    r.m_iGlYear = 2024;
    r.m_iGlMon = 2;
    r.m_iGlDay = 10;  // lunar new year
    r.m_iGlHour = c.hour;
    info.UpdateUserInfo(r);
    const PeopleInfo person = info.ToPeopleInfo();
    EXPECT_EQ(person.iHour, c.expectHour) << c.hour;
    EXPECT_EQ(person.sLlHour, c.branch) << c.hour;
    EXPECT_EQ(person.iLlMonth, 1);
    EXPECT_EQ(person.iLlDay, 1);
    EXPECT_EQ(person.iYear, 2024);
    EXPECT_EQ(person.sPersonName, "Li");
    // The key and the minute keep the defaults of a new PeopleInfo, although the hour is filled
    // in.
    EXPECT_EQ(person.ipeopleId, -1);
    EXPECT_EQ(person.iMinute, -1);
  }
}

}  // namespace
