#include "core/UserFolders.h"

#include <unistd.h>

#include <cstdlib>

#include "core/DbTypes.h"
#include "core/FolderOps.h"
#include "platform/base/CodePage.h"
#include "platform/base/FileTrust.h"
#include "platform/base/PrivateFolder.h"
#include "platform/base/ProgramFolder.h"
#include "util/IniFileHelper.h"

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
  std::lock_guard guard(lock_);
  if (!writable_) {
    std::error_code ec;
    writable_ = fs::exists(programFolder_ / "userprofile.ini", ec) &&
                CIniFileHelper::ProgramFolderHoldsUserData(programFolder_);
  }
  return *writable_;
}

fs::path CUserFolders::LocalBaseFolder() const { return platform::LocalAppDataFolder() / "KetraSolenHelp"; }

fs::path CUserFolders::DataFolder() const { return IsProgramFolderWritable() ? programFolder_ : LocalBaseFolder(); }

bool CUserFolders::CanWriteDataFolder() const {
  const fs::path folder = DataFolder();
  if (!IsProgramFolderWritable() && !platform::MakePrivateFolders(platform::LocalAppDataFolder(), folder.filename()))
    return false;
  std::string probe = (folder / ".write-test-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool CUserFolders::MakeUserFolder() const {
  const fs::path name = platform::PathFromWide(FolderNameOf(UserName()));
  if (IsProgramFolderWritable()) {
    std::error_code ec;
    return name.empty() ? fs::is_directory(programFolder_, ec) : platform::MakePrivateFolders(programFolder_, name);
  }
  return platform::MakePrivateFolders(platform::LocalAppDataFolder(), LocalBaseFolder().filename() / name);
}

fs::path CUserFolders::UserFolder() const { return DataFolder() / platform::PathFromWide(FolderNameOf(UserName())); }

fs::path CUserFolders::PeopleDbPath() const { return UserFolder() / std::string(kPeopleDbFile); }

fs::path CUserFolders::PeopleDbTemplate() const { return programFolder_ / std::string(kPeopleDbTemplate); }

bool CUserFolders::CopySkinFolder() const {
  if (IsProgramFolderWritable()) return false;
  const fs::path base = LocalBaseFolder();
  std::error_code ec;
  fs::create_directories(base, ec);
  return CopyFolder(platform::PathToWide(programFolder_ / "skin"), platform::PathToWide(base));
}
