#pragma once
// The input method of a Chinese desktop, run for one test on its display: a D-Bus session bus of
// its own and on it fcitx5 with its pinyin (fcitx5-chinese-addons), or ibus-daemon with
// ibus-libpinyin, with private settings. Its pinyin is loaded before the program starts, as on a
// desktop where the input method has run since the login: the first key after an input method's
// start takes it seconds (its dictionary), longer than SDL2 waits for an answer to a key.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace apptest {

class InputMethodSession {
 public:
  enum class Kind { kFcitx5, kIBus };
  // Starts the bus and the input method on the display, with a private folder of their own (its
  // log goes to build/test-artifacts/app/input-method-<name>.log at the end); IBus writes its
  // address file under the test's XDG_CONFIG_HOME, where the program looks for it.
  InputMethodSession(Kind kind, const std::string& display);
  ~InputMethodSession();
  InputMethodSession(const InputMethodSession&) = delete;
  InputMethodSession& operator=(const InputMethodSession&) = delete;

  // The programs the kind needs that are not installed, blank-separated (empty when all are).
  static std::string MissingPrograms(Kind kind);
  static const char* Name(Kind kind) { return kind == Kind::kFcitx5 ? "fcitx5" : "ibus"; }
  bool Ready() const { return ready_; }
  const std::string& Error() const { return error_; }
  // The environment a program of the desktop session has ("NAME=value"): the session bus, and how
  // the input method is found (XMODIFIERS, and the IBus daemon's address).
  std::vector<std::string> ProgramEnvironment() const;
  // Waits (at most a few seconds) until the input method answers at once: fcitx5 does some of its
  // work (its pinyin's history) a moment after a word was dropped, and answers no key meanwhile.
  void WaitIdle() const;

 private:
  bool StartBus();
  bool StartFcitx5();
  bool StartIBus();
  pid_t Spawn(const std::vector<std::string>& argv, const std::filesystem::path& log) const;

  Kind kind_;
  std::filesystem::path folder_;  // also the sockets' and the runtime folder
  std::vector<std::string> env_;  // of the bus and the input method
  std::string busAddress_, ibusAddress_;
  std::vector<pid_t> pids_;  // the bus first
  bool ready_ = false;
  std::string error_;
};

}  // namespace apptest
