/*
 * Reads the star-sign queries from JSON and writes their answers, each through a field table. The
 * two query records get a reading constructor as well as ToJson; the four answer records get
 * ToJson alone.
 */
#include "core/commands/SignRecords.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kParamFields = RECORD_FIELDS(XingZuoParam, sXingZuoName);

constexpr auto kYunShiFields =
    RECORD_FIELDS(XingZuoYunShi, sXingZuoName, sCorrespondTime, sYunShiOne, sYunShiTwo, sYunShiThree);

constexpr auto kYearFields = RECORD_FIELDS(XingZuoYunShi2012, iYunShiValue, sXingZuoName, sGongLiTime, sXingZuoHistory,
                                           sXingZuoTeDian, sZongTiYunShi, sCareerExpA, sCareerExpB, sCareerExpC,
                                           sLoveSingle, sLoveDouble, sRenJiGuanXi, sJianKang, sTouZiLiCai);

// Every entry is written even when nobody has set it: an untouched index goes out as its default
// 1, an untouched text as empty.
constexpr auto kMonthFields =
    RECORD_FIELDS(XzCurMonthYunShi, sXingZuoName, sVantage, sWeak, sGuiRenFangWei, sKaiYunWuPin, sXiuXianJieYa,
                  iZongYunIndex, sYunShi, iLoveIndex, sSingleLove, sDoubleLove, iCareerIndex, sWorker, sStudentGroup,
                  iInvestMoneyIndex, sInvestMoney);

constexpr auto kPairFields = RECORD_FIELDS(XINZUOINFO, strMenInfoA, strWomInfoB);

// For a pair without a match, nLevel is still written, as 0.
constexpr auto kMatchFields = RECORD_FIELDS(CONSTELLATION_INFO, nLevel, strExplain, strAttention, strA, strB);

}  // namespace

DEFINE_RECORD_JSON(XingZuoParam, kParamFields)
DEFINE_RECORD_TO_JSON(XingZuoYunShi, kYunShiFields)
DEFINE_RECORD_TO_JSON(XingZuoYunShi2012, kYearFields)
DEFINE_RECORD_TO_JSON(XzCurMonthYunShi, kMonthFields)
DEFINE_RECORD_JSON(XINZUOINFO, kPairFields)
DEFINE_RECORD_TO_JSON(CONSTELLATION_INFO, kMatchFields)
