#pragma once
// Where the current user's files live: a folder named after the user in the program folder, or,
// when the program folder cannot be written or others could change it, in "KetraSolenHelp" under
// the local application data.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

class CUserFolders {
 public:
  explicit CUserFolders(std::filesystem::path programFolder);

  const std::filesystem::path& ProgramFolder() const { return programFolder_; }
  void SetUserName(const std::wstring& name);
  std::wstring UserName() const;

  // The folder name of a user name: the name itself, except that "%", "/", "\" and control
  // characters are written as %XX and a name of only dots has its dots written as %2E, so no
  // name can leave the folder it is put in; a character GBK cannot hold is written as the %XX of
  // its UTF-8 bytes, because database paths pass through GBK.
  static std::wstring FolderNameOf(const std::wstring& userName);

  // Non-zero when "userprofile.ini" exists in the program folder and the folder holds the user's
  // files (CIniFileHelper::ProgramFolderHoldsUserData: the user's own, no one else can change it,
  // a test folder can be made there). Decided by the folder at the first call and kept for the
  // object's life: what a settings file holds, or whether it can be read, never moves the user's
  // data elsewhere.
  int IsProgramFolderWritable() const;
  // "KetraSolenHelp" under the local application data.
  std::filesystem::path LocalBaseFolder() const;
  // The folder of the user's settings and of the users' folders: the program folder when it is
  // writable, else the local base folder.
  std::filesystem::path DataFolder() const;
  // True when a file can be made in the data folder (made 0700 when missing): a start that could
  // keep nothing it is given stops and says so.
  bool CanWriteDataFolder() const;
  // The user folder and the people database for the current user name.
  std::filesystem::path UserFolder() const;
  // Makes the user folder, which holds the user's people database, 0700 and without following a
  // link (the program folder itself, when no user is named, is left as it is); false on failure.
  bool MakeUserFolder() const;
  std::filesystem::path PeopleDbPath() const;
  std::filesystem::path PeopleDbTemplate() const;
  // Copies the program's "skin" folder into the local base folder when the program folder cannot
  // be written; false when it can, or when the copy fails.
  bool CopySkinFolder() const;

 private:
  std::filesystem::path programFolder_;
  mutable std::mutex lock_;
  std::wstring userName_;
  mutable std::optional<int> writable_;
};
