#pragma once
// The user's settings by id (UserProfileSettings.h), kept in [userprofile] of "userprofile.ini".
#include <string>

class CIniFileHelper;

class IUserProfileMgr {
 public:
  virtual ~IUserProfileMgr() = default;
  // Integer settings (every id but the two text ones); a missing key is written with its default.
  virtual bool GetInt(unsigned id, int* out) = 0;
  // GetInt, then out = (value == 1).
  virtual bool GetBool(unsigned id, bool* out) = 0;
  // The two text settings only; a missing key is written with its default.
  virtual bool GetString(unsigned id, std::wstring* out) = 0;
  // Any id; id 0 switches start-with-Windows and fails when that cannot be done, id 6 is also
  // written to the updater's ini file.
  virtual bool SetInt(unsigned id, int value) = 0;
  virtual bool SetBool(unsigned id, bool value) = 0;
  // The two text settings only.
  virtual bool SetString(unsigned id, const std::wstring& value) = 0;
  // The ini file of the settings, for callers that keep other sections in it.
  virtual CIniFileHelper* GetIniFile() = 0;
};
