#pragma once
// The user settings by id: the key of each in [userprofile] of "userprofile.ini", its kind and its
// default text.
#include <string_view>

constexpr unsigned kSettingAutoRun = 0;        // start with Windows, kept in the Run value
constexpr unsigned kSettingAutoUpdate = 4;
constexpr unsigned kSettingUpdateRemind = 6;   // mirrored into the updater's ini
constexpr unsigned kSettingSkinPath = 7;       // text
constexpr unsigned kSettingShowWhichOne = 14;
constexpr unsigned kSettingSkinBackground = 19;  // text
constexpr unsigned kSettingLoginMode = 20;
constexpr unsigned kSettingCount = 21;

struct UserProfileSetting {
  std::wstring_view key;
  bool isText;
  std::wstring_view defaultText;
};

// The setting of the id, or null for an id outside 0..20.
const UserProfileSetting* FindUserProfileSetting(unsigned id);
