// Starts that cannot go on as usual, as a person meets them on a display with a window manager:
// the box that says what happened is found through X and answered with real keys.
// - a settings file with a byte of no encoding: it is set aside under a new name, the box says
//   so, and the owner's calendar window follows with the user's data where they were;
// - a people database that is empty, cut short or foreign bytes: the box names it and asks; on
//   yes it is set aside and a fresh one made (the first-start choice follows), on no the program
//   ends with the file as it was;
// - a data folder that takes no file: the box names it and the program ends.
// Every start that ends without the program's window ends with a non-zero exit status.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "UserRun.h"
#include "core/SqliteDbAccess.h"
#include "platform/base/CodePage.h"
#include "support/FolderLimits.h"
#include "ui/CParvelCalendarApp.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Sanitizer builds start slowly; these bound waits that normally take a few seconds.
constexpr int kShowMs = 60000;
constexpr int kEndMs = 60000;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The files of a folder whose names begin with prefix.
std::vector<fs::path> Named(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

class StartProblems : public UserRun {
 protected:
  void SetUp() override {
    UserRun::SetUp();
    UseServers(Servers::kDown);
  }
  fs::path PeopleDb() const { return run_->ProgramFolder() / "parvel" / "mybook.db"; }
  // The box of the start, seen on the screen, then answered with keys.
  void Answer(const std::string& shot, const std::vector<const char*>& keys, const std::wstring& title = L"提示") {
    const unsigned long box = WaitForBox(kShowMs, title);
    ASSERT_NE(box, 0u) << "no box " << run_->LastErrors();
    // A box that has just come up may not have drawn itself yet.
    EXPECT_TRUE(WaitUntil([&] { return InkShare(GrabScreen(view_->ScreenRect(box))) > 0.01; }, kShowMs));
    Shot("start-problem-" + shot + ".png");
    ASSERT_TRUE(AnswerBox(keys, kShowMs, title)) << run_->LastErrors();
  }
  // True once the calendar window shows.
  bool CalendarShows() {
    return WaitUntil(
        [&] {
          const RECT r = CalendarWindow();
          return r.right > r.left;
        },
        kShowMs);
  }
};

TEST_F(StartProblems, AnUnreadableSettingsFileIsSetAsideAndTheOwnersCalendarFollows) {
  std::ofstream(SettingsFile(), std::ios::app | std::ios::binary) << "note=caf\xe9\n";
  const std::string damaged = Bytes(SettingsFile());
  const std::string database = Bytes(PeopleDb());
  Launch();
  Answer("settings-set-aside", {"Return"});
  // The owner is found where the user's data have always been: no login choice, no guide; the
  // login-free account's sign-in ends (offline) and takes the cover away.
  ASSERT_TRUE(CalendarShows()) << run_->LastErrors();
  EXPECT_TRUE(WaitUntil([&] { return run_->LastErrors().find("works offline") != std::string::npos; }, kShowMs))
      << run_->LastErrors();
  EXPECT_TRUE(WaitUntil([&] { return ProgramWindowsOfWidth(280) == 1; }, kShowMs)) << "a dialog came up";
  const RECT calendar = CalendarWindow();
  WaitForStill(RECT{0, 0, calendar.right - calendar.left, calendar.bottom - calendar.top}, kShowMs);
  Shot("start-problem-settings-calendar.png");

  const auto aside = Named(run_->ProgramFolder(), "userprofile.ini.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Bytes(aside[0]), damaged);
  EXPECT_NE(run_->LastErrors().find(SettingsFile().string()), std::string::npos)
      << run_->LastErrors();
  EXPECT_NE(run_->LastErrors().find(aside[0].filename().string()), std::string::npos) << run_->LastErrors();
  EXPECT_EQ(SettingValue("userprofile", "LoginMode"), "600");
  EXPECT_FALSE(fs::exists(run_->DataHome() / "KetraSolenHelp" / "parvel"));
  EXPECT_TRUE(fs::exists(PeopleDb()));
  EXPECT_EQ(Bytes(PeopleDb()).size(), database.size());
}

TEST_F(StartProblems, ADamagedPeopleDatabaseIsSetAsideWhenThePersonAgrees) {
  const std::string sound = Bytes(PeopleDb());
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {{"empty", ""}, {"cut-short", sound.substr(0, sound.size() / 2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (program_ != 0) {
      kill(program_, SIGTERM);
      EXPECT_EQ(WaitForProgramEnd(kEndMs), 0);
    }
    for (const fs::path& old : Named(PeopleDb().parent_path(), "mybook.db.damaged-")) fs::remove(old);
    std::ofstream(PeopleDb(), std::ios::binary | std::ios::trunc) << c.bytes;
    Launch();
    Answer(std::string("people-") + c.what, {"Return"});
    // A fresh database holds no owner: the first start's choice comes up over the calendar window.
    ASSERT_TRUE(CalendarShows()) << run_->LastErrors();
    const auto aside = Named(PeopleDb().parent_path(), "mybook.db.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Bytes(aside[0]), c.bytes);
    SqliteDbAccess fresh;
    ASSERT_TRUE(fresh.Open(PeopleDb().string(), "", ""));
    EXPECT_TRUE(fresh.TableExists("PEOPLE_LIST"));
    EXPECT_NE(run_->LastErrors().find(PeopleDb().string()), std::string::npos) << run_->LastErrors();
  }
}

TEST_F(StartProblems, ADamagedPeopleDatabaseIsLeftAsItWasWhenThePersonSaysNo) {
  std::string foreign(20000, '\0');
  for (std::size_t i = 0; i < foreign.size(); ++i) foreign[i] = static_cast<char>((i * 7919 + 13) % 251);
  std::ofstream(PeopleDb(), std::ios::binary | std::ios::trunc) << foreign;
  Launch();
  Answer("people-no", {"Tab", "Return"});
  EXPECT_EQ(WaitForProgramEnd(kEndMs), CParvelCalendarApp::kStartFailed) << run_->LastErrors();
  EXPECT_EQ(Bytes(PeopleDb()), foreign);
  EXPECT_TRUE(Named(PeopleDb().parent_path(), "mybook.db.damaged-").empty());
}

// The program folder is not the user's own (others may write it), so the user's files go to the
// data folder, which takes no file.
class StartProblemsFirstStart : public StartProblems {
 protected:
  StartProblemsFirstStart() { kind_ = StartKind::kFirst; }
};

TEST_F(StartProblemsFirstStart, ADataFolderThatTakesNoFileEndsTheStartWithABox) {
  fs::permissions(run_->ProgramFolder(), fs::perms(0757));
  const fs::path data = run_->DataHome();
  fs::create_directories(data);
  testsupport::ReadOnlyFolder readOnly(data);
  if (!readOnly.Ok()) GTEST_SKIP() << "no way to take the right to write a folder here";
  Launch();
  Answer("data-folder", {"Return"}, L"错误");
  EXPECT_EQ(WaitForProgramEnd(kEndMs), CParvelCalendarApp::kStartFailed) << run_->LastErrors();
  EXPECT_NE(run_->LastErrors().find((data / "KetraSolenHelp").string()), std::string::npos) << run_->LastErrors();
  fs::permissions(run_->ProgramFolder(), fs::perms(0755));
}

}  // namespace
}  // namespace apptest
