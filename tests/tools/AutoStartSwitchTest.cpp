#include "tools/halvor/AutoStartSwitch.h"

#include <glib.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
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
  // The program and its arguments that a desktop starts for the entry, read as GLib reads desktop
  // entries; empty when the entry cannot be read or its Exec value not parsed.
  std::vector<std::string> ExecArguments() const {
    std::vector<std::string> out;
    GKeyFile* file = g_key_file_new();
    gchar* exec = nullptr;
    gchar** argv = nullptr;
    if (g_key_file_load_from_file(file, AutostartEntry().c_str(), G_KEY_FILE_NONE, nullptr) &&
        (exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr)) != nullptr &&
        g_shell_parse_argv(exec, nullptr, &argv, nullptr)) {
      for (gchar** arg = argv; *arg != nullptr; ++arg) {
        std::string text = *arg;
        for (std::size_t at = 0; (at = text.find("%%", at)) != std::string::npos; ++at) text.erase(at, 1);
        out.push_back(text);
      }
    }
    g_strfreev(argv);
    g_free(exec);
    g_key_file_free(file);
    return out;
  }

  fs::path program_;
};

TEST_F(AutoStartSwitchTest, OnlyTheTwoExactCommandsSwitch) {
  const std::wstring on = platform::PathToWide(program_ / "KetraSolenHelp.exe");
  const std::wstring missing = L"<missing>";
  struct Case {
    std::vector<std::wstring> args;
    AutoStartOutcome outcome;
    std::wstring valueAfter;
  };
  const Case cases[] = {
      {{}, AutoStartOutcome::kIgnored, missing},
      {{L"AutoStart"}, AutoStartOutcome::kIgnored, missing},
      {{L"autostart", L"Add"}, AutoStartOutcome::kIgnored, missing},
      {{L"AutoStart", L"add"}, AutoStartOutcome::kIgnored, missing},
      {{L"AutoStart", L"Toggle"}, AutoStartOutcome::kIgnored, missing},
      {{L"Add", L"AutoStart"}, AutoStartOutcome::kIgnored, missing},
      {{L"AutoStart", L"Add", L"extra", L"words"}, AutoStartOutcome::kDone, on},
      {{L"AutoStart", L"Del", L"extra"}, AutoStartOutcome::kDone, L""},
      {{L"AutoStart", L"Add"}, AutoStartOutcome::kDone, on},
      {{L"AutoStart", L"Toggle"}, AutoStartOutcome::kIgnored, on},
      {{L"AutoStart", L"Del"}, AutoStartOutcome::kDone, L""},
  };
  for (const Case& c : cases) {
    std::wstring joined;
    for (const auto& a : c.args) joined += a + L" ";
    SCOPED_TRACE(platform::PathFromWide(joined).string());
    EXPECT_EQ(RunAutoStartSwitch(c.args), c.outcome);
    EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), c.valueAfter);
  }
}

// "Del" leaves the value with an empty text (an empty value means "off"), also when there was no
// value or no Run key before; the autostart entry goes.
TEST_F(AutoStartSwitchTest, AddWritesTheMainProgramAndDelEmptiesTheValue) {
  ASSERT_EQ(RunAutoStartSwitch({L"AutoStart", L"Del"}), AutoStartOutcome::kDone);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), L"");
  EXPECT_FALSE(fs::exists(AutostartEntry()));

  ASSERT_EQ(RunAutoStartSwitch({L"AutoStart", L"Add"}), AutoStartOutcome::kDone);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), platform::PathToWide(program_ / "KetraSolenHelp.exe"));
  ASSERT_TRUE(fs::exists(AutostartEntry()));
  EXPECT_EQ(ExecArguments(), std::vector<std::string>{(program_ / "KetraSolenHelp").string()});

  ASSERT_EQ(RunAutoStartSwitch({L"AutoStart", L"Del"}), AutoStartOutcome::kDone);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), L"");
  EXPECT_FALSE(fs::exists(AutostartEntry()));
  EXPECT_EQ(RunAutoStartSwitch({L"AutoStart", L"Del"}), AutoStartOutcome::kDone);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), L"");
}

TEST_F(AutoStartSwitchTest, AddRefusesAFolderWithoutTheMainProgram) {
  fs::remove(program_ / "KetraSolenHelp");
  EXPECT_EQ(MainProgramPath(), L"");
  EXPECT_EQ(RunAutoStartSwitch({L"AutoStart", L"Add"}), AutoStartOutcome::kAddFailed);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), L"<missing>");
  EXPECT_FALSE(fs::exists(AutostartEntry()));
}

// A Run key that can be neither opened nor created: nothing to show, but a failure all the same.
TEST_F(AutoStartSwitchTest, AnUnwritableStoreFailsBothSwitches) {
  // A configuration folder below a regular file cannot be made, whoever runs the test.
  std::ofstream(folder_ / "plain-file") << "x";
  setenv("XDG_CONFIG_HOME", (folder_ / "plain-file" / "config").c_str(), 1);
  for (const wchar_t* verb : {L"Add", L"Del"}) {
    const AutoStartOutcome outcome = RunAutoStartSwitch({L"AutoStart", verb});
    EXPECT_EQ(outcome, AutoStartOutcome::kNoRunKey);
    EXPECT_EQ(AutoStartExitCode(outcome), 1);
    EXPECT_EQ(std::wstring(AutoStartFailureText(outcome)), L"");
  }
}

