#pragma once
// The settings store: every read goes to "userprofile.ini" (or, for the start-with-Windows
// setting, to the Run value of the registry), every write straight back; nothing is cached.
#include <filesystem>
#include <string>

#include "core/IUserProfileMgr.h"
#include "util/IniFileHelper.h"

class CUserProfileMgr : public IUserProfileMgr {
 public:
  CUserProfileMgr();
  ~CUserProfileMgr() override;

  // Reads never fail for a stored or missing key; a missing key's default is written back as the
  // Part asks, and a failure of that write changes nothing of the answer.
  bool GetInt(unsigned id, int* out) override;
  bool GetBool(unsigned id, bool* out) override;
  bool GetString(unsigned id, std::wstring* out) override;
  // False when the value could not be stored: an id out of range, a switch of the start with the
  // session that failed, or a write of the settings file (or of the updater's mirror, where the
  // updater's file is in place) that failed, as on a full disk. Id 0 lives in the Run value: its
  // key in the file is a copy nobody reads, whose write does not decide the answer.
  bool SetInt(unsigned id, int value) override;
  bool SetBool(unsigned id, bool value) override;
  bool SetString(unsigned id, const std::wstring& value) override;
  CIniFileHelper* GetIniFile() override { return &profile_; }

  // Points the ini objects at "userprofile.ini" (made when missing) and the updater's ini; false
  // when the settings file cannot be had. A settings file that cannot be read (bytes of no
  // encoding, not a file) is never written over: it is set aside under a new name
  // (SetAsideDamagedFile) and a fresh one takes its place, holding every entry of the old one
  // that reads the same in any encoding (plain ASCII lines), so the login mode, the skin and the
  // panels stay as they were.
  virtual bool Init();
  // Where Init set an unreadable settings file aside (empty when it did not), for the start-up to
  // tell the person.
  const std::filesystem::path& SetAsideSettingsFile() const { return setAside_; }

  // True when the Run value names this program (letter case and separator kind aside).
  bool IsAutoStartSet();
  // Sets the Run value (directly, or through Halvor where that is needed); false when it is
  // already set or cannot be set.
  bool EnableAutoStart();
  // Deletes the Run value (or has Halvor clear it); false when it is not set or cannot be cleared.
  bool DisableAutoStart();

 private:
  // Moves an unreadable settings file aside and puts a fresh one in its place; false when either
  // step fails.
  bool ReplaceUnreadableSettings();

  CIniFileHelper profile_;
  CIniFileHelper updater_;
  bool updaterInPlace_ = false;  // the updater's file could be had: its mirror writes must work
  std::filesystem::path setAside_;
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
