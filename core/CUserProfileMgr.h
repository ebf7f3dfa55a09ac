#pragma once
// The settings store: every read goes to "userprofile.ini" (or, for the start-with-Windows
// setting, to the Run value of the registry), every write straight back; nothing is cached.
#include <string>

#include "core/IUserProfileMgr.h"
#include "util/IniFileHelper.h"

class CUserProfileMgr : public IUserProfileMgr {
 public:
  CUserProfileMgr();
  ~CUserProfileMgr() override;

  bool GetInt(unsigned id, int* out) override;
  bool GetBool(unsigned id, bool* out) override;
  bool GetString(unsigned id, std::wstring* out) override;
  bool SetInt(unsigned id, int value) override;
  bool SetBool(unsigned id, bool value) override;
  bool SetString(unsigned id, const std::wstring& value) override;
  CIniFileHelper* GetIniFile() override { return &profile_; }

  // Points the ini objects at "userprofile.ini" (made when missing) and the updater's ini; false
  // when the settings file cannot be had.
  virtual bool Init();

  // True when the Run value names this program (letter case and separator kind aside).
  bool IsAutoStartSet();
  // Sets the Run value (directly, or through Halvor where that is needed); false when it is
  // already set or cannot be set.
  bool EnableAutoStart();
  // Deletes the Run value (or has Halvor clear it); false when it is not set or cannot be cleared.
  bool DisableAutoStart();

 private:
  CIniFileHelper profile_;
  CIniFileHelper updater_;
  const std::wstring section_ = L"userprofile";
  const std::wstring runKey_ = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
};

// The store, made (and initialised) on the first call; null when its Init fails.
CUserProfileMgr* GetUserProfileMgrSingleton();
// Deletes the store and clears the singleton.
void DeleteUserProfileMgrSingleton();
// Deletes the store only when it is still held, the one a context was given; another's stays.
void DeleteUserProfileMgrSingleton(const IUserProfileMgr* held);

// Name of the Run value of this program.
constexpr const wchar_t* kAutoStartValueName = L"KetraAstroHelpAutoStart";
// The program file the Run value names: the program folder and "KetraSolenHelp.exe".
std::wstring GetMainExePath();
// Whether switching start-with-Windows needs the elevated helper on this system: the registry
// store is the user's own here, so it never does.
bool IsVistaOrLater();
// Start Halvor from the program folder with "AutoStart Add" / "AutoStart Del", not waiting for it.
bool RunHalvorAdd();
bool RunHalvorDel();
