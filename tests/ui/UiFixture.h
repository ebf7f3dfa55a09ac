#pragma once
// The fixture of the desktop interface's tests: the headless desktop with the program folder
// holding the skin, a context with the default user background, test dialog templates, and helpers to make pictures of any size.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "CalendarScene.h"
#include "platform/gdi/GdiPlus.h"
#include "support/WinFixture.h"

namespace uitest {

constexpr UINT kTestDialogId = 9990;
constexpr UINT kTestChildDialogId = 9991;

// The real context, with the program folder taken as writable.
using TestContext = uiscene::ProgramContext;

class UiTest : public wintest::WinTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // build/test-artifacts/ui/<name>, its folder made.
  static std::filesystem::path Artifact(const char* name);
  // Makes a program folder of its own under the artifacts holding the named pictures, each a
  // grid of colours (rows of columns); later loads by relative name read from it.
  static void UseProgramFolderWith(const char* folder,
                                   const std::vector<std::pair<std::wstring, std::vector<std::vector<COLORREF>>>>& pictures);
  // A picture of the skin as the GDI+ reader sees it; the caller owns it.
  static Gdiplus::Bitmap* SkinPicture(const wchar_t* relativeName);
  // The colour a picture pixel shows over black (the fresh memory surface).
  static COLORREF OverBlack(Gdiplus::Bitmap* picture, int x, int y);
  static bool Near(COLORREF a, COLORREF b, int tolerance = 3);

  // The application context, with the default user background.
  std::unique_ptr<TestContext> context_;
};

// A grid of bands: rows of heights, columns of widths, each cell one colour.
std::vector<std::vector<COLORREF>> Bands(const std::vector<int>& widths, const std::vector<int>& heights,
                                         const std::function<COLORREF(int column, int row)>& colour);

}  // namespace uitest
