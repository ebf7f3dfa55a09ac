// Each kind of reply is bounded by what it carries: a people list of some thousands of persons
// reads, one past its bound fails the request (as it arrives, before any of it is parsed), and so
// do reminders, a profile and a sign-in reply past theirs. A failed request leaves the caller's
// list or record as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "online/ReplyLimits.h"
#include "platform/base/CodePage.h"
#include "platform/base/WinError.h"

namespace {

using testsupport::MakeReply;

// count copies of element as a JSON list, padded with blanks inside the list to at least bytes.
std::string ListReply(const std::string& element, std::size_t count, std::size_t bytes = 0) {
  std::string body = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i) body += ",";
    body += element;
  }
  if (body.size() + 1 < bytes) body.append(bytes - body.size() - 1, ' ');
  return body + "]";
}

const std::string kPerson =
    R"({"dGuid":"0C5E8A1F-2B3D-4E6F-8091-A2B3C4D5E6F1","sPersonName":"\u5f20\u4e09","sBirthplace":)"
    R"("\u5317\u4eac\u5e02\u6d77\u6dc0\u533a","sSex":"M","iYear":1985,"iMonth":6,"iDay":15,"iHour":8,)"
    R"("iMinute":30,"iLlYear":1985,"iLlMonth":4,"iLlDay":27,"sLlHour":"\u8fb0","iGroupId":3,"iVersion":2})";

class ReplyLimitsTest : public SignedInTest {};

TEST_F(ReplyLimitsTest, APeopleListOfSomeThousandsReadsAndOnePastItsBoundFails) {
  server_->Override("downloaddata", MakeReply(200, ListReply(kPerson, 5000)));
  PeopleInfoList people;
  ASSERT_EQ(client_->DownloadPeopleList(&people, 0), 1);
  EXPECT_EQ(people.vecPeople.size(), 5000u);
  EXPECT_EQ(platform::GbkToWide(people.vecPeople[4999].sBirthplace), L"北京市海淀区");

  server_->Override("downloaddata", MakeReply(200, ListReply(kPerson, 10, kPeopleListReplyLimit + 1)));
  EXPECT_EQ(client_->DownloadPeopleList(&people, 0), 0);
  EXPECT_EQ(people.vecPeople.size(), 5000u);
  EXPECT_EQ(client_->GetKivClient()->GetErrno(), ERROR_NOT_ENOUGH_MEMORY);
  // Exactly the bound still reads.
  server_->Override("downloaddata", MakeReply(200, ListReply(kPerson, 10, kPeopleListReplyLimit)));
  EXPECT_EQ(client_->DownloadPeopleList(&people, 0), 1);
  EXPECT_EQ(people.vecPeople.size(), 5010u);
}

// The smallest element makes a whole record: the count is bounded as well as the bytes.
TEST_F(ReplyLimitsTest, ListsAreBoundedInCountToo) {
  server_->Override("downloaddata", MakeReply(200, ListReply("{}", kPeopleListMaxPersons)));
  PeopleInfoList people;
  ASSERT_EQ(client_->DownloadPeopleList(&people, 0), 1);
  EXPECT_EQ(people.vecPeople.size(), kPeopleListMaxPersons);
  server_->Override("downloaddata", MakeReply(200, ListReply("{}", kPeopleListMaxPersons + 1)));
  EXPECT_EQ(client_->DownloadPeopleList(&people, 0), 0);
  EXPECT_EQ(people.vecPeople.size(), kPeopleListMaxPersons);

  std::vector<AtRdDateInfo> reminders;
  server_->Override("downatrdrcddata", MakeReply(200, ListReply("{}", kReminderListMaxEntries + 1)));
  EXPECT_EQ(client_->DownloadRemindersByOp(&reminders, 105), 0);
  EXPECT_TRUE(reminders.empty());
}

TEST_F(ReplyLimitsTest, EveryOtherKindHasItsOwnBound) {
  const struct {
    const char* what;
    const char* name;
    std::size_t limit;
    std::function<int()> request;
  } cases[] = {
      {"reminders", "downatrdrcddata", kReminderReplyLimit,
       [this] {
         std::vector<AtRdDateInfo> list;
         return client_->DownloadRemindersByOp(&list, 105);
       }},
      {"profile", "downloaddata", kRecordReplyLimit,
       [this] {
         AtRdUserRecord record;
         return client_->DownloadUserInfo(&record);
       }},
      {"version information", "getverinfo", kRecordReplyLimit,
       [this] { return client_->GetVerInfo(1, nullptr, nullptr, nullptr, nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string element = R"({"code":1,"dateRm":"2013-6-2","szUserName":"a","bUpdate":0})";
    server_->Override(c.name, MakeReply(200, ListReply(element, 1, c.limit + 1)));
    EXPECT_EQ(c.request(), 0);
    server_->Override(c.name, MakeReply(200, ListReply(element, 1, c.limit)));
    EXPECT_EQ(c.request(), 1);
  }
}

}  // namespace
