#pragma once
// The almanac of one day: its suitable and avoided activities, the full day almanac with the gods'
// directions, the request for a person's day, and the look-ups between activities and spirit stars.
// Texts are GBK.
#include <string>

#include "calendar/DateInfo.h"
#include "core/commands/IAstroData.h"
#include "core/commands/JsonFields.h"

// CMD_GET_DAY_YIJI, CMD_GET_DAY_YIJI_ORG, CMD_GET_DAY_YIJI_MODERN, CMD_GET_DAY_YIJI_ORDER: the
// day's clash and its suitable and avoided activities.
class CCYjInfo : public IAstroData {
 public:
  static constexpr int kType = 10000;

  CCYjInfo() = default;
  // Reads "sCrash", "sAppropriate" and "sQuit".
  explicit CCYjInfo(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string sCrash;
  std::string sAppropriate;
  std::string sQuit;
};

// The compass directions of the day's gods, chosen by the day's heavenly stem.
class JiShenPosition : public IAstroData {
 public:
  static constexpr int kType = 10001;

  JiShenPosition() = default;
  // Reads the five directions.
  explicit JiShenPosition(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string sXsFw;     // god of joy
  std::string sFsFw;     // god of fortune
  std::string sCsFw;     // god of wealth
  std::string sNanGrFw;  // noble person for men
  std::string sNvGrFw;   // noble person for women
};

// CMD_GET_EVY_DAY_ADVICE and CMD_GET_PEP_DAY_ADVICE: the full almanac of one day.
class CEvyDayAdviceInfo : public IAstroData {
 public:
  static constexpr int kType = 10001;

  CEvyDayAdviceInfo() = default;
  // Reads the fifteen texts and the nested "jsPosition".
  explicit CEvyDayAdviceInfo(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string sDateInfo;     // Gregorian and lunar date line with the weekday
  std::string sScExp;        // sexagenary names of year, month and day with the zodiac animal
  std::string sCrash;        // the day's clash
  std::string sJsYqExp;      // auspicious gods to follow
  std::string sAppropriate;  // suitable activities
  std::string sXsYqExp;      // inauspicious gods to beware of
  std::string sQuit;         // activities to avoid
  std::string sTsFwExp;      // position of the fetus god
  std::string sPzBjExp;      // Pengzu taboos of stem and branch
  std::string sSrXzName;     // ruling lunar mansion
  std::string sSrXzExp;      // verse of that mansion
  std::string solarDate;     // the lunar date in words
  std::string sNaYin;        // nayin element of the day
  std::string sSingle;
  std::string sJianChu;      // day officer of the twelve-officer cycle
  JiShenPosition jsPosition;
};

// CMD_GET_PEP_DAY_ADVICE: the almanac of dateQue for a person of sex iSex born on datePep. Built
// only from JSON.
class PepDayInfo : public IAstroData {
 public:
  static constexpr int kType = 10017;

  // Reads "iSex", "datePep" and "dateQue"; absent members read as 0 and the all-zero date.
  explicit PepDayInfo(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  int iSex = 0;
  DateInfo datePep;
  DateInfo dateQue;
};

// CMD_GET_YJ_TO_SHENSHA: the spirit stars of one activity. Written only.
class HdjrYjToShenSha : public IAstroData {
 public:
  static constexpr int kType = 10001;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string sYiJiOld;       // classic name of the activity
  std::string sYiJiNew;       // modern name
  std::string sJiContent;     // auspicious spirit stars
  std::string sXiongContent;  // inauspicious spirit stars
  std::string sYiJiExplain;
};

// CMD_GET_SHENSHA_TO_YJ: the activities governed by one spirit star. Written only.
class HdjrShenShaToYj : public IAstroData {
 public:
  static constexpr int kType = 10001;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string sShenShaName;
  std::string sYiContent;  // activities the star makes suitable
  std::string sJiContent;  // activities the star makes to be avoided
  std::string sJx;         // whether the star is auspicious
  std::string sShenShaExplain;
};
