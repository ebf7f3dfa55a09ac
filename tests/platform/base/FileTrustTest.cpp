// Which files may be loaded as code and which folders may hold the user's data: owners, write bits
// of others, links that lead out of the program folder, and the folders above (the sticky temp
// folder among them). Cases that need a file of another owner run only where the test may chown.
#include "platform/base/FileTrust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The owner given to files that must belong to someone else. chown takes the number as it is, so
// no account of that id has to exist.
constexpr uid_t kNobody = 65534;

// The tree has a program folder app_ with a subfolder inside base_, and one file in base_ but
// outside the program folder. Cases change modes, links or owners in it and then ask for a
// verdict.
class FileTrustTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("file-trust-" + std::to_string(getpid()));
    app_ = base_ / "app";
    fs::remove_all(base_);
    // The modes are set by hand after creation, because the umask would otherwise decide them and
    // the starting point could differ between machines.
    fs::create_directories(app_ / "sub");
    ::chmod(base_.c_str(), 0755);
    ::chmod(app_.c_str(), 0755);
    ::chmod((app_ / "sub").c_str(), 0755);
    Write(app_ / "Lib.so");
    Write(app_ / "sub" / "Tool.so");
    Write(base_ / "Outside.so");
  }
  // A case may have left a folder without write permission, and then its entries could not be
  // deleted; the modes are restored first.
  void TearDown() override {
    ::chmod(base_.c_str(), 0755);
    ::chmod(app_.c_str(), 0755);
    fs::remove_all(base_);
  }
  // Static, so that the lambdas in the case table, which capture nothing, can call it.
  static void Write(const fs::path& file) {
    std::ofstream(file) << "library";
    ::chmod(file.c_str(), 0644);
  }

  fs::path base_;
  fs::path app_;
};

