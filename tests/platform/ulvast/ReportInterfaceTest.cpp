/*
 * Checks that the counters of CReportInterface last on disk, using a throwaway data folder.
 * XDG_DATA_HOME points at a fresh folder for each test, so CountsFile() resolves inside it and
 * earlier counts can't leak in. A test either writes through one object and reads through a
 * second, or plants something at that path before Init and checks what Init makes of it.
 */
#include "platform/ulvast/ReportInterface.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

class ReportInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("ulvast-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const char* old = std::getenv("XDG_DATA_HOME");
    // An unset variable and an empty one both leave old_ empty; had_ tells them apart for
    // TearDown.
    had_ = old != nullptr;
    old_ = old ? old : "";
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (had_) {
      setenv("XDG_DATA_HOME", old_.c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    fs::remove_all(folder_);
  }
  static mode_t ModeOf(const fs::path& path) {
    struct stat st{};
    ::stat(path.c_str(), &st);
    // Keeps the permission bits only. If stat fails, st stays zeroed and the result is 0, which
    // matches no expected mode.
    return st.st_mode & 0777;
  }
  fs::path folder_;
  bool had_ = false;
  std::string old_;
};

TEST_F(ReportInterfaceTest, CountsSurviveARestartAndArePrivate) {
  {
    CReportInterface report;
    ASSERT_TRUE(report.Init(4, L"1.11.0", 900000));
    // The counts file holds one record per line, so a name with a line break must still come back
    // as a single user.
    report.AppendUserName(L"张三\n第二行");
    report.AddModuleCount(0xE50000C);
    report.AddModuleCount(0xE50000C);
    report.AddModuleCount(7);
    EXPECT_EQ(report.ModuleCount(0xE50000C), 2);
  }
  CReportInterface again;
  ASSERT_TRUE(again.Init(4, L"1.11.0", 900000));
  EXPECT_EQ(again.ModuleCount(0xE50000C), 2);
  EXPECT_EQ(again.ModuleCount(7), 1);
  EXPECT_EQ(again.ModuleCount(8), 0);
  EXPECT_EQ(again.UserCount(L"张三\n第二行"), 1);
  again.AddModuleCount(7);
  EXPECT_EQ(again.ModuleCount(7), 2);
  const fs::path file = platform::PathFromWide(CReportInterface::CountsFile());
  EXPECT_EQ(file.parent_path(), folder_ / "KetraSolenHelp");
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
}

TEST_F(ReportInterfaceTest, AnUnreadableFileIsNeverReplaced) {
  const fs::path file = platform::PathFromWide(CReportInterface::CountsFile());
  fs::create_directories(file);  // a folder where the file belongs cannot be read as counts
  CReportInterface report;
  EXPECT_FALSE(report.Init(4, L"1.11.0", 900000));
  report.AddModuleCount(1);
  EXPECT_EQ(report.ModuleCount(1), 0);
  EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(ReportInterfaceTest, DamagedLinesAreSkipped) {
  const fs::path file = platform::PathFromWide(CReportInterface::CountsFile());
  fs::create_directories(file.parent_path());
  // A module line is id then count, a user line count then name: "user 2 ann" gives ann 2. The
  // negative count for module 6 is dropped and reads as 0, and good lines after bad ones still
  // load.
  std::ofstream(file) << "module 5 3\nmodule x y\nmodule 6 -2\nuser 4\nuser 2 ann\ngarbage\n";
  CReportInterface report;
  ASSERT_TRUE(report.Init(4, L"1.11.0", 900000));
  EXPECT_EQ(report.ModuleCount(5), 3);
  EXPECT_EQ(report.ModuleCount(6), 0);
  EXPECT_EQ(report.UserCount(L"ann"), 2);
}

}  // namespace
