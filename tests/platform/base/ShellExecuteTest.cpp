// ShellExecute: recorded instead of opened while tests switch the stand-in on; a program file is
// started directly with its parameters as arguments (the "runas" start of the auto-start helper),
// never through a shell.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/CodePage.h"
#include "platform/base/ShellExecute.h"

namespace fs = std::filesystem;

namespace {

// The tests look at both things a ShellExecute call can do: with recording on it is only noted in
// a list, with recording off a program file really starts. The start test writes a small script
// into a directory of its own, launches it and reads back the arguments the script received, so
// the splitting is judged from the child's side. The last test feeds the splitter directly.
constexpr int kShowHide = 0;

// The HINSTANCE is really a status number: above 32 means started, and error codes such as
// SE_ERR_FNF lie below.
bool Succeeded(HINSTANCE r) { return reinterpret_cast<std::intptr_t>(r) > 32; }

TEST(ShellExecute, RecordsCallsWhileTheStandInIsOn) {
  platform::RecordShellCalls(true);
  EXPECT_TRUE(Succeeded(ShellExecuteW(nullptr, L"open", L"http://127.0.0.1/Detail.aspx?subjectID=661", nullptr, nullptr, 1)));
  EXPECT_TRUE(Succeeded(ShellExecuteA(nullptr, nullptr, "https://example.test/关于", nullptr, nullptr, kShowHide)));
  const auto calls = platform::RecordedShellCalls();
  // The calls are copied out first, because switching recording off leaves the list empty.
  platform::RecordShellCalls(false);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].verb, L"open");
  EXPECT_EQ(calls[0].file, L"http://127.0.0.1/Detail.aspx?subjectID=661");
  EXPECT_EQ(calls[0].show, 1);
  EXPECT_EQ(calls[1].verb, L"");
  EXPECT_EQ(calls[1].file, L"https://example.test/关于");
  EXPECT_EQ(calls[1].show, kShowHide);
  EXPECT_TRUE(platform::RecordedShellCalls().empty());
}

TEST(ShellExecute, StartsAProgramDirectlyWithItsArguments) {
  const fs::path dir = fs::temp_directory_path() / ("shell-execute-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path program = dir / "Halvor";
  const fs::path out = dir / "args.txt";
  {
    std::ofstream script(program);
    // The output is written under a temporary name and then renamed, so the polling loop cannot
    // find a half-written file.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" << out.string() << ".tmp'\nmv '"
           << out.string() << ".tmp' '" << out.string() << "'\n";
  }
  chmod(program.c_str(), 0700);
  // Named as the system's code names it, with ".exe" and backslashes.
  const std::wstring file = platform::Utf8ToWide(dir.string()) + L"\\Halvor.exe";
  EXPECT_TRUE(Succeeded(ShellExecuteW(nullptr, L"runas", file.c_str(), L"AutoStart \"Add now\" $(touch x);", nullptr, kShowHide)));
  // The launch does not wait for the child, so this polls for up to 1000 x 5 ms, about five
  // seconds.
  for (int i = 0; i < 1000 && !fs::exists(out); ++i) usleep(5000);
  std::ifstream in(out);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[AutoStart][Add now][$(touch][x);]");
  EXPECT_FALSE(fs::exists(dir / "x"));
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(ShellExecuteW(nullptr, L"open", (file + L"-gone").c_str(), nullptr, nullptr, 1)),
            SE_ERR_FNF);
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(ShellExecuteW(nullptr, L"open", L"--help", nullptr, nullptr, 1)), SE_ERR_FNF);
  fs::remove_all(dir);
}

TEST(ShellExecute, SplitsParametersAsProgramsDo) {
  const struct {
    const wchar_t* text;
    std::vector<std::wstring> args;
  } cases[] = {
      {L"", {}},
      {L"  AutoStart   Add ", {L"AutoStart", L"Add"}},
      {L"\"C:\\Program Files\\x\" y", {L"C:\\Program Files\\x", L"y"}},
      {L"say \\\"hi\\\"", {L"say", L"\"hi\""}},
      {L"\"\"", {L""}},
  };
  // Empty text gives no arguments, while a pair of quotes gives one empty argument.
  for (const auto& c : cases) EXPECT_EQ(platform::SplitParameters(c.text), c.args) << platform::WideToUtf8(c.text);
}

}  // namespace
