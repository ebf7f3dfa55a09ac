#pragma once
// A private configuration folder (registry store and autostart entries) for one test, and helpers
// to run the helper programs against it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Registry.h"

class RegistryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("tools-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    oldConfig_ = old ? old : "";
    hadConfig_ = old != nullptr;
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (hadConfig_) {
      setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ec;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(folder_, ec);
  }

  // Runs a program of the program folder with the test's configuration folder and no desktop,
  // after the shell commands of before (limits for it, say); returns its exit code and fills output
  // with what it wrote to the standard output.
  int RunProgram(const std::string& name, const std::vector<std::string>& args, std::string* output = nullptr,
                 const std::string& before = "") {
    const std::filesystem::path out = folder_ / "program-output.txt";
    std::string command = before + " env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='" + folder_.string() + "' '" +
                          std::string(ALMANAC_APP_DIR) + "/" + name + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " > '" + out.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    if (output != nullptr) *output = ReadText(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static std::string ReadText(const std::filesystem::path& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
      std::fclose(file);
    }
    return text;
  }

  // Writes a text value, creating the key.
  static void SetText(HKEY root, const wchar_t* subKey, const std::wstring& name, const std::wstring& text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // The text of a value, or "<missing>".
  static std::wstring GetText(HKEY root, const wchar_t* subKey, const std::wstring& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<missing>";
    wchar_t buffer[600] = {};
    DWORD size = sizeof(buffer);
    const LONG rc = RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? std::wstring(buffer) : L"<missing>";
  }

  std::filesystem::path folder_;

 private:
  std::string oldConfig_;
  bool hadConfig_ = false;
};
