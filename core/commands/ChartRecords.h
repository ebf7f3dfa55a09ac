#pragma once
// A birth chart as the server returns it: its pillars and the person's data. Plain records held
// inside the server's result records. Texts are GBK.
#include <string>
#include <vector>

#include <json/value.h>

#include "core/commands/JsonFields.h"

// One pillar of a chart. Both lists are read whole.
struct PillarInfo {
  PillarInfo() = default;
  explicit PillarInfo(const Json::Value& json, JsonReadError* error = nullptr);
  Json::Value ToJson() const;

  std::string sGan;                        // heavenly stem
  std::string sZhi;                        // earthly branch
  std::vector<std::string> vecsCangGan;    // stems hidden in the branch
  std::string sGanShishen;                 // ten-god name of the stem
  std::vector<std::string> vecsCGShiShen;  // ten-god names of the hidden stems
  std::string sWangShuai;                  // strength state
  std::string sNaYin;                      // nayin element
};

// A person's chart. All five lists are read whole.
struct MingZhuInfo {
  MingZhuInfo() = default;
  explicit MingZhuInfo(const Json::Value& json, JsonReadError* error = nullptr);
  Json::Value ToJson() const;

  std::vector<PillarInfo> vecZhu;
  std::string sShengXiao;                  // zodiac animal
  std::vector<std::string> vecsSxXiangHe;  // animals in harmony with it
  std::vector<std::string> vecsSxXiangKe;  // animals in conflict with it
  std::vector<std::string> vecsWwx;
  std::vector<std::string> vecsQwx;
  int iBronYear = 0;
  int iBronMonth = 0;
  int iBronDay = 0;
  int iBronHour = 0;
  std::string sSex;
  std::string sName;
  std::string sCharA;
  std::string sCharB;
};
