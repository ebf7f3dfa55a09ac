/*
 * Checks that a record held by a base pointer can be recovered as its own class, and that JSON is
 * read into it only when the class matches. The first test sets records of equal kind against each
 * other through AstroDataCast. The second passes such records to ReadJsonInto and looks at the
 * result, the message and what the target record holds afterwards.
 */
#include <gtest/gtest.h>

#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/AstroDataCast.h"
#include "core/commands/FortuneRecords.h"
#include "core/commands/ListTextRecords.h"
#include "core/commands/PeopleInfoOpt.h"
#include "core/commands/TabooCheckRecords.h"
#include "tests/core/records/RecordJson.h"

using namespace record_test;

namespace {

// Records that share a kind cannot be told apart by it; their class can.
TEST(AstroDataCast, SharedKindsAreToldApartByClass) {
  CEvyDayAdviceInfo day;
  JiShenPosition position;
  HdjrYjToShenSha yjToStar;
  HdjrShenShaToYj starToYj;
  DayTabooCheckOpt opt;
  IAstroData* kind10001[] = {&day, &position, &yjToStar, &starToYj, &opt};
  for (IAstroData* record : kind10001) {
    EXPECT_EQ(record->GetType(), 10001);
    // The cast yields a pointer for day alone; the other four records report 10001 as well and
    // must give null.
    EXPECT_EQ(AstroDataCast<CEvyDayAdviceInfo>(record) != nullptr, record == &day);
  }
  DZYS_FLOWYEAR_EXP flowYear;
  HostPageInfo page;
  EXPECT_EQ(flowYear.GetType(), page.GetType());
  // Going through the base pointer leaves the real class to be found at run time. The shared kind
  // is not enough, so page gives null.
  EXPECT_EQ(AstroDataCast<DZYS_FLOWYEAR_EXP>(static_cast<IAstroData*>(&page)), nullptr);
  EXPECT_EQ(AstroDataCast<DZYS_FLOWYEAR_EXP>(static_cast<const IAstroData*>(&flowYear)), &flowYear);
  EXPECT_EQ(AstroDataCast<TITLE_EXP>(static_cast<IAstroData*>(nullptr)), nullptr);
  // A PeopleInfoOpt is a PeopleInfo.
  PeopleInfoOpt person;
  EXPECT_EQ(AstroDataCast<PeopleInfo>(static_cast<IAstroData*>(&person)), &person);
}

TEST(AstroDataCast, ReadJsonIntoRefusesTheWrongClass) {
  const Json::Value reply = ParseJson(R"({"sCrash":"冲鼠","jsPosition":{"sXsFw":"东北"},"sXsFw":"正南"})");
  JiShenPosition position;
  // The reply also has a top-level sXsFw, so a reader that chose by the record's real class would
  // overwrite this text with "正南".
  position.sXsFw = "kept";
  std::string message;
  EXPECT_FALSE(ReadJsonInto<CEvyDayAdviceInfo>(reply, position, &message));
  EXPECT_EQ(position.sXsFw, "kept");
  EXPECT_EQ(message, "result record of the wrong class");

  CEvyDayAdviceInfo day;
  EXPECT_TRUE(ReadJsonInto<CEvyDayAdviceInfo>(reply, day, &message));
  EXPECT_EQ(day.sCrash, "冲鼠");
  EXPECT_EQ(day.jsPosition.sXsFw, "东北");

  // A reply of the wrong shape leaves the right record as it was.
  EXPECT_FALSE(ReadJsonInto<CEvyDayAdviceInfo>(ParseJson(R"({"sCrash":1})"), day, &message));
  EXPECT_EQ(day.sCrash, "冲鼠");
  EXPECT_EQ(message, "Type is not convertible to string");

  PALACE_JXVALUE_FORMOBILE palaces;
  FlowLuckyInfo lucky;
  EXPECT_EQ(palaces.GetType(), lucky.GetType());
  // The reply names a member that lucky does have, so a wrongly accepted read would leave 5 there
  // instead of 0. The message argument may be left out.
  EXPECT_FALSE(ReadJsonInto<PALACE_JXVALUE_FORMOBILE>(ParseJson(R"({"iKyType":5})"), lucky));
  EXPECT_EQ(lucky.iKyType, 0);
  EXPECT_TRUE(ReadJsonInto<PALACE_JXVALUE_FORMOBILE>(ParseJson(R"({"iFlowMingGValue":75})"), palaces));
  EXPECT_EQ(palaces.iFlowMingGValue, 75);
  // This member is absent from the reply and reads as 0, not as the -1 of a newly built record.
  EXPECT_EQ(palaces.iFlowFuQiGValue, 0);
}

}  // namespace
