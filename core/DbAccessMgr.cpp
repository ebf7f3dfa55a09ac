#include "core/DbAccessMgr.h"

#include <unistd.h>

#include <filesystem>

#include "core/DbTypes.h"
#include "core/SqliteDbAccess.h"
#include "core/UserFolders.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFirstConfigRow =
    "Insert Into CLIENT_CONFIG ([iClientDbVersion],[iPepListVersion]) values(1,0)";

std::string GbkPath(const fs::path& path) { return platform::WideToGbk(platform::PathToWide(path)); }

bool OpenFile(SqliteDbAccess& db, const fs::path& path, const std::string& key) {
  std::error_code ec;
  // Opening would create a missing file, and an empty database in its place hides the fault.
  if (!path.empty() && !fs::exists(path, ec)) return false;
  return db.Open(GbkPath(path), "", key);
}

}  // namespace

CDbAccessMgr::CDbAccessMgr(const CUserFolders& folders, std::string resultKey)
    : folders_(folders), resultKey_(std::move(resultKey)) {}

CDbAccessMgr::~CDbAccessMgr() { CloseAll(); }

std::wstring CDbAccessMgr::GetDbPath(int type) const {
  if (type == kPeopleDb) return platform::PathToWide(folders_.PeopleDbPath());
  const auto file = ResultDbFile(type);
  if (file.empty()) return {};
  return platform::PathToWide(folders_.ProgramFolder() / "data" / std::string(file));
}

int CDbAccessMgr::GetDbAccess(int type, IDbAccess** out) {
  std::lock_guard guard(lock_);
  if (type == kUnopenedDb) {
    open_.emplace_back(type, std::make_unique<SqliteDbAccess>());
    if (out) *out = open_.back().second.get();
    return 1;
  }
  SqliteDbAccess* db = nullptr;
  for (auto& [t, accessor] : open_) {
    if (t == type) {
      db = accessor.get();
      break;
    }
  }
  if (db == nullptr) {
    open_.emplace_back(type, std::make_unique<SqliteDbAccess>());
    db = open_.back().second.get();
  }
  if (out) *out = db;
  if (db->IsOpen()) return 1;
  const std::string key = type == kPeopleDb ? std::string() : resultKey_;
  return OpenFile(*db, platform::PathFromWide(GetDbPath(type)), key) ? 1 : 0;
}

int CDbAccessMgr::OpenPeopleDb() {
  std::lock_guard creating(creating_);
  folders_.CopySkinFolder();
  const fs::path target = folders_.PeopleDbPath();
  std::error_code ec;
  if (fs::exists(target, ec)) return 1;
  const fs::path folder = target.parent_path();
  if (!folders_.MakeUserFolder()) return 0;

  const fs::path temp = folder / (std::string(kPeopleDbFile) + ".new-" + std::to_string(::getpid()));
  bool made = fs::copy_file(folders_.PeopleDbTemplate(), temp, fs::copy_options::overwrite_existing, ec);
  // The user's people are the user's own, whatever the template's mode.
  if (made) fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, ec);
  if (made) {
    SqliteDbAccess db;
    made = db.Open(GbkPath(temp), "", "") && db.Exec(kFirstConfigRow);
    db.Close();
  }
  if (made && !fs::exists(target, ec)) {
    fs::rename(temp, target, ec);
    made = !ec;
  }
  fs::remove(temp, ec);
  if (!made) return 0;
  IDbAccess* db = nullptr;
  return GetDbAccess(kPeopleDb, &db);
}

void CDbAccessMgr::ClosePeopleDb() {
  std::unique_ptr<SqliteDbAccess> closing;
  {
    std::lock_guard guard(lock_);
    for (auto it = open_.begin(); it != open_.end(); ++it) {
      if (it->first == kPeopleDb) {
        closing = std::move(it->second);
        open_.erase(it);
        break;
      }
    }
  }
  if (closing) closing->Close();
}

void CDbAccessMgr::CloseAll() {
  std::vector<std::pair<int, std::unique_ptr<SqliteDbAccess>>> closing;
  {
    std::lock_guard guard(lock_);
    closing.swap(open_);
  }
  for (auto& entry : closing) entry.second->Close();
}

std::size_t CDbAccessMgr::Count() const {
  std::lock_guard guard(lock_);
  return open_.size();
}

std::string ReadResultDbKey(const fs::path& programFolder) {
  const std::wstring file = platform::PathToWide(programFolder / "config.ini");
  const std::wstring shipped = platform::Utf8ToWide(kShippedResultDbKey);
  wchar_t buffer[256] = {};
  GetPrivateProfileStringW(L"Database", L"ResultKey", shipped.c_str(), buffer, 256, file.c_str());
  return platform::WideToGbk(buffer);
}
