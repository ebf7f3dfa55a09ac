#pragma once
// Where the current user's files live: a folder named after the user in the program folder, or,
// when the program folder cannot be written or others could change it, in "KetraSolenHelp" under
// the local application data.
#include <filesystem>
#include <mutex>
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

  // Non-zero when the user owns the program folder and no one else can change it
  // (platform::IsPrivateToUser), "userprofile.ini" exists there, takes a test value and a test
  // folder can be made there; checked again on every call.
  int IsProgramFolderWritable() const;
  // "KetraSolenHelp" under the local application data.
  std::filesystem::path LocalBaseFolder() const;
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
};
