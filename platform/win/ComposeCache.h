#pragma once
// Xlib's input method reads the locale's whole Compose table (the dead keys and compose sequences,
// thousands of lines) each time a program opens it, and SDL2 opens it in its video set-up: a fifth
// of the program's start. Given a cache folder (XCOMPOSECACHE), Xlib writes the table it compiled
// there and maps that on later opens instead; it compiles again when the table file is newer or the
// cached copy is a day old. Internal to platform/win.
#include <filesystem>

namespace platform::win {

// The program's private folder for that cache (RuntimeFolder()/compose-cache, mode 0700); empty
// when it cannot be made.
std::filesystem::path ComposeCacheFolder();

// While it lives, XCOMPOSECACHE names ComposeCacheFolder(), unless the user has named a cache folder
// of their own or the folder cannot be made; the variable is taken away again when it ends, so the
// programs this one starts are not told. Make it around the back end's set-up, before other
// threads read the environment.
class ComposeCacheScope {
 public:
  ComposeCacheScope();
  ~ComposeCacheScope();
  ComposeCacheScope(const ComposeCacheScope&) = delete;
  ComposeCacheScope& operator=(const ComposeCacheScope&) = delete;

 private:
  bool named_ = false;
};

}  // namespace platform::win
