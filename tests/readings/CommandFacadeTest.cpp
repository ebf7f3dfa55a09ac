// The command facades: module routing by code range, the local module over the almanac readings
// with its record and JSON routes, and the server form handing commands on to its sender.
#include <gtest/gtest.h>
#include <json/reader.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ResultDbFixture.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CAstroApiMgr.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/CommandModules.h"
#include "core/commands/ListTextRecords.h"
#include "support/BoundedWait.h"

namespace {

using namespace readings_test;

// Drives the command facade in its two forms. Built on a database manager, it answers local
// commands itself: Init comes first, the module is made on the first command that needs it and
// kept until Uninit. Built on a sender, it only passes server commands on and refuses local ones.
// The tests use the record route and the JSON route, and the request counter of the database shelf
// shows how often a module was really made. Parse turns literals into parameters; a text that does
// not parse is recorded as a failure, but the test runs on.
Json::Value Parse(const std::string& text) {
  Json::Value value;
  Json::Reader reader;
  EXPECT_TRUE(reader.parse(text, value)) << text;
  return value;
}

TEST(CommandModules, CodesBelongToModulesByRange) {
  // Pairs the edges of ranges with their neighbours: 500 still has a module, 501 has none. Every
  // non-zero entry fits (code / 1000 + 1) * 10000, so 4000 gives 50000. The last code is the
  // largest 32-bit value, which must not wrap into a range.
  const struct {
    std::uint32_t code;
    int module;
  } cases[] = {{0, 0},         {1, 10000},     {500, 10000},   {501, 0},       {999, 0},
               {1000, 20000},  {1500, 20000},  {1501, 0},      {3999, 0},      {4000, 50000},
               {4500, 50000},  {5022, 60000},  {7000, 80000},  {7500, 80000},  {7501, 0},
               {4294967295u, 0}};
  for (const auto& c : cases) EXPECT_EQ(ModuleOfCommand(c.code), c.module) << c.code;
}

class LocalFacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The custom database has to be on the shelf before the first command, because making the
    // module asks for it; Init alone does not need it.
    shelf_.Put(6, ShippedCustomResultDb());
    ASSERT_TRUE(facade_.Init());
  }
  // Also runs after a test that has already called Uninit, so a second call has to be harmless.
  void TearDown() override { facade_.Uninit(); }

  // Declared before the facade, which keeps a pointer to it: members are destroyed in reverse
  // order, so the shelf outlives its user.
  DbShelf shelf_;
  CAstroApiMgr facade_{&shelf_};
};

TEST_F(LocalFacadeTest, ModuleIsMadeOnceAndKept) {
  DateInfo day(2012, 5, 1);
  CEvyDayAdviceInfo page;
  ASSERT_TRUE(facade_.Call(CMD_GET_EVY_DAY_ADVICE, &day, &page));
  EXPECT_EQ(page.sNaYin, "大海水");
  IAstroApiFacader* module = facade_.GetFacader(CMD_GET_EVY_DAY_ADVICE);
  ASSERT_NE(module, nullptr);
  // 4500 lies in the range of the same module, so the pointer is the same, although a Call with
  // that code is refused.
  EXPECT_EQ(facade_.GetFacader(4500), module);
  CCYjInfo yiJi;
  // The record route serves CMD_GET_DAY_YIJI_ORG, CMD_GET_DAY_YIJI_MODERN and CMD_GET_DAY_YIJI_ORDER.
  EXPECT_TRUE(facade_.Call(CMD_GET_DAY_YIJI_MODERN, &day, &yiJi));
  EXPECT_FALSE(yiJi.sAppropriate.empty());
  // Two commands and two module lookups led to a single database request, so the module was made
  // once.
  EXPECT_EQ(shelf_.requests, 1);
}

TEST_F(LocalFacadeTest, CodesOfOtherModulesAreRefusedAndNothingIsKept) {
  DateInfo day(2012, 5, 1);
  CCYjInfo yiJi;
  // Three kinds of refusal: 1001 and 5022 belong to other modules, 0 and 600 to none, and 4005,
  // 4023 and 4500 fall in the local range but are not answered.
  for (std::uint32_t code : {1001u, 5022u, 0u, 600u, 4005u, 4023u, 4500u}) {
    EXPECT_FALSE(facade_.Call(code, &day, &yiJi)) << code;
  }
  EXPECT_EQ(facade_.GetFacader(1001), nullptr);
  EXPECT_EQ(facade_.GetFacader(600), nullptr);
  // This form was given no sender, so even a code that Call serves fails on the server route.
  EXPECT_FALSE(facade_.CallServer(CMD_GET_DAY_YIJI, &day, &yiJi));
}

