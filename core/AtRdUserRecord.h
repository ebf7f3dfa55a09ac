#pragma once
// The user's profile as the tool host interface hands it to tool modules and reads it back.
// Texts are GBK.
#include <cstdint>
#include <string>

struct AtRdUserRecord {
  // State values: as loaded or empty, set for the first time, updated.
  static constexpr std::int32_t kStateLoaded = 3;
  static constexpr std::int32_t kStateFirstSet = 0;
  static constexpr std::int32_t kStateUpdated = 1;

  std::string m_sUserName;
  std::string m_sLoginID;
  std::string m_sSex;
  std::string m_sCountry;
  std::string m_sProvince;
  std::string m_sTqCity;  // the weather city
  std::string sArea;
  std::string m_sProvince1;
  std::string m_sPlusCity1;
  std::string m_sProvince2;
  std::string m_sPlusCity2;
  std::string m_sTelephone;
  std::string m_sEmail;
  std::int32_t m_iGlYear = 0;
  std::int32_t m_iGlMon = 0;
  std::int32_t m_iGlDay = 0;
  std::int32_t m_iGlHour = 0;
  std::string sHeadPor;
  std::int32_t state = kStateLoaded;
};
