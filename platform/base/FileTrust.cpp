#include "platform/base/FileTrust.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool OwnedByRootOrUser(const struct stat& st) { return st.st_uid == 0 || st.st_uid == ::geteuid(); }

// The group's only member is owner: no other account has it as its primary group or is listed in
// it, and owner belongs to it one way or the other. A group without members is not taken for a
// private one (such groups serve programs, not people).
bool GroupHoldsOnlyOwner(gid_t gid, uid_t owner) {
  // The account and group databases are read with their non-reentrant enumerators.
  static std::mutex lock;
  std::lock_guard guard(lock);
  const struct group* group = ::getgrgid(gid);
  if (group == nullptr) return false;
  std::vector<std::string> listed;
  for (char** member = group->gr_mem; member != nullptr && *member != nullptr; ++member) listed.emplace_back(*member);
  bool ownerIn = false;
  bool othersIn = false;
  ::setpwent();
  while (const struct passwd* account = ::getpwent()) {
    if (account->pw_gid != gid) continue;
    (account->pw_uid == owner ? ownerIn : othersIn) = true;
  }
  ::endpwent();
  if (othersIn || listed.size() > 1) return false;
  if (listed.size() == 1) {
    const struct passwd* ownerAccount = ::getpwuid(owner);
    if (ownerAccount == nullptr || listed.front() != ownerAccount->pw_name) return false;
    ownerIn = true;
  }
  return ownerIn;
}

bool WritableByOthers(const struct stat& st) {
  if (st.st_mode & S_IWOTH) return true;
  return (st.st_mode & S_IWGRP) != 0 && !GroupHoldsOnlyOwner(st.st_gid, st.st_uid);
}

bool StatNoFollow(const fs::path& path, struct stat& st) { return ::lstat(path.c_str(), &st) == 0; }

// A folder (not a link) that root or the user owns and no one else can write.
bool SafeFolder(const fs::path& folder) {
  struct stat st {};
  return StatNoFollow(folder, st) && S_ISDIR(st.st_mode) && OwnedByRootOrUser(st) && !WritableByOthers(st);
}

// The path with every link resolved; empty when it does not exist.
fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  fs::path out = fs::canonical(path, ec);
  return ec ? fs::path() : out;
}

}  // namespace

namespace platform {

bool IsFolderChainSafe(const fs::path& folder) {
  const fs::path real = Resolved(folder);
  if (real.empty() || !SafeFolder(real)) return false;
  for (fs::path above = real; above != above.parent_path();) {
    above = above.parent_path();
    struct stat st {};
    if (!StatNoFollow(above, st) || !S_ISDIR(st.st_mode) || !OwnedByRootOrUser(st)) return false;
    if (WritableByOthers(st) && !(st.st_mode & S_ISVTX)) return false;
  }
  return true;
}

bool IsTrustedCodeFile(const fs::path& file, const fs::path& folder) {
  const fs::path realFolder = Resolved(folder);
  const fs::path realFile = Resolved(file);
  if (realFolder.empty() || realFile.empty()) return false;
  const fs::path inside = realFile.lexically_relative(realFolder);
  if (inside.empty() || *inside.begin() == ".." || *inside.begin() == ".") return false;
  struct stat st {};
  if (!StatNoFollow(realFile, st) || !S_ISREG(st.st_mode) || !OwnedByRootOrUser(st) || WritableByOthers(st)) {
    return false;
  }
  for (fs::path between = realFile.parent_path(); between != realFolder; between = between.parent_path()) {
    if (!SafeFolder(between)) return false;
  }
  return IsFolderChainSafe(realFolder);
}

bool IsPrivateToUser(const fs::path& folder) {
  const fs::path real = Resolved(folder);
  struct stat st {};
  if (real.empty() || !StatNoFollow(real, st) || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  return IsFolderChainSafe(real);
}

}  // namespace platform
