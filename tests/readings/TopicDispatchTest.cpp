// The topic manager and the almanac topic's dispatch: which codes are answered, one shared topic made
// once, even when two threads ask first together, and records refused by kind or by class.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "TopicFixture.h"
#include "support/BoundedWait.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/DreamPhoneRecords.h"
#include "core/commands/ListTextRecords.h"
#include "core/commands/SignRecords.h"
#include "core/commands/TabooCheckRecords.h"
#include "core/commands/ZodiacRecords.h"
#include "readings/CCustomTopicMgr.h"

namespace {

using namespace readings_test;

// Refused codes and accepted codes are tried on one manager, with the accessor set first, so that
// a refusal here comes from the code itself and not from a lacking accessor.
TEST(CustomTopicMgr, AnswersTheModulesCodesWithOneTopic) {
  CCustomDbAccess access;
  CCustomTopicMgr mgr;
  ASSERT_TRUE(mgr.SetDbAccess(&access));
  // This pointer is compared and not dereferenced. A value that is neither null nor a real topic
  // shows that a refused code leaves the caller's variable as it was, rather than setting it to
  // null.
  ICustomTopic* sentinel = reinterpret_cast<ICustomTopic*>(0x1);
  for (int code : {4005, 4000, 4023, 0, -4001}) {
    ICustomTopic* out = sentinel;
    EXPECT_FALSE(mgr.GetTopic(code, &out)) << code;
    EXPECT_EQ(out, sentinel) << code;
  }
  // Refusals must not make the topic as a side effect, so the map is still empty here.
  EXPECT_EQ(mgr.TopicCount(), 0u);
  ICustomTopic* first = nullptr;
  ICustomTopic* last = nullptr;
  ASSERT_TRUE(mgr.GetTopic(CMD_GET_DAY_YIJI, &first));
  ASSERT_TRUE(mgr.GetTopic(CMD_GET_XINGZUO_YUNSHI_YEAR, &last));
  // Two different codes give the same pointer, so the topic is kept for the module as a whole and
  // not per code.
  EXPECT_EQ(first, last);
  EXPECT_EQ(mgr.TopicCount(), 1u);
}

TEST(CustomTopicMgr, NoTopicWithoutAnAccessor) {
  CCustomTopicMgr mgr;
  ICustomTopic* topic = nullptr;
  EXPECT_FALSE(mgr.GetTopic(CMD_GET_EVY_DAY_ADVICE, &topic));
  EXPECT_EQ(mgr.TopicCount(), 0u);
  EXPECT_FALSE(mgr.SetDbAccess(nullptr));
  EXPECT_FALSE(mgr.GetTopic(CMD_GET_EVY_DAY_ADVICE, &topic));
  CCustomDbAccess access;
  ASSERT_TRUE(mgr.SetDbAccess(&access));
  // The request after it succeeds, which a null accessor taking the old one's place would prevent.
  EXPECT_FALSE(mgr.SetDbAccess(nullptr));  // the accessor set stays
  EXPECT_TRUE(mgr.GetTopic(CMD_GET_EVY_DAY_ADVICE, &topic));
  EXPECT_NE(topic, nullptr);
}

TEST(CustomTopicMgr, ClearTopicsEmptiesTheMapAndTheNextRequestMakesAFreshTopic) {
  CCustomDbAccess access;
  CCustomTopicMgr mgr;
  // Clearing a manager that has neither a topic nor an accessor still counts as success.
  EXPECT_TRUE(mgr.ClearTopics());
  ASSERT_TRUE(mgr.SetDbAccess(&access));
  ICustomTopic* topic = nullptr;
  ASSERT_TRUE(mgr.GetTopic(CMD_SEARCH_DAYS_FOR_MATTER, &topic));
  EXPECT_TRUE(mgr.ClearTopics());
  EXPECT_EQ(mgr.TopicCount(), 0u);
  // The accessor outlives the clearing, so no second SetDbAccess is needed. The new pointer is not
  // compared with the old one, because a fresh object may be given the same address.
  ASSERT_TRUE(mgr.GetTopic(CMD_SEARCH_DAYS_FOR_MATTER, &topic));
  EXPECT_EQ(mgr.TopicCount(), 1u);
}

TEST(CustomTopicMgr, FirstRequestsFromSeveralThreadsShareOneTopic) {
  // The race exists at the first request alone, so each round starts again with a new manager.
  // Repeating it gives the threads more chances to overlap.
  for (int round = 0; round < 20; ++round) {
    CCustomDbAccess access;
    CCustomTopicMgr mgr;
    ASSERT_TRUE(mgr.SetDbAccess(&access));
    std::atomic<bool> go{false};
    // Every thread writes its own element and the vector is not resized while they run, so the
    // results need no lock.
    std::vector<ICustomTopic*> topics(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < topics.size(); ++i) {
      // The index is captured by value because the loop goes on changing it. The rest is captured
      // by reference, so the threads must be joined before the round's locals go out of scope.
      threads.emplace_back([&, i] {
        if (testwait::SpinUntil([&] { return go.load(); }, "the start signal"))
          mgr.GetTopic(CMD_GET_GOOD_TIMES, &topics[i]);
      });
    }
    // The signal comes after all eight threads are made; otherwise the earliest could finish its
    // request before the last one exists.
    go = true;
    for (auto& thread : threads) testwait::JoinWithin(thread, "a thread asking for the topic");
    EXPECT_EQ(mgr.TopicCount(), 1u);
    for (ICustomTopic* topic : topics) EXPECT_EQ(topic, topics[0]);
  }
}

class TopicDispatchTest : public ShippedTopicTest {};

TEST_F(TopicDispatchTest, InitRefusesNull) {
  CEdAdviceTopic topic;
  EXPECT_FALSE(topic.Init(nullptr));
  EXPECT_TRUE(topic.Uninit());
}

TEST_F(TopicDispatchTest, GoodHoursRefuseAParameterOfAnotherKindBeforeTheHandler) {
  // The result has the right kind in both calls, so the parameter (a text, then null) is what gets
  // them refused. The empty list afterwards shows that nothing was filled in.
  STRINFO notADate;
  CTdyGoodTime hours;
  EXPECT_FALSE(topic_.HandleTopic(CMD_GET_GOOD_TIMES, &notADate, &hours));
  EXPECT_FALSE(topic_.HandleTopic(CMD_GET_GOOD_TIMES, nullptr, &hours));
  EXPECT_TRUE(hours.vec12JiXiong.empty());
}

TEST_F(TopicDispatchTest, CodesWithoutAHandlerAndResultsOfAnotherKindAnswerFalse) {
  STRINFO text;
  text.strInfo = "1";
  TabooCheckParam taboo{Json::Value()};
  // 4005 and the codes outside the module have no handler; the others want another result kind.
  for (int code : {4005, 4000, 4023, 4006, 4007, 4012, 4019, 4020}) {
    // A new result for each code keeps the emptiness check independent of the codes tried before
    // it.
    COMUSENAME result;
    EXPECT_FALSE(topic_.HandleTopic(code, &text, &result)) << code;
    EXPECT_TRUE(result.vecComUseName.empty()) << code;
  }
  TabooCheckResult checked;  // dates of zeros are no real days
  EXPECT_FALSE(topic_.HandleTopic(CMD_CHECK_TABOO_DAYS, &taboo, &checked));
}

TEST_F(TopicDispatchTest, RecordOfTheRightKindAndTheWrongClassIsRefused) {
  const DateInfo day(2012, 5, 1);
  TITLE_EXP kindFour;  // shares kind 4 with DateInfo
  CCYjInfo yiJi;
  EXPECT_FALSE(topic_.HandleTopic(CMD_GET_DAY_YIJI, &kindFour, &yiJi));
  EXPECT_TRUE(yiJi.sCrash.empty());

  // Kind 10001 is shared by the day page and four other records.
  JiShenPosition directions;
  HdjrYjToShenSha links;
  DayTabooCheckOpt switches;
  // A value set beforehand would reveal a handler that wrote into the wrong record before refusing
  // it.
  switches.iJc_po = 3;
  // The list type is spelled out because the three addresses have different types, from which a
  // bare braced list could not be deduced.
  for (IAstroData* wrong : std::initializer_list<IAstroData*>{&directions, &links, &switches}) {
    // The cast fits the non-const parameter. Since day is itself a const object, nothing may write
    // through this pointer; the call expected to succeed further down therefore gets a copy.
    EXPECT_FALSE(topic_.HandleTopic(CMD_GET_EVY_DAY_ADVICE, const_cast<DateInfo*>(&day), wrong));
  }
  EXPECT_TRUE(directions.sXsFw.empty());
  EXPECT_TRUE(links.sYiJiOld.empty());
  EXPECT_EQ(switches.iJc_po, 3);

  CEvyDayAdviceInfo page;
  DateInfo copy = day;
  EXPECT_FALSE(topic_.HandleTopic(CMD_GET_EVY_DAY_ADVICE, &page, &page));  // a page given as the parameter
  // The page refused as a parameter is accepted as a result, so the refusal depends on the
  // position a record is given in.
  EXPECT_TRUE(topic_.HandleTopic(CMD_GET_EVY_DAY_ADVICE, &copy, &page));
}

}  // namespace
