// Reminders downloaded by date and by list and uploaded as added, changed and deleted, against the
// fake program server that keeps them.
#include <gtest/gtest.h>

#include "OnlineFixture.h"

namespace {

using testsupport::MakeReply;

// Builds one change for an upload. The date is held as year, month and day in that order. The
// early-day value is deliberately not 0, so that the tests can see it is not sent.
ReminderChange Change(ReminderChangeKind kind, int code, const char* title, int y, int m, int d) {
  ReminderChange change;
  change.iDataOpt = kind;
  change.info.m_iAutoCode = code;
  change.info.m_iSubjectType = 6;
  change.info.m_sTitle = title;
  change.info.m_sSex = "\xC4\xD0";  // 男
  change.info.m_sRelation = "\xB8\xB8\xC7\xD7";  // 父亲
  change.info.m_dateRm[0] = y;
  change.info.m_dateRm[1] = m;
  change.info.m_dateRm[2] = d;
  change.info.m_iEarlyDay = 5;
  return change;
}

class ReminderRequests : public SignedInTest {};

TEST_F(ReminderRequests, AddedChangedAndDeletedRemindersComeBackAsStored) {
  // New reminders are sent with code 0. The codes they get are read from the download further
  // down.
  ASSERT_EQ(client_->UploadReminders({Change(kReminderAdd, 0, "\xC9\xFA\xC8\xD5", 2013, 2, 14),
                                      Change(kReminderAdd, 0, "memo", 2013, 12, 1)}),
            1);
  const Json::Value upload = server_->Bodies("upatrdrcddata").at(0);
  EXPECT_EQ(upload["option"], "KivUl_AtRdDtRcdDataList");
  EXPECT_EQ(upload["param"]["szLoginID"], "alice");
  // Month and day are written without leading zeros.
  EXPECT_EQ(upload["data"][0]["m_dateRm"], "2013-2-14");
  EXPECT_EQ(upload["data"][0]["m_iEarlyDay"], 0);  // always 0, whatever the record holds
  EXPECT_EQ(upload["data"][0]["iDataOpt"], 0);

  std::vector<AtRdDateInfo> all;
  all.push_back(AtRdDateInfo{});  // the caller's records stay in front
  // The download appends: one record already there and two reminders make three, so the first
  // reminder is at index 1.
  ASSERT_EQ(client_->DownloadRemindersByOp(&all, 105), 1);
  ASSERT_EQ(all.size(), 3u);
  const AtRdDateInfo& first = all[1];
  EXPECT_EQ(first.m_sTitle, "\xC9\xFA\xC8\xD5");
  EXPECT_EQ(first.m_sRelation, "\xB8\xB8\xC7\xD7");
  EXPECT_EQ(first.m_iSubjectType, 6);
  EXPECT_EQ(first.m_dateRm[0], 2013);
  EXPECT_EQ(first.m_dateRm[1], 2);
  EXPECT_EQ(first.m_dateRm[2], 14);
  EXPECT_EQ(first.m_iEarlyDay, 0);
  EXPECT_EQ(first.m_iRemindType, 0);  // fields no request carries are defined
  EXPECT_EQ(first.m_iReserved1, 0);
  EXPECT_EQ(all[2].m_dateRm[1], 12);
  // The codes are what the change and the deletion below use to name their reminder.
  const int birthday = first.m_iAutoCode;
  const int memo = all[2].m_iAutoCode;
  EXPECT_NE(birthday, memo);

  ASSERT_EQ(client_->UploadReminders({Change(kReminderUpdate, birthday, "renamed", 2013, 1, 5),
                                      Change(kReminderDelete, memo, "memo", 2013, 12, 1)}),
            1);
  const Json::Value changes = server_->Bodies("upatrdrcddata").at(1);
  EXPECT_EQ(changes["data"][0]["m_dateRm"], "2013-1-5");
  EXPECT_EQ(changes["data"][1]["m_iAutoCode"], memo);
  EXPECT_EQ(changes["data"][1]["iDataOpt"], 2);

  std::vector<AtRdDateInfo> after;
  // The renamed reminder is dated before the day asked for and still comes back, so list 105 is
  // not limited by the date.
  ASSERT_EQ(client_->DownloadReminders(&after, DateInfo(2013, 6, 1), 105), 1);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].m_sTitle, "renamed");
  EXPECT_EQ(after[0].m_iAutoCode, birthday);
  const Json::Value query = server_->Bodies("downatrdrcddata").back();
  EXPECT_EQ(query["option"], "Kiv_Rm_GetAllRm");
  EXPECT_EQ(query["param"]["dateInfo"]["year"], 2013);
  EXPECT_EQ(query["param"]["szLoginID"], "alice");
}

