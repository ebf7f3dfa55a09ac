/*
 * Checks where RuntimeFolder puts its folder when XDG_RUNTIME_DIR is unset, and when it turns from
 * the temp folder to the data folder. The fixture points both into one scratch tree, so Shared and
 * Own give the two possible answers. Tests put a loosened folder, a link or another user's folder
 * at the shared path, then compare the returned path and the modes on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs with its own temp and data folders and without XDG_RUNTIME_DIR, so that the fallback
// runtime folder is the one under test.
class RuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before TMPDIR is changed, since temp_directory_path reads that variable.
    root_ = fs::temp_directory_path() / ("runtime-test-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "tmp");
    Save("TMPDIR", root_ / "tmp", tmp_);
    Save("XDG_DATA_HOME", root_ / "data", data_);
    // An empty path makes Save unset the variable.
    Save("XDG_RUNTIME_DIR", {}, runtime_);
  }
  void TearDown() override {
    Restore("TMPDIR", tmp_);
    Restore("XDG_DATA_HOME", data_);
    Restore("XDG_RUNTIME_DIR", runtime_);
    fs::remove_all(root_);
  }

  // The user id is part of the name, as in "almanac-1000", so users sharing a temp folder do not
  // collide.
  fs::path Shared() const { return root_ / "tmp" / ("almanac-" + std::to_string(::getuid())); }
  fs::path Own() const { return root_ / "data" / "KetraSolenHelp" / "runtime"; }
  static unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  }

  fs::path root_;

 private:
  // Tells a variable that was unset from one that was set but empty, so Restore can bring back
  // either.
  struct Saved {
    bool had = false;
    std::string value;
  };
  static void Save(const char* name, const fs::path& value, Saved& saved) {
    const char* old = std::getenv(name);
    saved = {old != nullptr, old ? old : ""};
    if (value.empty()) {
      unsetenv(name);
    } else {
      setenv(name, value.c_str(), 1);
    }
  }
  static void Restore(const char* name, const Saved& saved) {
    if (saved.had) {
      setenv(name, saved.value.c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  Saved tmp_, data_, runtime_;
};

TEST_F(RuntimeFolderTest, TheFallbackIsAPrivateFolderUnderTheTempFolder) {
  EXPECT_EQ(platform::RuntimeFolder(), Shared());
  EXPECT_EQ(ModeOf(Shared()), 0700u);
  // One made readable by everyone is closed again.
  fs::permissions(Shared(), fs::perms(0755));
  EXPECT_EQ(platform::RuntimeFolder(), Shared());
  EXPECT_EQ(ModeOf(Shared()), 0700u);
}

// A link planted under the shared name is not used, and what it points at is left alone.
TEST_F(RuntimeFolderTest, ALinkInItsPlaceIsNotFollowed) {
  fs::create_directories(root_ / "victim");
  fs::permissions(root_ / "victim", fs::perms(0755));
  fs::create_directory_symlink(root_ / "victim", Shared());
  EXPECT_EQ(platform::RuntimeFolder(), Own());
  EXPECT_EQ(ModeOf(Own()), 0700u);
  // An unchanged 0755 shows that the tightening to 0700 did not go through the link.
  EXPECT_EQ(ModeOf(root_ / "victim"), 0755u);
  EXPECT_TRUE(fs::is_symlink(Shared()));
}

TEST_F(RuntimeFolderTest, AFolderOfAnotherUserIsNotUsed) {
  if (::getuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  fs::create_directories(Shared());
  ASSERT_EQ(::chown(Shared().c_str(), 65534, 65534), 0);
  EXPECT_EQ(platform::RuntimeFolder(), Own());
}

}  // namespace
