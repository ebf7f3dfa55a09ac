/*
 * Converts the taboo-check records to and from JSON by listing each record's members in a
 * compile-time tuple, which the macros at the end turn into the conversions the header declares.
 * TabooCheckParam gets the reading constructor as well as ToJson; the other three records are
 * written only. A member left out of its tuple still compiles and is simply missing from the JSON,
 * so a new field must be added both to the class and here.
 */
#include "core/commands/TabooCheckRecords.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kParamFields =
    std::tuple{RECORD_FIELD(TabooCheckParam, glDateBegin), RECORD_FIELD(TabooCheckParam, glDateEnd),
               RECORD_FIELD(TabooCheckParam, iCheckTypeId)};

// The 34 int flags in the order the class declares them, in groups of ten, six, twelve and six.
constexpr auto kOptFields = std::tuple{
    RECORD_FIELD(DayTabooCheckOpt, iYxj_jxzr),    RECORD_FIELD(DayTabooCheckOpt, iYxj_zyxx),
    RECORD_FIELD(DayTabooCheckOpt, iYxj_ssr),     RECORD_FIELD(DayTabooCheckOpt, iYxj_xhsr),
    RECORD_FIELD(DayTabooCheckOpt, iYxj_dh),      RECORD_FIELD(DayTabooCheckOpt, iYxj_pms),
    RECORD_FIELD(DayTabooCheckOpt, iYxj_gjr),     RECORD_FIELD(DayTabooCheckOpt, iYxj_wwr),
    RECORD_FIELD(DayTabooCheckOpt, iYxj_cs),      RECORD_FIELD(DayTabooCheckOpt, iYxj_cfj),
    RECORD_FIELD(DayTabooCheckOpt, iXph_sx),      RECORD_FIELD(DayTabooCheckOpt, iXph_sh),
    RECORD_FIELD(DayTabooCheckOpt, iXph_sp),      RECORD_FIELD(DayTabooCheckOpt, iXph_yx),
    RECORD_FIELD(DayTabooCheckOpt, iXph_yh),      RECORD_FIELD(DayTabooCheckOpt, iXph_yp),
    RECORD_FIELD(DayTabooCheckOpt, iJc_jian),     RECORD_FIELD(DayTabooCheckOpt, iJc_chu),
    RECORD_FIELD(DayTabooCheckOpt, iJc_man),      RECORD_FIELD(DayTabooCheckOpt, iJc_ping),
    RECORD_FIELD(DayTabooCheckOpt, iJc_ding),     RECORD_FIELD(DayTabooCheckOpt, iJc_zhi),
    RECORD_FIELD(DayTabooCheckOpt, iJc_po),       RECORD_FIELD(DayTabooCheckOpt, iJc_wei),
    RECORD_FIELD(DayTabooCheckOpt, iJc_cheng),    RECORD_FIELD(DayTabooCheckOpt, iJc_shou),
    RECORD_FIELD(DayTabooCheckOpt, iJc_kai),      RECORD_FIELD(DayTabooCheckOpt, iJc_bi),
    RECORD_FIELD(DayTabooCheckOpt, iOther_sili),  RECORD_FIELD(DayTabooCheckOpt, iOther_sijue),
    RECORD_FIELD(DayTabooCheckOpt, iOther_sifei), RECORD_FIELD(DayTabooCheckOpt, iOther_ygjr),
    RECORD_FIELD(DayTabooCheckOpt, iOther_jsqs),  RECORD_FIELD(DayTabooCheckOpt, iOther_seds)};

// The member day is not listed, so an entry in the JSON does not tell which day it belongs to.
constexpr auto kOneResFields =
    std::tuple{RECORD_FIELD(OneTabooCheckRes, iCheckTypeId), RECORD_FIELD(OneTabooCheckRes, vecReason)};

constexpr auto kResultFields = std::tuple{RECORD_FIELD(TabooCheckResult, vecTabooCheckRes)};

}  // namespace

// These stand outside the unnamed namespace because they define members of classes declared at
// global scope.
DEFINE_RECORD_JSON(TabooCheckParam, kParamFields)
DEFINE_RECORD_TO_JSON(DayTabooCheckOpt, kOptFields)
DEFINE_RECORD_TO_JSON(OneTabooCheckRes, kOneResFields)
DEFINE_RECORD_TO_JSON(TabooCheckResult, kResultFields)
