/*
 * Turns ShellExecute calls into child processes without a shell. The A form converts its GBK texts
 * and calls the W form, which first checks for recording, then sends web addresses and non-program
 * files to xdg-open and starts executables directly with split parameters. Both ways end in Spawn,
 * whose outcome becomes a number above 32 or an SE_ERR_* code. The recording flag and the noted
 * calls are shared under one mutex.
 */
#include "platform/base/ShellExecute.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cwchar>
#include <mutex>
#include <thread>

#include "platform/base/CString.h"
#include "platform/base/FileErrors.h"
#include "platform/base/ThreadStart.h"

extern char** environ;

namespace platform {
namespace {

std::mutex g_recordMutex;
bool g_recording = false;
// Callers hold g_recordMutex. The vector is allocated once and not destroyed, so it stays usable
// while the process exits.
std::vector<ShellCall>& Calls() {
  static auto* calls = new std::vector<ShellCall>();
  return *calls;
}

HINSTANCE Result(int value) { return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(value)); }

bool IsWebAddress(const std::wstring& text) {
  for (const wchar_t* scheme : {L"http://", L"https://", L"mailto:", L"ftp://"})
    if (text.size() > std::wcslen(scheme) && CompareNoCase(text.substr(0, std::wcslen(scheme)), scheme) == 0) return true;
  return false;
}

// Starts argv (argv[0] a path) in folder and lets it go; a thread reaps it when it ends.
bool Spawn(const std::vector<std::string>& args, const std::string& folder) {
  // These pointers borrow from args, which must therefore stay unchanged until the spawn call
  // returns.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  // A name without a slash, such as xdg-open, is looked up in PATH; anything else is taken as a
  // path.
  const int error = args[0].find('/') == std::string::npos
                        ? posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ)
                        : posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  // Without this waitpid the ended child would remain a zombie. The thread is detached, so the
  // caller does not wait for the program.
  StartThread("child watcher", [pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace

void RecordShellCalls(bool on) {
  std::lock_guard lock(g_recordMutex);
  g_recording = on;
  // Switching recording off clears the notes too, so read them first.
  Calls().clear();
}

std::vector<ShellCall> RecordedShellCalls() {
  std::lock_guard lock(g_recordMutex);
  return Calls();
}

std::vector<std::wstring> SplitParameters(const std::wstring& text) {
  std::vector<std::wstring> out;
  std::wstring current;
  bool inArgument = false, quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    // Tested before the plain quote, so an escaped quote does not toggle grouping. For example, a
    // "b c" \"d gives three arguments: a, then b c, then "d.
    if (c == L'\\' && i + 1 < text.size() && text[i + 1] == L'"') {
      current += L'"';
      inArgument = true;
      ++i;
    } else if (c == L'"') {
      quoted = !quoted;
      // Set even if nothing follows, so "" yields an empty argument.
      inArgument = true;
    } else if ((c == L' ' || c == L'\t') && !quoted) {
      // Runs of blanks add no empty arguments, because inArgument is false after the first one.
      if (inArgument) out.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) out.push_back(current);
  return out;
}

}  // namespace platform

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, int show) {
  using namespace platform;
  const std::wstring target = file ? file : L"";
  {
    std::lock_guard lock(g_recordMutex);
    if (g_recording) {
      // Noted before any check of the target, so even an empty file name succeeds while recording.
      Calls().push_back(ShellCall{verb ? verb : L"", target, parameters ? parameters : L"", folder ? folder : L"", show});
      return Result(42);
    }
  }
  // A leading "-" would be taken for an option by the programs below.
  if (target.empty() || target[0] == L'-') return Result(SE_ERR_FNF);
  const std::string folderPath = folder && *folder ? FilePath(folder).string() : std::string();
  if (IsWebAddress(target)) return Spawn({"xdg-open", WideToUtf8(target)}, folderPath) ? Result(42) : Result(SE_ERR_NOASSOC);
  std::string path = FilePath(target.c_str()).string();
  struct stat st{};
  // Programs are built without the ".exe" the system's code names them with.
  if (stat(path.c_str(), &st) != 0 && path.size() > 4 && CompareNoCase(path.substr(path.size() - 4), ".exe") == 0)
    path.resize(path.size() - 4);
  // Checks again because the name may have been shortened: "tool.exe" becomes "tool" if only the
  // latter exists.
  if (stat(path.c_str(), &st) != 0) return Result(SE_ERR_FNF);
  // Folders usually carry the execute bit as well, so the regular-file test keeps them on the
  // xdg-open path.
  if (S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0) {
    std::vector<std::string> args{path.find('/') == std::string::npos ? "./" + path : path};
    for (const auto& a : SplitParameters(parameters ? parameters : L"")) args.push_back(WideToUtf8(a));
    return Spawn(args, folderPath) ? Result(42) : Result(SE_ERR_FNF);
  }
  return Spawn({"xdg-open", path}, folderPath) ? Result(42) : Result(SE_ERR_NOASSOC);
}

HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, int show) {
  auto wide = [](LPCSTR s) { return s ? platform::GbkToWide(s) : std::wstring(); };
  const std::wstring v = wide(verb), f = wide(file), p = wide(parameters), d = wide(folder);
  return ShellExecuteW(owner, verb ? v.c_str() : nullptr, file ? f.c_str() : nullptr, parameters ? p.c_str() : nullptr,
                       folder ? d.c_str() : nullptr, show);
}
