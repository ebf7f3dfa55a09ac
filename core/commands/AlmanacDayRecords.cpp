#include "core/commands/AlmanacDayRecords.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kYjInfoFields =
    std::tuple{RECORD_FIELD(CCYjInfo, sCrash), RECORD_FIELD(CCYjInfo, sAppropriate), RECORD_FIELD(CCYjInfo, sQuit)};

constexpr auto kJiShenPositionFields =
    std::tuple{RECORD_FIELD(JiShenPosition, sXsFw), RECORD_FIELD(JiShenPosition, sFsFw),
               RECORD_FIELD(JiShenPosition, sCsFw), RECORD_FIELD(JiShenPosition, sNanGrFw),
               RECORD_FIELD(JiShenPosition, sNvGrFw)};

constexpr auto kDayAdviceFields = std::tuple{
    RECORD_FIELD(CEvyDayAdviceInfo, sDateInfo),    RECORD_FIELD(CEvyDayAdviceInfo, sScExp),
    RECORD_FIELD(CEvyDayAdviceInfo, sCrash),       RECORD_FIELD(CEvyDayAdviceInfo, sJsYqExp),
    RECORD_FIELD(CEvyDayAdviceInfo, sAppropriate), RECORD_FIELD(CEvyDayAdviceInfo, sXsYqExp),
    RECORD_FIELD(CEvyDayAdviceInfo, sQuit),        RECORD_FIELD(CEvyDayAdviceInfo, sTsFwExp),
    RECORD_FIELD(CEvyDayAdviceInfo, sPzBjExp),     RECORD_FIELD(CEvyDayAdviceInfo, sSrXzName),
    RECORD_FIELD(CEvyDayAdviceInfo, sSrXzExp),     RECORD_FIELD(CEvyDayAdviceInfo, solarDate),
    RECORD_FIELD(CEvyDayAdviceInfo, sNaYin),       RECORD_FIELD(CEvyDayAdviceInfo, sSingle),
    RECORD_FIELD(CEvyDayAdviceInfo, sJianChu),     RECORD_FIELD(CEvyDayAdviceInfo, jsPosition)};

constexpr auto kPepDayInfoFields = std::tuple{RECORD_FIELD(PepDayInfo, iSex), RECORD_FIELD(PepDayInfo, datePep),
                                              RECORD_FIELD(PepDayInfo, dateQue)};

constexpr auto kYjToShenShaFields =
    std::tuple{RECORD_FIELD(HdjrYjToShenSha, sYiJiOld), RECORD_FIELD(HdjrYjToShenSha, sYiJiNew),
               RECORD_FIELD(HdjrYjToShenSha, sJiContent), RECORD_FIELD(HdjrYjToShenSha, sXiongContent),
               RECORD_FIELD(HdjrYjToShenSha, sYiJiExplain)};

constexpr auto kShenShaToYjFields =
    std::tuple{RECORD_FIELD(HdjrShenShaToYj, sShenShaName), RECORD_FIELD(HdjrShenShaToYj, sYiContent),
               RECORD_FIELD(HdjrShenShaToYj, sJiContent), RECORD_FIELD(HdjrShenShaToYj, sJx),
               RECORD_FIELD(HdjrShenShaToYj, sShenShaExplain)};

}  // namespace

DEFINE_RECORD_JSON(CCYjInfo, kYjInfoFields)
DEFINE_RECORD_JSON(JiShenPosition, kJiShenPositionFields)
DEFINE_RECORD_JSON(CEvyDayAdviceInfo, kDayAdviceFields)
DEFINE_RECORD_JSON(PepDayInfo, kPepDayInfoFields)
DEFINE_RECORD_TO_JSON(HdjrYjToShenSha, kYjToShenShaFields)
DEFINE_RECORD_TO_JSON(HdjrShenShaToYj, kShenShaToYjFields)