TEST_F(ReminderRequests, ComingAndPastListsAndRefusedCodes) {
  // One reminder falls on the day before 2013-6-1 and one on the day itself. The day itself
  // belongs to the coming list (106), and the past list (107) ends the day before.
  ASSERT_EQ(client_->UploadReminders({Change(kReminderAdd, 0, "past", 2013, 5, 31),
                                      Change(kReminderAdd, 0, "coming", 2013, 6, 1)}),
            1);
  std::vector<AtRdDateInfo> coming;
  ASSERT_EQ(client_->DownloadRemindersByOp(&coming, 106), 1);
  ASSERT_EQ(coming.size(), 1u);
  EXPECT_EQ(coming[0].m_sTitle, "coming");
  std::vector<AtRdDateInfo> past;
  ASSERT_EQ(client_->DownloadReminders(&past, DateInfo(2013, 6, 1), 107), 1);
  ASSERT_EQ(past.size(), 1u);
  EXPECT_EQ(past[0].m_sTitle, "past");
  EXPECT_EQ(server_->Bodies("downatrdrcddata").back()["option"], "Kiv_Rm_GetOverRm");

  // List codes 108 and 202 are refused with 0, while an empty upload counts as done and gives 1.
  // None of the three calls may send a request, so the count has to stay the same.
  const std::size_t before = server_->RequestCount();
  std::vector<AtRdDateInfo> none;
  EXPECT_EQ(client_->DownloadReminders(&none, DateInfo(2013, 6, 1), 108), 0);
  EXPECT_EQ(client_->DownloadRemindersByOp(&none, 202), 0);
  EXPECT_EQ(client_->UploadReminders({}), 1);
  EXPECT_EQ(server_->RequestCount(), before);
}

TEST_F(ReminderRequests, EmptyAndMalformedReplies) {
  // No content and an empty list are both a success without records. A date that is only partly
  // readable and a code given as a string are accepted. A date given as a number, a title that is
  // an object, a reply that is no list and a server error each fail the call.
  struct Case {
    testsupport::FakeReply reply;
    int result;
    std::size_t count;
  } cases[] = {
      {MakeReply(204), 1, 0},
      {MakeReply(200, "[]"), 1, 0},
      {MakeReply(200, "[{\"dateRm\":\"2013-x\",\"code\":\"42\"}]"), 1, 1},
      {MakeReply(200, "[{\"dateRm\":20130214}]"), 0, 0},
      {MakeReply(200, "[{\"szTitle\":{\"a\":1}}]"), 0, 0},
      {MakeReply(200, "{\"code\":1}"), 0, 0},
      {MakeReply(500, "{\"msg\":\"x\"}"), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.body);
    server_->Override("downatrdrcddata", c.reply);
    std::vector<AtRdDateInfo> list;
    EXPECT_EQ(client_->DownloadRemindersByOp(&list, 105), c.result);
    // A failed call must add no record, so its count is 0 as well.
    ASSERT_EQ(list.size(), c.count);
    if (c.count) {
      // From "2013-x" the year is kept and the month stays 0, and the string "42" is read as the
      // number.
      EXPECT_EQ(list[0].m_dateRm[0], 2013);  // the numbers that could be read
      EXPECT_EQ(list[0].m_dateRm[1], 0);
      EXPECT_EQ(list[0].m_iAutoCode, 42);
    }
  }
}

}  // namespace
