// The context hands out one local command facade over its own databases and releases it at shutdown.
#include <gtest/gtest.h>

#include "ResultDbFixture.h"
#include "core/CAstroContext.h"
#include "core/ProgramFolderFixture.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/IAstroApiFacader.h"
#include "core/commands/ListTextRecords.h"

namespace {

class ContextFacadeTest : public ProgramFolderTest {};

TEST_F(ContextFacadeTest, OneLocalFacadeOverTheProgramsData) {
  CAstroContext context;
  IAstroApiFacader* facade = nullptr;
  ASSERT_EQ(context.GetAstroApiMgr(&facade), 1);
  ASSERT_NE(facade, nullptr);
  IAstroApiFacader* again = nullptr;
  ASSERT_EQ(context.GetAstroApiMgr(&again), 1);
  EXPECT_EQ(again, facade);

  // Without the program's CustomResult.db no command is answered; once it is there, the next one is.
  DateInfo day(2012, 5, 1);
  CTdyGoodTime hours;
  EXPECT_FALSE(facade->Call(CMD_GET_GOOD_TIMES, &day, &hours));
  std::filesystem::create_directories(program_ / "data");
  std::filesystem::copy_file(readings_test::ShippedCustomResultDb(), program_ / "data" / "CustomResult.db");
  ASSERT_TRUE(facade->Call(CMD_GET_GOOD_TIMES, &day, &hours));
  EXPECT_EQ(hours.vec12JiXiong.size(), 12u);
  CEvyDayAdviceInfo page;
  ASSERT_TRUE(facade->Call(CMD_GET_EVY_DAY_ADVICE, &day, &page));
  EXPECT_EQ(page.sNaYin, "大海水");

  IAstroApiFacader* server = reinterpret_cast<IAstroApiFacader*>(0x10);
  EXPECT_EQ(context.GetSessionApiMgr(&server), 0);  // no session before a sign-in
  EXPECT_EQ(server, reinterpret_cast<IAstroApiFacader*>(0x10));

  EXPECT_EQ(context.ShutdownContext(), 1);
  IAstroApiFacader* fresh = nullptr;
  ASSERT_EQ(context.GetAstroApiMgr(&fresh), 1);
  EXPECT_TRUE(fresh->Call(CMD_GET_GOOD_TIMES, &day, &hours));
}

}  // namespace
