#include "UiFixture.h"

#include <cstdlib>
#include <thread>

#include "core/AstroContextHelpers.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/win/Clock.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/WinUser.h"
#include "ui/DataWorker.h"

namespace uitest {

namespace {

namespace pw = platform::win;
constexpr pw::DialogTemplate kTestDialog{static_cast<int>(kTestDialogId), WS_POPUP, 0, 0, 0, 100, 80, L"", nullptr, 0,
                                         nullptr, 0};
constexpr pw::DialogTemplate kTestChildDialog{static_cast<int>(kTestChildDialogId), WS_CHILD, 0, 0, 0, 50, 40, L"",
                                              nullptr, 0, nullptr, 0};

}  // namespace

void UiTest::SetUp() {
  WinTest::SetUp();
  platform::SetProgramFolderForTesting(ALMANAC_APP_DIR);
  context_ = std::make_unique<TestContext>();
  context_->SetBackgroundImage(L"skin/BG3.jpg");
  SetAppContext(context_.get());
  pw::RegisterDialogTemplate(&kTestDialog);
  pw::RegisterDialogTemplate(&kTestChildDialog);
}

void UiTest::TearDown() {
  WinTest::TearDown();
  // Panels' workers use the context: it goes only once the last of them has ended. Their windows
  // are gone, so what they still send is dropped at once.
  for (int i = 0; i < 6000 && ui::RunningDataWorkers() > 0; ++i) {
    platform::win::PumpPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(ui::RunningDataWorkers(), 0) << "a panel's worker outlived its test";
  SetAppContext(nullptr);
  context_.reset();
  platform::SetProgramFolderForTesting({});
}

std::filesystem::path UiTest::Artifact(const char* name) {
  const auto dir = std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "ui";
  std::filesystem::create_directories(dir);
  return dir / name;
}

void UiTest::UseProgramFolderWith(
    const char* folder, const std::vector<std::pair<std::wstring, std::vector<std::vector<COLORREF>>>>& pictures) {
  const auto root = Artifact(folder);
  for (const auto& [name, rows] : pictures) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.at(0).size());
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) SetPixel(dc, x, y, rows[y][x]);
    SelectObject(dc, old);
    const auto file = root / platform::PathFromWide(name);
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(platform::gdi::WriteBitmapToPng(bitmap, file));
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  platform::SetProgramFolderForTesting(root);
}

Gdiplus::Bitmap* UiTest::SkinPicture(const wchar_t* relativeName) {
  const auto file = std::filesystem::path(ALMANAC_APP_DIR) / platform::PathFromWide(relativeName);
  return Gdiplus::Bitmap::FromFile(platform::PathToWide(file).c_str());
}

COLORREF UiTest::OverBlack(Gdiplus::Bitmap* picture, int x, int y) {
  Gdiplus::Color c;
  picture->GetPixel(x, y, &c);
  const int a = c.GetA();
  return RGB(c.GetR() * a / 255, c.GetG() * a / 255, c.GetB() * a / 255);
}

bool UiTest::Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

std::vector<std::vector<COLORREF>> Bands(const std::vector<int>& widths, const std::vector<int>& heights,
                                         const std::function<COLORREF(int column, int row)>& colour) {
  std::vector<std::vector<COLORREF>> rows;
  for (std::size_t r = 0; r < heights.size(); ++r)
    for (int y = 0; y < heights[r]; ++y) {
      std::vector<COLORREF> line;
      for (std::size_t c = 0; c < widths.size(); ++c)
        for (int x = 0; x < widths[c]; ++x) line.push_back(colour(static_cast<int>(c), static_cast<int>(r)));
      rows.push_back(std::move(line));
    }
  return rows;
}

}  // namespace uitest