TEST_F(LocalFacadeTest, JsonRouteWritesTheResultRecord) {
  const Json::Value date = Parse(R"({"year":2012,"month":5,"day":1,"hour":0,"minute":0,"isRunYue":false})");
  Json::Value yiJi;
  ASSERT_TRUE(facade_.CallJson(CMD_GET_DAY_YIJI, date, yiJi));
  EXPECT_EQ(yiJi["sCrash"].asString(), "冲龙(辰戌相冲)");
  EXPECT_EQ(yiJi["sQuit"].asString(), "嫁娶 开市");
  // An exact count, so a field added to or dropped from the JSON form of the record shows up here.
  EXPECT_EQ(yiJi.size(), 3u);

  Json::Value page;
  ASSERT_TRUE(facade_.CallJson(CMD_GET_EVY_DAY_ADVICE, date, page));
  EXPECT_EQ(page["sSrXzName"].asString(), "室火猪宿星");
  EXPECT_EQ(page["jsPosition"]["sNvGrFw"].asString(), "东南");

  Json::Value hours;
  ASSERT_TRUE(facade_.CallJson(CMD_GET_GOOD_TIMES, date, hours));
  EXPECT_EQ(hours["vec12JiXiong"].size(), 12u);

  Json::Value found;
  ASSERT_TRUE(facade_.CallJson(
      CMD_SEARCH_DAYS_FOR_MATTER,
      Parse(R"({"beginDate":{"year":2012,"month":5,"day":1},"endDate":{"year":2012,"month":5,"day":31},)"
            R"("bAppropriate":true,"sContent":"祭祀"})"),
      found));
  EXPECT_GT(found["vecDataInfoList"].size(), 0u);

  Json::Value person;
  ASSERT_TRUE(facade_.CallJson(
      CMD_GET_PEP_DAY_ADVICE,
      Parse(R"({"iSex":1,"datePep":{"year":1980,"month":3,"day":2},"dateQue":{"year":2012,"month":5,"day":1}})"),
      person));
  // The same value as for the plain day page of this date: it belongs to the day asked about, not
  // to the birth date.
  EXPECT_EQ(person["sNaYin"].asString(), "大海水");

  // A mobile number that is no number is answered inside the result.
  Json::Value phone;
  ASSERT_TRUE(facade_.CallJson(CMD_GET_TELEPHONE_JIXIONG, Parse(R"({"year":2012,"month":5,"day":1})"), phone));
  EXPECT_EQ(phone["strPctemp"].asString(), "手机号参数错误");
}

TEST_F(LocalFacadeTest, JsonRouteRefusesCodesWithoutItAndBadParameters) {
  const Json::Value date = Parse(R"({"year":2012,"month":5,"day":1})");
  for (std::uint32_t code : {4000u, 4005u, 4014u, 4015u, 4016u, 4023u, 4500u}) {
    // A command that succeeds writes an object, so a string left in place proves that the refused
    // one wrote nothing.
    Json::Value result = "untouched";
    EXPECT_FALSE(facade_.CallJson(code, date, result)) << code;
    EXPECT_EQ(result.asString(), "untouched");
  }
  // Wrong shapes (an array for a number, an array or a string for the whole record, an object for
  // the month) and one well-formed date whose year is out of range.
  for (const char* bad : {R"({"year":[2012],"month":5,"day":1})", R"([1,2])", R"("2012-05-01")",
                          R"({"year":2100,"month":1,"day":1})", R"({"month":{"x":1}})"}) {
    Json::Value result = "untouched";
    EXPECT_FALSE(facade_.CallJson(CMD_GET_EVY_DAY_ADVICE, Parse(bad), result)) << bad;
    EXPECT_EQ(result.asString(), "untouched");
  }
  // A year written as text reads by its leading digits.
  Json::Value result;
  EXPECT_TRUE(facade_.CallJson(CMD_GET_DAY_YIJI, Parse(R"({"year":"2012y","month":5,"day":1})"), result));
}

TEST_F(LocalFacadeTest, FirstCommandsFromSeveralThreadsShareOneModule) {
  std::atomic<bool> go{false};
  std::atomic<int> answered{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      // Holds all threads until the flag is set, so that their first commands collide. A thread
      // that gives up waiting returns without counting, and the total of 8 is then missed.
      if (!testwait::SpinUntil([&] { return go.load(); }, "the start signal")) return;
      // The counter only varies the date between the 1st and the 5th; each of these days must have
      // twelve hours.
      DateInfo day(2012, 5, 1 + static_cast<int>(answered.load() % 5));
      CTdyGoodTime hours;
      if (facade_.Call(CMD_GET_GOOD_TIMES, &day, &hours) && hours.vec12JiXiong.size() == 12) ++answered;
    });
  }
  go = true;
  for (auto& thread : threads) testwait::JoinWithin(thread, "a thread's first command");
  EXPECT_EQ(answered, 8);
  // Eight competing first commands made a single request, so none of them built a second module.
  EXPECT_EQ(shelf_.requests, 1);
}

