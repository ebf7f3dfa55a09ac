/*
 * Points the program folder and two XDG variables at fresh temporary folders for one test; a
 * derived fixture that overrides SetUp or TearDown has to call the base version, first in SetUp
 * and last in TearDown, so its own code runs while the folders are in place.
 */
#pragma once
// A test whose program folder, local data folder and configuration folder are fresh temporary
// folders, restored when the test ends.
#include <cstdlib>
#include <string>

#include "core/TempFolder.h"
#include "platform/base/ProgramFolder.h"

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = temp_.Path() / "app";
    std::filesystem::create_directories(program_);
    platform::SetProgramFolderForTesting(program_);
    Override("XDG_DATA_HOME", temp_.Path() / "local", savedData_);
    Override("XDG_CONFIG_HOME", temp_.Path() / "config", savedConfig_);
  }
  void TearDown() override {
    platform::SetProgramFolderForTesting({});
    Restore("XDG_DATA_HOME", savedData_);
    Restore("XDG_CONFIG_HOME", savedConfig_);
  }

  std::filesystem::path program_;
  TempFolder temp_;

 private:
  static void Override(const char* name, const std::filesystem::path& value, std::string& saved) {
    const char* old = std::getenv(name);
    // The empty string stands for a variable that was not set, and Restore then unsets it.
    saved = old ? old : "";
    setenv(name, value.c_str(), 1);
  }
  static void Restore(const char* name, const std::string& saved) {
    if (saved.empty()) {
      unsetenv(name);
    } else {
      setenv(name, saved.c_str(), 1);
    }
  }
  std::string savedData_;
  std::string savedConfig_;
};
