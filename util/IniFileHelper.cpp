#include "util/IniFileHelper.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/base/FileTrust.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Profile.h"
#include "platform/base/WinPath.h"
#include "util/VqHelp.h"

namespace fs = std::filesystem;

namespace {

constexpr DWORD kValueBuffer = 255;
const wchar_t kUserFolderName[] = L"KetraSolenHelp";

bool Exists(const CStringW& path) {
  std::error_code ec;
  return fs::exists(platform::PathFromWindowsText(path.str()), ec);
}

// Creates an empty file, failing when anything already stands at the path.
bool CreateNewEmptyFile(const CStringW& path) {
  const int fd = ::open(platform::PathFromWindowsText(path.str()).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The local application-data folder's subfolder of the program, created when missing. Unlike its
// Windows counterpart the data folder itself may not exist yet (a fresh account), so it is created
// too.
CStringW UserFolder() {
  CStringW base = platform::PathToWide(platform::LocalAppDataFolder());
  base.Trim();
  const CStringW folder = base + L"/" + kUserFolderName;
  std::error_code ec;
  const fs::path path = platform::PathFromWindowsText(folder.str());
  if (!fs::is_directory(path, ec)) fs::create_directories(path, ec);
  return folder;
}

}  // namespace

CIniFileHelper::CIniFileHelper() : m_strFilePath(L"config.ini") { VqHelp::TransExeAbPath(m_strFilePath, 0); }

CIniFileHelper::~CIniFileHelper() = default;

CIniFileHelper::CIniFileHelper(const CIniFileHelper& other)
    : m_strFilePath(other.m_strFilePath),
      m_nLastResult(other.m_nLastResult.load()),
      m_nDefaultInt(other.m_nDefaultInt),
      m_strDefaultStr(other.m_strDefaultStr) {}

CIniFileHelper& CIniFileHelper::operator=(const CIniFileHelper& other) {
  m_strFilePath = other.m_strFilePath;
  m_nLastResult = other.m_nLastResult.load();
  m_nDefaultInt = other.m_nDefaultInt;
  m_strDefaultStr = other.m_strDefaultStr;
  return *this;
}

CStringW CIniFileHelper::GetKeyString(CStringW key, CStringW section) {
  wchar_t buffer[kValueBuffer];
  m_nLastResult = static_cast<int>(GetPrivateProfileStringW(section, key, m_strDefaultStr, buffer, kValueBuffer,
                                                            m_strFilePath));
  return CStringW(buffer);
}

int CIniFileHelper::GetKeyInt(CStringW key, CStringW section) {
  return static_cast<int>(GetPrivateProfileIntW(section, key, m_nDefaultInt, m_strFilePath));
}

__time64_t CIniFileHelper::GetKeytime_t(CStringW key, CStringW section) {
  return static_cast<__time64_t>(GetPrivateProfileIntW(section, key, m_nDefaultInt, m_strFilePath));
}

LONG CIniFileHelper::SetKeyValue(CStringW key, CStringW section, CStringW value) {
  const LONG result = WritePrivateProfileStringW(section, key, value, m_strFilePath);
  m_nLastResult = result;
  return result;
}

LONG CIniFileHelper::SetKeyValue(CStringW key, CStringW section, int value) {
  CStringW text;
  text.Format(L"%d", value);
  return SetKeyValue(key, section, text);
}

bool CIniFileHelper::ProgramFolderHoldsUserData(const fs::path& folder) {
  // In a folder that others can change (a shared install), another user could have planted the
  // settings or a people database.
  if (!platform::IsPrivateToUser(folder)) return false;
  const fs::path test = folder / "testUAC";
  std::error_code ec;
  fs::remove_all(test, ec);
  if (!fs::create_directory(test, ec) || ec) return false;
  fs::remove_all(test, ec);
  return true;
}

int CIniFileHelper::SetFilePath(CStringW name, int create) {
  m_strFilePath = name;
  VqHelp::TransExeAbPath(m_strFilePath, 0);
  if (ProgramFolderHoldsUserData(platform::ProgramFolder())) {
    if (!Exists(m_strFilePath) && create) {
      if (CreateNewEmptyFile(m_strFilePath)) return 1;
    } else if (SetKeyValue(L"IsReader", L"testUAC", L"1")) {
      return 1;
    } else if (Exists(m_strFilePath)) {
      // The file is there but cannot be written: moving to a fresh file elsewhere would hide
      // everything the user keeps beside it. The caller decides what to do with it.
      return 0;
    }
  }
  // The program folder cannot be written, or others could change it: use the per-user folder,
  // starting there empty.
  const CStringW relative = platform::ForwardSlashes(name.str());
  m_strFilePath = UserFolder() + (relative.Left(1) == L"/" ? L"" : L"/") + relative;
  if (Exists(m_strFilePath)) return 1;
  return CreateNewEmptyFile(m_strFilePath) ? 1 : 0;
}