TEST_F(LocalFacadeTest, UninitReleasesTheModules) {
  DateInfo day(2012, 5, 1);
  CCYjInfo yiJi;
  ASSERT_TRUE(facade_.Call(CMD_GET_DAY_YIJI, &day, &yiJi));
  EXPECT_TRUE(facade_.Uninit());
  // The module is not made again on demand after Uninit, unlike on a first command after Init.
  EXPECT_FALSE(facade_.Call(CMD_GET_DAY_YIJI, &day, &yiJi));
  EXPECT_EQ(facade_.GetFacader(CMD_GET_DAY_YIJI), nullptr);
}

TEST(LocalFacade, NeedsADatabaseManagerAndTheCustomDatabase) {
  // The cast picks the constructor that takes a database manager; the other one takes ownership of
  // a sender.
  CAstroApiMgr none(static_cast<IDbAccessMgr*>(nullptr));
  EXPECT_FALSE(none.Init());
  DateInfo day(2012, 5, 1);
  CCYjInfo yiJi;
  EXPECT_FALSE(none.Call(CMD_GET_DAY_YIJI, &day, &yiJi));

  DbShelf shelf;  // no CustomResult.db yet
  CAstroApiMgr facade(&shelf);
  // Init succeeds without the database. The lack shows at the first command, and that failure is
  // not remembered, so the command works once the database is there.
  ASSERT_TRUE(facade.Init());
  EXPECT_FALSE(facade.Call(CMD_GET_DAY_YIJI, &day, &yiJi));
  EXPECT_EQ(facade.GetFacader(CMD_GET_DAY_YIJI), nullptr);
  shelf.Put(6, ShippedCustomResultDb());
  EXPECT_TRUE(facade.Call(CMD_GET_DAY_YIJI, &day, &yiJi));  // the module is made on the next command
  facade.Uninit();
}

// Records every command handed to it and answers as told.
class RecordingSender : public ISeverApiFacaderMgr {
 public:
  explicit RecordingSender(bool answer) : answer_(answer) {}
  bool CallServer(std::uint32_t cmd, IAstroData* param, IAstroData* result) override {
    commands.push_back(cmd);
    // Keeps the pointers themselves, so the test can check that the caller's own records arrive
    // and not copies.
    params.push_back(param);
    results.push_back(result);
    return answer_;
  }
  std::vector<std::uint32_t> commands;
  std::vector<IAstroData*> params;
  std::vector<IAstroData*> results;

 private:
  bool answer_;
};

TEST(ServerFacade, HandsCommandsToItsSenderAndAnswersNoLocalCommand) {
  auto owned = std::make_unique<RecordingSender>(true);
  // Taken before the move, since owned is empty afterwards. It stays valid while the facade, which
  // now owns the sender, is alive.
  RecordingSender* sender = owned.get();
  CAstroApiMgr facade(std::move(owned));
  // Init reports false in the server form, yet CallServer works without it.
  EXPECT_FALSE(facade.Init());
  DateInfo day(2012, 5, 1);
  CCYjInfo yiJi;
  EXPECT_TRUE(facade.CallServer(5022, &day, &yiJi));
  ASSERT_EQ(sender->commands.size(), 1u);
  EXPECT_EQ(sender->commands[0], 5022u);
  EXPECT_EQ(sender->params[0], &day);
  EXPECT_EQ(sender->results[0], &yiJi);

  EXPECT_FALSE(facade.Call(CMD_GET_DAY_YIJI, &day, &yiJi));
  Json::Value result;
  EXPECT_FALSE(facade.CallJson(CMD_GET_DAY_YIJI, Parse(R"({"year":2012,"month":5,"day":1})"), result));
  EXPECT_EQ(facade.GetFacader(CMD_GET_DAY_YIJI), nullptr);

  CAstroApiMgr refusing(std::make_unique<RecordingSender>(false));
  EXPECT_FALSE(refusing.CallServer(5022, &day, &yiJi));
  CAstroApiMgr withoutSender(std::unique_ptr<ISeverApiFacaderMgr>{});
  EXPECT_FALSE(withoutSender.CallServer(5022, &day, &yiJi));
}

}  // namespace
