#include "core/UserFolders.h"

#include "core/DbTypes.h"
#include "core/FolderOps.h"
#include "platform/base/CodePage.h"
#include "platform/base/FileTrust.h"
#include "platform/base/PrivateFolder.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"

namespace fs = std::filesystem;

CUserFolders::CUserFolders(fs::path programFolder) : programFolder_(std::move(programFolder)) {}

void CUserFolders::SetUserName(const std::wstring& name) {
  std::lock_guard guard(lock_);
  userName_ = name;
}

std::wstring CUserFolders::UserName() const {
  std::lock_guard guard(lock_);
  return userName_;
}

namespace {

// Database paths reach the accessor as GBK text; a character GBK cannot hold would turn into "?".
bool HeldByGbk(wchar_t c) { return platform::GbkToWide(platform::WideToGbk(std::wstring(1, c))) == std::wstring(1, c); }

}  // namespace

std::wstring CUserFolders::FolderNameOf(const std::wstring& userName) {
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  const bool onlyDots = !userName.empty() && userName.find_first_not_of(L'.') == std::wstring::npos;
  std::wstring out;
  const auto escape = [&](unsigned char byte) {
    out += L'%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  };
  for (const wchar_t c : userName) {
    if (c == L'%' || c == L'/' || c == L'\\' || c < 0x20 || c == 0x7F || (onlyDots && c == L'.')) {
      escape(static_cast<unsigned char>(c));
    } else if (c >= 0x80 && !HeldByGbk(c)) {
      for (const char byte : platform::WideToUtf8(std::wstring(1, c))) escape(static_cast<unsigned char>(byte));
    } else {
      out += c;
    }
  }
  return out;
}

int CUserFolders::IsProgramFolderWritable() const {
  // A folder that others can write (a shared install) could hold a people database or settings
  // planted for the user: it counts as not writable, and the user's files go to the user's own
  // data folder. Nothing is written there, not even the test value.
  if (!platform::IsPrivateToUser(programFolder_)) return 0;
  const fs::path ini = programFolder_ / "userprofile.ini";
  std::error_code ec;
  if (!fs::is_regular_file(ini, ec)) return 0;
  if (!WritePrivateProfileStringW(L"testUAC", L"IsReader", L"1", platform::PathToWide(ini).c_str())) {
    return 0;
  }
  const fs::path test = programFolder_ / "testUAC";
  fs::remove_all(test, ec);
  if (!fs::create_directory(test, ec) || ec) return 0;
  fs::remove_all(test, ec);
  return 1;
}

fs::path CUserFolders::LocalBaseFolder() const { return platform::LocalAppDataFolder() / "KetraSolenHelp"; }

bool CUserFolders::MakeUserFolder() const {
  const fs::path name = platform::PathFromWide(FolderNameOf(UserName()));
  if (IsProgramFolderWritable()) {
    std::error_code ec;
    return name.empty() ? fs::is_directory(programFolder_, ec) : platform::MakePrivateFolders(programFolder_, name);
  }
  return platform::MakePrivateFolders(platform::LocalAppDataFolder(), LocalBaseFolder().filename() / name);
}

fs::path CUserFolders::UserFolder() const {
  const fs::path base = IsProgramFolderWritable() ? programFolder_ : LocalBaseFolder();
  return base / platform::PathFromWide(FolderNameOf(UserName()));
}

fs::path CUserFolders::PeopleDbPath() const { return UserFolder() / std::string(kPeopleDbFile); }

fs::path CUserFolders::PeopleDbTemplate() const { return programFolder_ / std::string(kPeopleDbTemplate); }

bool CUserFolders::CopySkinFolder() const {
  if (IsProgramFolderWritable()) return false;
  const fs::path base = LocalBaseFolder();
  std::error_code ec;
  fs::create_directories(base, ec);
  return CopyFolder(platform::PathToWide(programFolder_ / "skin"), platform::PathToWide(base));
}