// The entry starts the main program of the folder Halvor is in, whatever characters the folder's
// name holds, as a desktop reads the entry (the desktop-entry string escapes, then the quoting of
// the Exec value, then "%%" as "%").
TEST_F(AutoStartSwitchTest, TheEntryStartsTheMainProgramWhateverTheFolderIsCalled) {
  const wchar_t* names[] = {L"a\\b",    L"say \"hi\"", L"$HOME",     L"`id`",    L"100%",   L"it's ; here",
                            L"~x & y|z", L"back\\\\n", L"a\\\"b",  L"汉字 app", L"#x*?(y)"};
  for (const wchar_t* name : names) {
    SCOPED_TRACE(platform::WideToUtf8(name));
    program_ = folder_ / platform::PathFromWide(name);
    fs::create_directories(program_);
    std::ofstream(program_ / "KetraSolenHelp") << "#!/bin/sh\n";
    platform::SetProgramFolderForTesting(program_);
    ASSERT_EQ(RunAutoStartSwitch({L"AutoStart", L"Add"}), AutoStartOutcome::kDone);
    EXPECT_EQ(ExecArguments(), std::vector<std::string>{(program_ / "KetraSolenHelp").string()});
    EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), platform::PathToWide(program_ / "KetraSolenHelp.exe"));
  }
}

// A line break in the folder's name would end the Exec line and let the rest of the name be lines
// of their own: such a folder is refused, and what was switched on before stays.
TEST_F(AutoStartSwitchTest, AFolderWithALineBreakOrAnotherControlCharacterIsRefused) {
  ASSERT_EQ(RunAutoStartSwitch({L"AutoStart", L"Add"}), AutoStartOutcome::kDone);
  const std::wstring before = GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue);
  const std::string entry = ReadText(AutostartEntry());
  for (const char* name : {"x\nExec=/bin/sh -c evil\nName=y", "x\ry", "x\ty", "x\x01y"}) {
    SCOPED_TRACE(name);
    program_ = folder_ / name;
    fs::create_directories(program_);
    std::ofstream(program_ / "KetraSolenHelp") << "#!/bin/sh\n";
    platform::SetProgramFolderForTesting(program_);
    const AutoStartOutcome outcome = RunAutoStartSwitch({L"AutoStart", L"Add"});
    EXPECT_EQ(outcome, AutoStartOutcome::kPathRefused);
    EXPECT_EQ(AutoStartExitCode(outcome), 1);
    EXPECT_EQ(std::wstring(AutoStartFailureText(outcome)), L" 设置软件开机启动失败!");
    EXPECT_NE(std::string(AutoStartFailureDetail(outcome)).find("control character"), std::string::npos);
    EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), before);
    EXPECT_EQ(ReadText(AutostartEntry()), entry);
  }
}

// An entry that cannot be written fails the switch and leaves the value as it was: a file where
// the autostart folder should be, and a full disk (a limit on file sizes, for the real program).
TEST_F(AutoStartSwitchTest, AnEntryThatCannotBeWrittenFailsTheSwitch) {
  std::ofstream(folder_ / "autostart") << "a file where the folder should be";
  EXPECT_EQ(RunAutoStartSwitch({L"AutoStart", L"Add"}), AutoStartOutcome::kAddFailed);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), L"<missing>");
  EXPECT_EQ(RunProgram("Halvor", {"AutoStart", "Add"}), 1);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), L"<missing>");
  fs::remove(folder_ / "autostart");

  EXPECT_EQ(RunProgram("Halvor", {"AutoStart", "Add"}, nullptr, "trap '' XFSZ; ulimit -f 0;"), 1);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), L"<missing>");
  EXPECT_FALSE(fs::exists(AutostartEntry()));
  EXPECT_EQ(RunProgram("Halvor", {"AutoStart", "Add"}), 0);
  EXPECT_EQ(RunProgram("Halvor", {"AutoStart", "Del"}, nullptr, "trap '' XFSZ; ulimit -f 0;"), 1);
  EXPECT_NE(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), L"");
  EXPECT_TRUE(fs::exists(AutostartEntry()));
}

// Every failure ends with a non-zero exit code and says what went wrong on the standard error; the
// message box's text is shown for a value that could not be set or emptied.
TEST_F(AutoStartSwitchTest, OutcomesHaveTheirTextsAndExitCodes) {
  struct Case {
    AutoStartOutcome outcome;
    const wchar_t* text;
    int exitCode;
    bool detail;
  };
  const Case cases[] = {
      {AutoStartOutcome::kDone, L"", 0, false},
      {AutoStartOutcome::kIgnored, L"", 2, false},
      {AutoStartOutcome::kNoRunKey, L"", 1, true},
      {AutoStartOutcome::kAddFailed, L" 设置软件开机启动失败!", 1, true},
      {AutoStartOutcome::kPathRefused, L" 设置软件开机启动失败!", 1, true},
      {AutoStartOutcome::kDelFailed, L" 取消软件开机启动失败!", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    EXPECT_EQ(std::wstring(AutoStartFailureText(c.outcome)), c.text);
    EXPECT_EQ(AutoStartExitCode(c.outcome), c.exitCode);
    EXPECT_EQ(*AutoStartFailureDetail(c.outcome) != '\0', c.detail);
  }
}

// The real program, started as the main program starts it.
TEST_F(AutoStartSwitchTest, TheProgramSwitchesAndReportsByExitCode) {
  EXPECT_EQ(RunProgram("Halvor", {"AutoStart"}), 2);
  EXPECT_EQ(RunProgram("Halvor", {"AutoStart", "Add"}), 0);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue),
            platform::PathToWide(fs::canonical(ALMANAC_APP_DIR) / "KetraSolenHelp.exe"));
  EXPECT_TRUE(fs::exists(AutostartEntry()));
  EXPECT_EQ(RunProgram("Halvor", {"AutoStart", "Del"}), 0);
  EXPECT_EQ(GetText(HKEY_LOCAL_MACHINE, kRunKey, kValue), L"");
  EXPECT_FALSE(fs::exists(AutostartEntry()));
}

}  // namespace
