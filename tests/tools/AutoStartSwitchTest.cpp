#include "tools/halvor/AutoStartSwitch.h"

#include <fstream>

#include "platform/base/ProgramFolder.h"
#include "tools/RegistryFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValue = L"KetraAstroHelpAutoStart";

class AutoStartSwitchTest : public RegistryFixture {
 protected:
  void SetUp() override {
    RegistryFixture::SetUp();
    program_ = folder_ / "program";
    fs::create_directories(program_);
    std::ofstream(program_ / "KetraSolenHelp") << "#!/bin/sh\n";
    platform::SetProgramFolderForTesting(program_);
  }
  void TearDown() override {
    platform::SetProgramFolderForTesting({});
    RegistryFixture::TearDown();
  }
  fs::path AutostartEntry() const { return folder_ / "autostart" / "KetraAstroHelpAutoStart.desktop"; }

  fs::path program_;
};

TEST_F(AutoStartSwitchTest, OnlyTheTwoExactCommandsSwitch) {
  struct Case {
    std::vector<std::wstring> args;
    AutoStartOutcome outcome;
    bool setAfter;
  };
  const Case cases[] = {
      {{}, AutoStartOutcome::kIgnored, false},
      {{L"AutoStart"}, AutoStartOutcome::kIgnored, false},
      {{L"autostart", L"Add"}, AutoStartOutcome::kIgnored, false},
      {{L"AutoStart", L"add"}, AutoStartOutcome::kIgnored, false},
      {{L"AutoStart", L"Toggle"}, AutoStartOutcome::kIgnored, false},
      {{L"Add", L"AutoStart"}, AutoStartOutcome::kIgnored, false},
      {{L"AutoStart", L"Add", L"extra", L"words"}, AutoStartOutcome::kDone, true},
      {{L"AutoStart", L"Del", L"extra"}, AutoStartOutcome::kDone, false},
      {{L"AutoStart", L"Add"}, AutoStartOutcome::kDone, true},
      {{L"AutoStart", L"Del"}, AutoStartOutcome::kDone, false},
  };
  for (const Case& c : cases) {
    std::wstring joined;
    for (const auto& a : c.args) joined += a + L" ";
    SCOPED_TRACE(platform::PathFromWide(joined).string());
    EXPECT_EQ(RunAutoStartSwitch(c.args), c.outcome);
    EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue) != L"<missing>", c.setAfter);
  }
}

TEST_F(AutoStartSwitchTest, AddWritesTheMainProgramAndDelRemovesValueAndEntry) {
  ASSERT_EQ(RunAutoStartSwitch({L"AutoStart", L"Add"}), AutoStartOutcome::kDone);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), platform::PathToWide(program_ / "KetraSolenHelp.exe"));
  ASSERT_TRUE(fs::exists(AutostartEntry()));
  EXPECT_NE(ReadText(AutostartEntry()).find((program_ / "KetraSolenHelp").string()), std::string::npos);

  ASSERT_EQ(RunAutoStartSwitch({L"AutoStart", L"Del"}), AutoStartOutcome::kDone);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), L"<missing>");
  EXPECT_FALSE(fs::exists(AutostartEntry()));
  // Switching off what is already off is no failure.
  EXPECT_EQ(RunAutoStartSwitch({L"AutoStart", L"Del"}), AutoStartOutcome::kDone);
}

TEST_F(AutoStartSwitchTest, AddRefusesAFolderWithoutTheMainProgram) {
  fs::remove(program_ / "KetraSolenHelp");
  EXPECT_EQ(MainProgramPath(), L"");
  EXPECT_EQ(RunAutoStartSwitch({L"AutoStart", L"Add"}), AutoStartOutcome::kAddFailed);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), L"<missing>");
  EXPECT_FALSE(fs::exists(AutostartEntry()));
}

TEST_F(AutoStartSwitchTest, AnUnwritableStoreFailsTheSwitchOn) {
  // A configuration folder below a regular file cannot be made, whoever runs the test.
  std::ofstream(folder_ / "plain-file") << "x";
  setenv("XDG_CONFIG_HOME", (folder_ / "plain-file" / "config").c_str(), 1);
  EXPECT_EQ(RunAutoStartSwitch({L"AutoStart", L"Add"}), AutoStartOutcome::kAddFailed);
  EXPECT_EQ(RunAutoStartSwitch({L"AutoStart", L"Del"}), AutoStartOutcome::kDone);
}

TEST_F(AutoStartSwitchTest, OutcomesHaveTheirTextsAndExitCodes) {
  EXPECT_EQ(std::wstring(AutoStartFailureText(AutoStartOutcome::kAddFailed)), L" 设置软件开机启动失败!");
  EXPECT_EQ(std::wstring(AutoStartFailureText(AutoStartOutcome::kDelFailed)), L" 取消软件开机启动失败!");
  EXPECT_EQ(std::wstring(AutoStartFailureText(AutoStartOutcome::kDone)), L"");
  EXPECT_EQ(AutoStartExitCode(AutoStartOutcome::kDone), 0);
  EXPECT_EQ(AutoStartExitCode(AutoStartOutcome::kAddFailed), 1);
  EXPECT_EQ(AutoStartExitCode(AutoStartOutcome::kDelFailed), 1);
  EXPECT_EQ(AutoStartExitCode(AutoStartOutcome::kIgnored), 2);
}

// The real program, started as the main program starts it.
TEST_F(AutoStartSwitchTest, TheProgramSwitchesAndReportsByExitCode) {
  EXPECT_EQ(RunProgram("Halvor", {"AutoStart"}), 2);
  EXPECT_EQ(RunProgram("Halvor", {"AutoStart", "Add"}), 0);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue),
            platform::PathToWide(fs::canonical(ALMANAC_APP_DIR) / "KetraSolenHelp.exe"));
  EXPECT_TRUE(fs::exists(AutostartEntry()));
  EXPECT_EQ(RunProgram("Halvor", {"AutoStart", "Del"}), 0);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), L"<missing>");
  EXPECT_FALSE(fs::exists(AutostartEntry()));
}

}  // namespace
