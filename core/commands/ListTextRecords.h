#pragma once
// The simple parameters and results of the command layer: one text, a title with its explanation,
// a date range with an activity, and lists of dates, texts and almanac terms.
#include <string>
#include <vector>

#include "calendar/DateInfo.h"
#include "core/commands/IAstroData.h"
#include "core/commands/JsonFields.h"

// The input text of CMD_GET_TELEPHONE_JIXIONG, CMD_GET_ZHOUGONG, CMD_FIND_HDJR_NAME,
// CMD_GET_COMUSE_NAMES, CMD_GET_YJ_TO_SHENSHA and CMD_GET_SHENSHA_TO_YJ.
class STRINFO : public IAstroData {
 public:
  static constexpr int kType = 10003;

  STRINFO() = default;
  // Reads "strInfo"; a mistyped member is noted in error.
  explicit STRINFO(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string strInfo;
};

// A title and its explanation: the day's fortune headline of server command 5022.
class TITLE_EXP : public IAstroData {
 public:
  static constexpr int kType = 4;

  TITLE_EXP() = default;
  // Reads "sTitle" and "sExplain".
  explicit TITLE_EXP(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string sTitle;
  std::string sExplain;
};

// CMD_SEARCH_DAYS_FOR_MATTER: the days of a Gregorian range whose suitable (or avoided) activities
// hold sContent.
class CZxJrParam : public IAstroData {
 public:
  static constexpr int kType = 10002;

  CZxJrParam() = default;
  // Reads the two nested dates, "bAppropriate" and "sContent". Without "bAppropriate" the search
  // is for the activities to avoid (false), whereas a record built in code starts on the suitable.
  explicit CZxJrParam(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  DateInfo beginDate;
  DateInfo endDate;
  bool bAppropriate = true;
  std::string sContent;
};

// The days found by CMD_SEARCH_DAYS_FOR_MATTER, in ascending order.
class DateInfoList : public IAstroData {
 public:
  static constexpr int kType = 5;

  DateInfoList() = default;
  // Reads "vecDataInfoList" up to its first null element.
  explicit DateInfoList(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::vector<DateInfo> vecDataInfoList;
};

// CMD_GET_GOOD_TIMES: the day-god and its verdict for each of the twelve double hours, rat hour
// first.
class CTdyGoodTime : public IAstroData {
 public:
  static constexpr int kType = 10007;

  CTdyGoodTime() = default;
  // Reads "vec12JiXiong" up to its first null element.
  explicit CTdyGoodTime(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::vector<std::string> vec12JiXiong;
};

// CMD_FIND_HDJR_NAME: the classic names of the almanac terms that match a search text. Written only.
class DETAILORGNAME : public IAstroData {
 public:
  static constexpr int kType = 10013;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::vector<std::string> vecDetailOrgName;
};

// One almanac term in its classic and its modern wording.
class Dorrin_COMUSENAME {
 public:
  Dorrin_COMUSENAME() = default;
  // Reads "sDetailOriginalName" and "sDetailModernName".
  explicit Dorrin_COMUSENAME(const Json::Value& json, JsonReadError* error = nullptr);
  Dorrin_COMUSENAME(const Dorrin_COMUSENAME&) = default;
  Dorrin_COMUSENAME& operator=(const Dorrin_COMUSENAME&) = default;
  virtual ~Dorrin_COMUSENAME() = default;

  // The JSON object of the two texts.
  Json::Value ToJson() const;

  std::string sDetailOriginalName;
  std::string sDetailModernName;
};

// CMD_GET_COMUSE_NAMES: the almanac terms in the order of the term table.
class COMUSENAME : public IAstroData {
 public:
  static constexpr int kType = 10014;

  COMUSENAME() = default;
  // Reads "vecComUseName" up to its first null element.
  explicit COMUSENAME(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::vector<Dorrin_COMUSENAME> vecComUseName;
};
