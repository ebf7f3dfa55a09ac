#include <gtest/gtest.h>

#include "platform/base/ProgramFolder.h"
#include "util/VqHelp.h"

namespace {

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetProgramFolderForTesting("/opt/app"); }
  void TearDown() override { platform::SetProgramFolderForTesting({}); }
};

TEST_F(PathsTest, PathsBesideTheProgram) {
  struct Case {
    const wchar_t* path;
    int flag;
    const wchar_t* expected;
  } cases[] = {
      {L"a.ini", 0, L"/opt/app/a.ini"},
      {L"\\a.ini", 0, L"/opt/app/a.ini"},
      {L"a.ini", 1, L"/opt/app/a.ini"},
      {L"/a.ini", 1, L"/opt/app/a.ini"},
      {L"data\\MainResult.db", 0, L"/opt/app/data/MainResult.db"},
      {L"skin/默认", 1, L"/opt/app/skin/默认"},
      {L"", 0, L"/opt/app/"},
  };
  for (const auto& c : cases) {
    CStringW path = c.path;
    VqHelp::TransExeAbPath(path, c.flag);
    EXPECT_EQ(path.str(), std::wstring(c.expected)) << c.path;
  }
  CStringW help;
  VqHelp::GetHelpFilePath(help);
  EXPECT_EQ(help.str(), L"/opt/app/Movo算命帮助文档.chm");
}

TEST_F(PathsTest, RealProgramFolderIsTheExecutablesFolder) {
  platform::SetProgramFolderForTesting({});
  CStringW path = L"x";
  VqHelp::TransExeAbPath(path, 0);
  EXPECT_EQ(platform::PathFromWide(path.str()), platform::ProgramFolder() / "x");
}

TEST(DivideSubStr, SplitsAtAnyDelimiterCharacter) {
  struct Case {
    std::wstring text;
    std::wstring delimiters;
    int result;
    std::vector<std::wstring> pieces;
  } cases[] = {
      {L"a,b,,c", L",", 1, {L"a", L"b", L"c"}},
      {L",a;b,", L",;", 1, {L"a", L"b"}},
      {L"abc", L",", 1, {L""}},  // no delimiter: one empty piece, not the text
      {L",,,", L",", 1, {}},
      {L"", L",", 0, {}},
      {L"甲，乙", L"，", 1, {L"甲", L"乙"}},
  };
  for (const auto& c : cases) {
    std::vector<std::wstring> pieces = {L"kept"};
    EXPECT_EQ(VqHelp::DivideSubStr(c.text, c.delimiters, pieces), c.result) << c.text;
    std::vector<std::wstring> expected = {L"kept"};
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(pieces, expected) << c.text;
  }
}

}  // namespace
