#pragma once
// The wedding-day taboo check of CMD_CHECK_TABOO_DAYS: the request, the switched-on checks, and the
// outcome day by day.
#include <string>
#include <vector>

#include "calendar/DateInfo.h"
#include "core/commands/IAstroData.h"
#include "core/commands/JsonFields.h"

// CMD_CHECK_TABOO_DAYS: check the days glDateBegin..glDateEnd with the flags of configuration row
// iCheckTypeId. Built only from JSON.
class TabooCheckParam : public IAstroData {
 public:
  static constexpr int kType = 10015;

  // Reads the two nested dates and "iCheckTypeId"; absent members read as zeros.
  explicit TabooCheckParam(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  DateInfo glDateBegin;
  DateInfo glDateEnd;
  int iCheckTypeId = 0;
};

// Which checks of CMD_CHECK_TABOO_DAYS are switched on (1) or off (0). Filled from a configuration
// row; written only.
class DayTabooCheckOpt : public IAstroData {
 public:
  static constexpr int kType = 10001;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  // The wedding-star row of the day.
  int iYxj_jxzr = 0;
  int iYxj_zyxx = 0;
  int iYxj_ssr = 0;
  int iYxj_xhsr = 0;
  int iYxj_dh = 0;
  int iYxj_pms = 0;
  int iYxj_gjr = 0;
  int iYxj_wwr = 0;
  int iYxj_cs = 0;
  int iYxj_cfj = 0;
  // Branch relations of the year and the month: punishment, harm, break.
  int iXph_sx = 0;
  int iXph_sh = 0;
  int iXph_sp = 0;
  int iXph_yx = 0;
  int iXph_yh = 0;
  int iXph_yp = 0;
  // The day officer.
  int iJc_jian = 0;
  int iJc_chu = 0;
  int iJc_man = 0;
  int iJc_ping = 0;
  int iJc_ding = 0;
  int iJc_zhi = 0;
  int iJc_po = 0;
  int iJc_wei = 0;
  int iJc_cheng = 0;
  int iJc_shou = 0;
  int iJc_kai = 0;
  int iJc_bi = 0;
  // Other days.
  int iOther_sili = 0;
  int iOther_sijue = 0;
  int iOther_sifei = 0;
  int iOther_ygjr = 0;
  int iOther_jsqs = 0;
  int iOther_seds = 0;
};

// The outcome for one day. The day itself is not written to JSON; the pass flag is written as a
// boolean under "iCheckTypeId".
class OneTabooCheckRes : public IAstroData {
 public:
  static constexpr int kType = 10016;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  DateInfo day;
  bool iCheckTypeId = true;           // the day passes every switched-on check
  std::vector<std::string> vecReason;  // the taboos the day breaks, in the order of the checks
};

// The result of CMD_CHECK_TABOO_DAYS: one entry per day tested. Written only.
class TabooCheckResult : public IAstroData {
 public:
  static constexpr int kType = 10016;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::vector<OneTabooCheckRes> vecTabooCheckRes;
};
