/*
 * Keeps usage counts per module code and per user name in two maps, backed by a small text file.
 * Init must succeed first: it loads the file and opens the way for counting. Each use counted then
 * rewrites the whole file from the maps, and one mutex guards all of this state.
 */
#include "platform/ulvast/ReportInterface.h"

#include <sstream>

#include "platform/base/CodePage.h"
#include "platform/base/PrivateFolder.h"
#include "platform/base/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

const char kFolder[] = "KetraSolenHelp";
const char kFile[] = "usage-counts.txt";

fs::path CountsPath() { return platform::LocalAppDataFolder() / kFolder / kFile; }

// User names are written as UTF-8 with "\" and line ends escaped, so any name keeps one line.
std::string EscapeName(const std::wstring& name) {
  std::string out;
  // Working byte by byte is sound because UTF-8 uses no ASCII byte inside a longer character.
  // Escaping the backslash itself keeps a typed "\n" (two characters) apart from a real line end.
  for (char c : platform::WideToUtf8(name)) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::wstring UnescapeName(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      // An escaped character other than n or r stands for itself, which also undoes the doubled
      // backslash; a lone one at the end is kept.
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      out += text[i];
    }
  }
  return platform::Utf8ToWide(out);
}

}  // namespace

CReportInterface::CReportInterface() = default;
CReportInterface::~CReportInterface() = default;

std::wstring CReportInterface::CountsFile() { return platform::PathToWide(CountsPath()); }

BOOL CReportInterface::Init(int product, const std::wstring& version, int intervalMs) {
  std::lock_guard guard(lock_);
  product_ = product;
  version_ = version;
  interval_ = intervalMs;
  modules_.clear();
  users_.clear();
  std::string bytes;
  bool missing = false;
  // A missing file is a normal first start with no counts; only an existing file that cannot be
  // read stops counting.
  if (!platform::ReadFileNoFollow(CountsPath(), bytes, missing) && !missing) {
    ready_ = false;
    return FALSE;
  }
  // Lines "module <code> <count>" and "user <count> <name>"; other lines are skipped.
  std::istringstream lines(bytes);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string kind;
    long long key = 0;
    long count = 0;
    // Blank lines end here. The product, version and interval lines match neither kind below, and
    // Save writes them anew from the arguments of Init.
    if (!(fields >> kind)) continue;
    if (kind == "module" && fields >> key >> count && count >= 0) {
      modules_[key] = count;
    } else if (kind == "user" && fields >> count && count >= 0) {
      std::string name;
      // The name comes last and takes the rest of the line, so it may hold spaces: "user 3 Ann
      // Lee" gives 3 and "Ann Lee".
      std::getline(fields >> std::ws, name);
      if (!name.empty()) users_[UnescapeName(name)] = count;
    }
  }
  ready_ = true;
  return TRUE;
}

void CReportInterface::AppendUserName(const std::wstring& name) {
  std::lock_guard guard(lock_);
  if (!ready_ || name.empty()) return;
  ++users_[name];
  Save();
}

void CReportInterface::AddModuleCount(LPARAM code) {
  std::lock_guard guard(lock_);
  if (!ready_) return;
  ++modules_[static_cast<long long>(code)];
  Save();
}

long CReportInterface::ModuleCount(LPARAM code) const {
  std::lock_guard guard(lock_);
  // Looking up with find adds no zero entry, which Save would otherwise write out.
  const auto found = modules_.find(static_cast<long long>(code));
  return found == modules_.end() ? 0 : found->second;
}

long CReportInterface::UserCount(const std::wstring& name) const {
  std::lock_guard guard(lock_);
  const auto found = users_.find(name);
  return found == users_.end() ? 0 : found->second;
}

// Callers must already hold lock_, which is not recursive, so it is not taken here.
bool CReportInterface::Save() {
  std::ostringstream out;
  out << "product " << product_ << "\nversion " << platform::WideToUtf8(version_) << "\ninterval " << interval_
      << "\n";
  for (const auto& [code, count] : modules_) out << "module " << code << " " << count << "\n";
  for (const auto& [name, count] : users_) out << "user " << count << " " << EscapeName(name) << "\n";
  // The folder must exist before the file is replaced; if it cannot be made, the file is left
  // alone.
  return platform::MakePrivateFolders(platform::LocalAppDataFolder(), kFolder) &&
         platform::ReplaceFilePrivately(CountsPath(), out.str());
}
