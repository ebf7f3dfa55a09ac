#include "core/commands/SignRecords.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kParamFields = std::tuple{RECORD_FIELD(XingZuoParam, sXingZuoName)};

constexpr auto kYunShiFields =
    std::tuple{RECORD_FIELD(XingZuoYunShi, sXingZuoName), RECORD_FIELD(XingZuoYunShi, sCorrespondTime),
               RECORD_FIELD(XingZuoYunShi, sYunShiOne), RECORD_FIELD(XingZuoYunShi, sYunShiTwo),
               RECORD_FIELD(XingZuoYunShi, sYunShiThree)};

constexpr auto kYearFields = std::tuple{
    RECORD_FIELD(XingZuoYunShi2012, iYunShiValue),    RECORD_FIELD(XingZuoYunShi2012, sXingZuoName),
    RECORD_FIELD(XingZuoYunShi2012, sGongLiTime),     RECORD_FIELD(XingZuoYunShi2012, sXingZuoHistory),
    RECORD_FIELD(XingZuoYunShi2012, sXingZuoTeDian),  RECORD_FIELD(XingZuoYunShi2012, sZongTiYunShi),
    RECORD_FIELD(XingZuoYunShi2012, sCareerExpA),     RECORD_FIELD(XingZuoYunShi2012, sCareerExpB),
    RECORD_FIELD(XingZuoYunShi2012, sCareerExpC),     RECORD_FIELD(XingZuoYunShi2012, sLoveSingle),
    RECORD_FIELD(XingZuoYunShi2012, sLoveDouble),     RECORD_FIELD(XingZuoYunShi2012, sRenJiGuanXi),
    RECORD_FIELD(XingZuoYunShi2012, sJianKang),       RECORD_FIELD(XingZuoYunShi2012, sTouZiLiCai)};

constexpr auto kMonthFields = std::tuple{
    RECORD_FIELD(XzCurMonthYunShi, sXingZuoName),     RECORD_FIELD(XzCurMonthYunShi, sVantage),
    RECORD_FIELD(XzCurMonthYunShi, sWeak),            RECORD_FIELD(XzCurMonthYunShi, sGuiRenFangWei),
    RECORD_FIELD(XzCurMonthYunShi, sKaiYunWuPin),     RECORD_FIELD(XzCurMonthYunShi, sXiuXianJieYa),
    RECORD_FIELD(XzCurMonthYunShi, iZongYunIndex),    RECORD_FIELD(XzCurMonthYunShi, sYunShi),
    RECORD_FIELD(XzCurMonthYunShi, iLoveIndex),       RECORD_FIELD(XzCurMonthYunShi, sSingleLove),
    RECORD_FIELD(XzCurMonthYunShi, sDoubleLove),      RECORD_FIELD(XzCurMonthYunShi, iCareerIndex),
    RECORD_FIELD(XzCurMonthYunShi, sWorker),          RECORD_FIELD(XzCurMonthYunShi, sStudentGroup),
    RECORD_FIELD(XzCurMonthYunShi, iInvestMoneyIndex), RECORD_FIELD(XzCurMonthYunShi, sInvestMoney)};

constexpr auto kPairFields = std::tuple{RECORD_FIELD(XINZUOINFO, strMenInfoA), RECORD_FIELD(XINZUOINFO, strWomInfoB)};

constexpr auto kMatchFields =
    std::tuple{RECORD_FIELD(CONSTELLATION_INFO, nLevel), RECORD_FIELD(CONSTELLATION_INFO, strExplain),
               RECORD_FIELD(CONSTELLATION_INFO, strAttention), RECORD_FIELD(CONSTELLATION_INFO, strA),
               RECORD_FIELD(CONSTELLATION_INFO, strB)};

}  // namespace

DEFINE_RECORD_JSON(XingZuoParam, kParamFields)
DEFINE_RECORD_TO_JSON(XingZuoYunShi, kYunShiFields)
DEFINE_RECORD_TO_JSON(XingZuoYunShi2012, kYearFields)
DEFINE_RECORD_TO_JSON(XzCurMonthYunShi, kMonthFields)
DEFINE_RECORD_JSON(XINZUOINFO, kPairFields)
DEFINE_RECORD_TO_JSON(CONSTELLATION_INFO, kMatchFields)