TEST_F(FileTrustTest, CodeLoadsOnlyFromFilesNoOneElseCanChange) {
  struct Case {
    const char* what;
    // Changes the fresh tree before the check; empty when the case needs no change.
    std::function<void(const fs::path& base, const fs::path& app)> arrange;
    const char* file;  // below the program folder
    bool trusted;
  };
  // Links are judged by where they lead: inside the program folder is accepted, outside is not,
  // even if a folder on the way is the link. The sticky bit helps only for folders above. It keeps
  // others from renaming or removing what they do not own, but they could still add files, so the
  // program folder itself is refused with 01777 while base_ with the same mode is accepted.
  const Case cases[] = {
      {"a file of the user's, 0644", nullptr, "Lib.so", true},
      {"in a subfolder", nullptr, "sub/Tool.so", true},
      {"writable by all", [](auto&, auto& app) { ::chmod((app / "Lib.so").c_str(), 0666); }, "Lib.so", false},
      {"writable by others only", [](auto&, auto& app) { ::chmod((app / "Lib.so").c_str(), 0602); }, "Lib.so", false},
      {"a link to a file inside", [](auto&, auto& app) { fs::create_symlink(app / "sub" / "Tool.so", app / "L.so"); },
       "L.so", true},
      {"a relative link inside", [](auto&, auto& app) { fs::create_symlink("sub/Tool.so", app / "L.so"); }, "L.so",
       true},
      {"a link out of the folder",
       [](auto& base, auto& app) { fs::create_symlink(base / "Outside.so", app / "L.so"); }, "L.so", false},
      {"a subfolder linked from outside",
       [](auto& base, auto& app) {
         // The target folder and its file have ordinary modes, so only the way out through the
         // link can cause the refusal.
         fs::create_directories(base / "elsewhere");
         Write(base / "elsewhere" / "X.so");
         fs::create_directory_symlink(base / "elsewhere", app / "linked");
       },
       "linked/X.so", false},
      {"a subfolder writable by all", [](auto&, auto& app) { ::chmod((app / "sub").c_str(), 0777); }, "sub/Tool.so",
       false},
      {"the program folder writable by all", [](auto&, auto& app) { ::chmod(app.c_str(), 0777); }, "Lib.so", false},
      {"the program folder writable by all, sticky", [](auto&, auto& app) { ::chmod(app.c_str(), 01777); }, "Lib.so",
       false},
      {"a folder above writable by all", [](auto& base, auto&) { ::chmod(base.c_str(), 0777); }, "Lib.so", false},
      {"a folder above writable by all with the sticky bit", [](auto& base, auto&) { ::chmod(base.c_str(), 01777); },
       "Lib.so", true},
      {"a folder, not a file", [](auto&, auto& app) { fs::create_directory(app / "Dir.so"); }, "Dir.so", false},
      {"a pipe, not a file", [](auto&, auto& app) { ::mkfifo((app / "Pipe.so").c_str(), 0644); }, "Pipe.so", false},
      {"missing", nullptr, "Missing.so", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tree is rebuilt for each case because the changes would add up: a base_ left at 0777
    // would make all later cases fail. The framework's own SetUp and TearDown still run around the
    // whole test.
    TearDown();
    SetUp();
    if (c.arrange) c.arrange(base_, app_);
    EXPECT_EQ(platform::IsTrustedCodeFile(app_ / c.file, app_), c.trusted);
  }
}

TEST_F(FileTrustTest, FilesAndFoldersOfOtherUsersAreNotTrusted) {
  // Only root may give files away, so elsewhere this test is reported as skipped and not as
  // passed.
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  // The mode stays 0644; the foreign owner alone is the reason for the refusal.
  ASSERT_EQ(::chown((app_ / "Lib.so").c_str(), kNobody, kNobody), 0);
  EXPECT_FALSE(platform::IsTrustedCodeFile(app_ / "Lib.so", app_));
  // Group write for a group that others belong to (nobody's own group, as the root user).
  ASSERT_EQ(::chown((app_ / "sub" / "Tool.so").c_str(), 0, kNobody), 0);
  ::chmod((app_ / "sub" / "Tool.so").c_str(), 0664);
  EXPECT_FALSE(platform::IsTrustedCodeFile(app_ / "sub" / "Tool.so", app_));
  // The file goes back to 0644 before the next check, so the owner of the folder is what remains
  // to refuse it.
  ASSERT_EQ(::chown((app_ / "sub").c_str(), kNobody, kNobody), 0);
  ::chmod((app_ / "sub" / "Tool.so").c_str(), 0644);
  EXPECT_FALSE(platform::IsTrustedCodeFile(app_ / "sub" / "Tool.so", app_));
  // The user's data: a program folder of another user is not the user's own.
  EXPECT_TRUE(platform::IsPrivateToUser(app_));
  // Just before this, app_ passed although its subfolder already belonged to another user: what
  // lies inside a folder does not count, only the folder and those above it. Now app_ itself
  // changes hands.
  ASSERT_EQ(::chown(app_.c_str(), kNobody, kNobody), 0);
  EXPECT_FALSE(platform::IsPrivateToUser(app_));
  // Both the subfolder and the folder above it belong to the other user by now.
  EXPECT_FALSE(platform::IsFolderChainSafe(app_ / "sub"));
}

TEST_F(FileTrustTest, TheUsersDataStayOnlyInAFolderOfTheirOwnThatNoOneElseCanWrite) {
  struct Case {
    const char* what;
    const char* folder;
    mode_t appMode;
    mode_t baseMode;
    bool privateToUser;
  };
  // 0753 gives others write and search but no read, and the write bit alone is enough to refuse.
  // The sticky bit does not excuse the folder itself, only one above it. A missing path or a plain
  // file is not a folder of the user's.
  const Case cases[] = {
      {"the user's folder", "app", 0755, 0755, true},
      {"read-only for the user", "app", 0555, 0755, true},  // not writable is the write test's business
      {"writable by all", "app", 0777, 0755, false},
      {"writable by others", "app", 0753, 0755, false},
      {"sticky and writable by all", "app", 01777, 0755, false},
      {"below a folder writable by all", "app", 0755, 0777, false},
      {"below the sticky kind", "app", 0755, 01777, true},
      {"missing", "nothing", 0755, 0755, false},
      {"a file", "app/Lib.so", 0755, 0755, false},
  };
  // No rebuild is needed here: each case sets both modes outright, so nothing carries over from
  // the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::chmod(app_.c_str(), c.appMode);
    ::chmod(base_.c_str(), c.baseMode);
    EXPECT_EQ(platform::IsPrivateToUser(base_ / c.folder), c.privateToUser);
  }
}

}  // namespace
