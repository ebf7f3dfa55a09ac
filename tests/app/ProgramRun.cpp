#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/win/WinUser.h"
#include "support/TestProcess.h"
#include "ui/CParvelCalendarDlg.h"

extern char** environ;

namespace apptest {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrivateVariables[] = {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};

pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env,
            const fs::path& folder, const fs::path& errors) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Copies a file and writes the copy to the disk before returning. The program's copy is mapped
// when it starts; pages of a copy not yet written back count as the program's private dirty
// memory (writeback may wait minutes), which no installed program has.
void CopyToDisk(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to);
  const int fd = open(to.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  fdatasync(fd);
  close(fd);
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProgramRun::ProgramRun(StartKind kind) : program_(temp_.Path() / "app") {
  const fs::path build(ALMANAC_APP_DIR);
  fs::create_directories(program_);
  for (const auto& entry : fs::directory_iterator(build)) {
    const std::string name = entry.path().filename().string();
    // The program's own files of a run are written by the run, not taken from the build's.
    if (name == "userprofile.ini" || name == "parvel" || name == "update") continue;
    if (name == "KetraSolenHelp" || name == "config.ini") {
      CopyToDisk(entry.path(), program_ / name);
    } else {
      fs::create_symlink(entry.path(), program_ / name);
    }
  }
  // Socket paths are short (108 bytes): the runtime folder gets a short name of its own.
  char runtime[] = "/tmp/almanac-run-XXXXXX";
  if (mkdtemp(runtime) != nullptr) runtime_ = runtime;
  const fs::path values[] = {runtime_, temp_.Path() / "local", temp_.Path() / "config"};
  for (size_t i = 0; i < std::size(kPrivateVariables); ++i) {
    const char* old = std::getenv(kPrivateVariables[i]);
    savedEnv_.push_back(old ? old : std::string(1, '\0'));
    setenv(kPrivateVariables[i], values[i].c_str(), 1);
  }
  if (kind == StartKind::kLater) {
    std::string output;
    const int status = RunToEnd(ALMANAC_SEED_TOOL, {program_.string()}, {}, 60000, &output);
    if (status != 0) ADD_FAILURE() << "seed-later-start: " << status << " " << output;
  }
}

ProgramRun::~ProgramRun() {
  std::error_code ignored;
  if (!runtime_.empty()) fs::remove_all(runtime_, ignored);
  for (size_t i = 0; i < std::size(kPrivateVariables); ++i) {
    if (savedEnv_[i] == std::string(1, '\0')) {
      unsetenv(kPrivateVariables[i]);
    } else {
      setenv(kPrivateVariables[i], savedEnv_[i].c_str(), 1);
    }
  }
}

std::vector<std::string> ProgramRun::ChildEnvironment(bool offscreen) const {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("ALMANAC_WINDOWS=", 0) == 0) continue;
    env.push_back(entry);
  }
  if (offscreen) env.emplace_back("ALMANAC_WINDOWS=offscreen");
  return env;
}

pid_t ProgramRun::Start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env = ChildEnvironment(true);
  SetEnvironmentEntries(env, extraEnv);
  const fs::path errors = temp_.Path() / ("errors-" + std::to_string(starts_++) + ".txt");
  return Spawn((program_ / "KetraSolenHelp").string(), args, env, temp_.Path(), errors);
}

pid_t ProgramRun::StartOnDisplay(const std::string& display, const std::vector<std::string>& extraEnv) {
  // Libraries that SDL2 and Xlib load keep a few allocations to the end; they are theirs.
  const fs::path suppressions = temp_.Path() / "display-leaks.supp";
  std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n";
  std::vector<std::string> env = ChildEnvironment(false);
  std::erase_if(env, [](const std::string& e) { return e.rfind("LSAN_OPTIONS=", 0) == 0; });
  env.push_back("DISPLAY=" + display);
  env.emplace_back("ALMANAC_WINDOWS=sdl");
  env.push_back("LSAN_OPTIONS=suppressions=" + suppressions.string());
  SetEnvironmentEntries(env, extraEnv);
  const fs::path errors = temp_.Path() / ("errors-" + std::to_string(starts_++) + ".txt");
  return Spawn((program_ / "KetraSolenHelp").string(), {}, env, temp_.Path(), errors);
}

std::string ProgramRun::Errors(size_t start) const {
  return ReadFile(temp_.Path() / ("errors-" + std::to_string(start) + ".txt"));
}

int ProgramRun::RunToEnd(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv, int timeoutMs, std::string* output) const {
  std::vector<std::string> env = ChildEnvironment(false);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  const fs::path out = temp_.Path() / "output.txt";
  const pid_t pid = Spawn(program, args, env, temp_.Path(), out);
  if (pid == 0) return -1;
  const int status = testsupport::WaitTestProcess(pid, timeoutMs);
  if (output) *output = ReadFile(out);
  return status;
}

void SetEnvironmentEntries(std::vector<std::string>& env, const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    if (entry.size() > name.size()) env.push_back(entry);
  }
}

bool WaitForHostWindow(int timeoutMs) {
  for (int waited = 0; waited <= timeoutMs; waited += 20) {
    if (FindWindowW(nullptr, kHostWindowTitle) != nullptr) return true;
    usleep(20000);
  }
  return false;
}

}  // namespace apptest
