#include "core/commands/AlmanacDayRecords.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kYjInfoFields = RECORD_FIELDS(CCYjInfo, sCrash, sAppropriate, sQuit);

constexpr auto kJiShenPositionFields = RECORD_FIELDS(JiShenPosition, sXsFw, sFsFw, sCsFw, sNanGrFw, sNvGrFw);

constexpr auto kDayAdviceFields =
    RECORD_FIELDS(CEvyDayAdviceInfo, sDateInfo, sScExp, sCrash, sJsYqExp, sAppropriate, sXsYqExp, sQuit, sTsFwExp,
                  sPzBjExp, sSrXzName, sSrXzExp, solarDate, sNaYin, sSingle, sJianChu, jsPosition);

constexpr auto kPepDayInfoFields = RECORD_FIELDS(PepDayInfo, iSex, datePep, dateQue);

constexpr auto kYjToShenShaFields =
    RECORD_FIELDS(HdjrYjToShenSha, sYiJiOld, sYiJiNew, sJiContent, sXiongContent, sYiJiExplain);

constexpr auto kShenShaToYjFields =
    RECORD_FIELDS(HdjrShenShaToYj, sShenShaName, sYiContent, sJiContent, sJx, sShenShaExplain);

}  // namespace

DEFINE_RECORD_JSON(CCYjInfo, kYjInfoFields)
DEFINE_RECORD_JSON(JiShenPosition, kJiShenPositionFields)
DEFINE_RECORD_JSON(CEvyDayAdviceInfo, kDayAdviceFields)
DEFINE_RECORD_JSON(PepDayInfo, kPepDayInfoFields)
DEFINE_RECORD_TO_JSON(HdjrYjToShenSha, kYjToShenShaFields)
DEFINE_RECORD_TO_JSON(HdjrShenShaToYj, kShenShaToYjFields)
