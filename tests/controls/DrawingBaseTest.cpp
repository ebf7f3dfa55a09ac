// The library entry's choice of image pack, the drawing base (three-part stretch, nine-piece
// frame, cut-corner shape), the memory-surface window and the multi-line text helper.
#include <fstream>

#include "ControlsFixture.h"
#include "controls/CBaseDrawWnd.h"
#include "controls/CImageHelper.h"
#include "controls/ImagePack.h"
#include "controls/LibraryEntry.h"
#include "controls/SkinDraw.h"
#include "controls/VqHelpCtrl.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Profile.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

// Builds small pictures whose parts have distinct colours, passes them through the stretching,
// framing and painting code, and reads single pixels back to see which source part landed where.
// Two tests redirect the process-wide program folder and then point it back at ALMANAC_APP_DIR,
// since picture loads depend on it. Bitmaps lent to a DC are selected out again before they are
// destroyed.
class DrawingBaseTest : public ControlsTest {};

// A picture of three vertical bands: red left cap, green middle, blue right cap.
std::unique_ptr<Gdiplus::Bitmap> Bands(int left, int middle, int right, int height) {
  auto b = std::make_unique<Gdiplus::Bitmap>(left + middle + right, height, PixelFormat32bppARGB);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < left + middle + right; ++x)
      b->SetPixel(x, y, x < left ? Gdiplus::Color(255, 255, 0, 0)
                                 : x < left + middle ? Gdiplus::Color(255, 0, 255, 0) : Gdiplus::Color(255, 0, 0, 255));
  return b;
}

COLORREF At(Gdiplus::Bitmap* b, int x, int y) {
  Gdiplus::Color c;
  b->GetPixel(x, y, &c);
  return c.ToCOLORREF();
}

// The text ERROR VALUE lets the host name decide, with or without .exe, and its case matters:
// ketraravik.exe falls back to Image.vq. The other settings tried come back as they stand, so an
// empty one gives an empty name, not the default.
TEST(ImagePackChoice, TheSettingOrTheHostNameNamesThePack) {
  const struct {
    const wchar_t* setting;
    const wchar_t* host;
    const wchar_t* pack;
  } cases[] = {{L"ERROR VALUE", L"KetraRavik.exe", L"ImageRavik.vq"},
               {L"ERROR VALUE", L"KetraRavik", L"ImageRavik.vq"},
               {L"ERROR VALUE", L"ketraravik.exe", L"Image.vq"},
               {L"ERROR VALUE", L"KetraSolenHelp", L"Image.vq"},
               {L"", L"KetraRavik.exe", L""},
               {L"ImageHelp.vq", L"KetraRavik.exe", L"ImageHelp.vq"}};
  for (const auto& c : cases) EXPECT_EQ(ChooseImagePackName(c.setting, c.host).str(), c.pack) << c.setting << " " << c.host;
}

TEST_F(DrawingBaseTest, TheLibraryMapsThePackTheSettingsNameAndWorksWithoutOne) {
  const auto folder = std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "controls" / "pack-folder";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::filesystem::path(ALMANAC_APP_DIR) / "ImageHelp.vq", folder / "ImageHelp.vq");
  platform::SetProgramFolderForTesting(folder);
  const std::wstring ini = platform::PathToWide(folder / "userprofile.ini");
  WritePrivateProfileStringW(L"userprofile", L"skin_path", L"ImageHelp.vq", ini.c_str());
  EXPECT_EQ(MapLibraryImagePack().str(), L"ImageHelp.vq");
  EXPECT_TRUE(ImagePack.IsOpen());
  // An empty value is a choice of its own: mapping again closes the pack opened above, so the
  // picture loads below run without one.
  WritePrivateProfileStringW(L"userprofile", L"skin_path", L"", ini.c_str());
  EXPECT_EQ(MapLibraryImagePack().str(), L"");
  EXPECT_FALSE(ImagePack.IsOpen());
  // Pictures still load from their files, and a missing one is an empty picture.
  platform::SetProgramFolderForTesting(ALMANAC_APP_DIR);
  std::unique_ptr<Gdiplus::Image> present(LoadSkinPicture(L"Image/Normal/Dialog/menuline.png"));
  std::unique_ptr<Gdiplus::Image> missing(LoadSkinPicture(L"Image/Normal/Dialog/none.png"));
  EXPECT_EQ(skindraw::Width(present.get()), 100);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(skindraw::Width(missing.get()), 0);
}

TEST_F(DrawingBaseTest, ThreePartStretchKeepsTheCapsAndStretchesTheMiddle) {
  auto bands = Bands(4, 4, 4, 6);
  // A null picture and a rectangle of zero width both give null, so callers must check the result
  // before using it.
  EXPECT_EQ(CImageHelper::TranferSplitImage(nullptr, CRect(0, 0, 10, 10), 4, 4), nullptr);
  EXPECT_EQ(CImageHelper::TranferSplitImage(bands.get(), CRect(0, 0, 0, 10), 4, 4), nullptr);
  std::unique_ptr<Gdiplus::Bitmap> wide(CImageHelper::TranferSplitImage(bands.get(), CRect(0, 0, 40, 20), 4, 4));
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->GetWidth(), 40u);
  EXPECT_EQ(wide->GetHeight(), 20u);
  // With caps of 4 in a width of 40, red fills x 0 to 3, green 4 to 35 and blue 36 to 39. The
  // probes sit right at these seams, and rows 0 and 19 show that the parts fill the new height.
  EXPECT_EQ(At(wide.get(), 3, 19), RGB(255, 0, 0));
  EXPECT_EQ(At(wide.get(), 4, 10), RGB(0, 255, 0));
  EXPECT_EQ(At(wide.get(), 35, 0), RGB(0, 255, 0));
  EXPECT_EQ(At(wide.get(), 36, 10), RGB(0, 0, 255));
  // No caps: the whole picture stretched, a third of the width per band.
  std::unique_ptr<Gdiplus::Bitmap> whole(CImageHelper::TranferSplitImage(bands.get(), CRect(0, 0, 36, 6), 0, 0));
  EXPECT_EQ(At(whole.get(), 10, 3), RGB(255, 0, 0));
  EXPECT_EQ(At(whole.get(), 18, 3), RGB(0, 255, 0));
  EXPECT_EQ(At(whole.get(), 26, 3), RGB(0, 0, 255));

  CImageHelper helper;
  EXPECT_FALSE(helper.IsSplit());
  helper.SetSplitImage(bands.get(), 4, 4);
  EXPECT_TRUE(helper.IsSplit());
  const RECT r{0, 0, 40, 20};
  Gdiplus::Bitmap* first = helper.GetSplitImage(&r);
  // The helper keeps the stretched bitmap and hands out the same pointer for an equal size, so the
  // caller must not delete it.
  EXPECT_EQ(helper.GetSplitImage(&r), first);
  auto other = Bands(2, 2, 2, 6);
  helper.SetSplitImage(other.get(), 4, 4);
  Gdiplus::Bitmap* second = helper.GetSplitImage(&r);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(At(second, 1, 1), RGB(255, 0, 0));
}

TEST_F(DrawingBaseTest, NinePiecesKeepTheirCornersAndRepeatEdgesAndCentre) {
  // 9 x 9: 3-pixel margins; the corners, edges and centre in distinct colours.
  Gdiplus::Bitmap frame(9, 9, PixelFormat32bppARGB);
  auto colour = [](int x, int y) {
    // Each axis gives 0, 1 or 2, times 100: pixel (4, 1) becomes (100, 0, 50), so no two of the
    // nine parts share a colour.
    const int cx = x < 3 ? 0 : x < 6 ? 1 : 2, cy = y < 3 ? 0 : y < 6 ? 1 : 2;
    return Gdiplus::Color(255, static_cast<BYTE>(cx * 100), static_cast<BYTE>(cy * 100), 50);
  };
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) frame.SetPixel(x, y, colour(x, y));
  skindraw::NinePieces pieces;
  pieces.Cut(&frame, 3, 3, 3, 3);
  Gdiplus::Bitmap target(40, 30, PixelFormat32bppARGB);
  {
    // The Graphics ends with this block, so its drawing is finished before the target's pixels are
    // read.
    Gdiplus::Graphics g(&target);
    pieces.DrawFrame(g, RECT{0, 0, 40, 30});
  }
  const struct {
    int x, y, fx, fy;
  } probes[] = {{1, 1, 1, 1}, {38, 1, 7, 1}, {1, 28, 1, 7}, {38, 28, 7, 7}, {20, 1, 4, 1}, {20, 28, 4, 7},
                {1, 15, 1, 4},  {38, 15, 7, 4}, {20, 15, 4, 4}};
  // Corners keep their distance from the nearest edge: x 38 is 2 short of the width 40, just as
  // source x 7 is 2 short of 9.
  for (auto p : probes) EXPECT_EQ(At(&target, p.x, p.y), colour(p.fx, p.fy).ToCOLORREF()) << p.x << "," << p.y;
  // A picture smaller than its margins (or a missing one) gives no pieces.
  skindraw::NinePieces none;
  none.Cut(&frame, 5, 5, 3, 3);
  EXPECT_EQ(none.Get(skindraw::NinePieces::kCentre), nullptr);
}

TEST_F(DrawingBaseTest, CutCornerShapeLeavesTheCornersOut) {
  HRGN rgn = skindraw::CutCornerRegion(100, 50, 3, 4);
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));
  EXPECT_TRUE(PtInRegion(rgn, 3, 1));
  EXPECT_FALSE(PtInRegion(rgn, 99, 49));
  EXPECT_TRUE(PtInRegion(rgn, 50, 25));
  DeleteObject(rgn);
}

TEST_F(DrawingBaseTest, MultiLineTextDrawsEachLineOneTextHeightAndTheSpacingApart) {
  VqHelpCtrl::DrawMultiLineText(nullptr, CRect(0, 0, 100, 100), L"甲\n乙", 4, 0);  // nothing, no crash
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, 100, 100);
  HGDIOBJ old = dc.SelectObject(static_cast<HGDIOBJ>(bitmap.GetSafeHandle()));
  dc.FillSolidRect(0, 0, 100, 100, RGB(255, 255, 255));
  dc.SetTextColor(RGB(0, 0, 0));
  TEXTMETRICW tm{};
  dc.GetTextMetrics(&tm);
  VqHelpCtrl::DrawMultiLineText(&dc, CRect(0, 0, 100, 100), L"甲\n乙", 4, 0);
  // Gives the first row, starting at the given one, that has a pixel other than white, or -1 if
  // the rest is blank.
  auto firstInk = [&](int from) {
    for (int y = from; y < 100; ++y)
      for (int x = 0; x < 30; ++x)
        if (dc.GetPixel(x, y) != RGB(255, 255, 255)) return y;
    return -1;
  };
  const int line1 = firstInk(0);
  // The second line starts at tmHeight + 4, so a search from tmHeight skips the first line's ink.
  // The tolerance of 2 below allows for characters whose ink starts at different heights.
  const int line2 = firstInk(tm.tmHeight);
  ASSERT_GE(line1, 0);
  ASSERT_GE(line2, 0);
  EXPECT_NEAR(line2 - line1, tm.tmHeight + 4, 2);
  dc.SelectObject(old);
}

class ProbeDrawWnd : public CBaseDrawWnd {
 public:
  std::vector<WPARAM> keys;

 protected:
  void OnKeyDown(UINT ch, UINT repeat, UINT flags) override {
    keys.push_back(ch);
    CBaseDrawWnd::OnKeyDown(ch, repeat, flags);
  }
};

TEST_F(DrawingBaseTest, AMemorySurfaceWindowShowsItsParentsBackgroundAndSwallowsEscAndEnter) {
  CWinApp app(L"almanac");  // the program's message filter: PreTranslateMessage before dispatch
  CDC screen;
  // A DC from GetDC must be released, while CDC's destructor would delete it; hence the Detach
  // once the bitmap is made.
  screen.Attach(::GetDC(nullptr));
  CDC parentDc;
  parentDc.CreateCompatibleDC(&screen);
  CBitmap parentBitmap;
  // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and would give
  // another one.
  parentBitmap.CreateCompatibleBitmap(&screen, 480, 320);
  ::ReleaseDC(nullptr, screen.Detach());
  HGDIOBJ old = parentDc.SelectObject(static_cast<HGDIOBJ>(parentBitmap.GetSafeHandle()));
  parentDc.FillSolidRect(0, 0, 480, 320, RGB(10, 20, 30));
  parentDc.FillSolidRect(50, 50, 10, 10, RGB(200, 100, 0));
  {
    ProbeDrawWnd wnd;
    // Set before CreateEx, since a visible window may paint as soon as it exists. The window is
    // gone before parentDc gives up its bitmap.
    wnd.m_pParentDC = &parentDc;
    wnd.m_bTransparent = true;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 40, 40, 100, 60, host_, nullptr));
    // The window sits at (40, 40), so its point (12, 12) shows parent point (52, 52), inside the
    // patch covering 50 to 59; (30, 30) shows (70, 70), plain background.
    EXPECT_TRUE(Near(PixelAt(wnd, 12, 12), RGB(200, 100, 0), 0));
    EXPECT_TRUE(Near(PixelAt(wnd, 30, 30), RGB(10, 20, 30), 0));
    wnd.SetFocus();
    for (UINT k : {VK_ESCAPE, VK_RETURN, VK_SPACE}) pw::InjectKeyPress(k);
    Pump();
    // The space key proves that presses reach the window at all, so the other two were held back
    // before OnKeyDown, not lost.
    EXPECT_EQ(wnd.keys, std::vector<WPARAM>{VK_SPACE});
  }
  parentDc.SelectObject(old);
}

TEST_F(DrawingBaseTest, AControlWhosePicturesAreMissingStillWorks) {
  platform::SetProgramFolderForTesting(std::filesystem::temp_directory_path());
  {
    CBaseDrawWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 40, 40, 100, 60, host_, nullptr));
    pw::PaintPending();
    // The new size makes the window paint again without its pictures; the test passes if creation
    // succeeds and nothing crashes.
    wnd.MoveWindow(0, 0, 50, 50);
    pw::PaintPending();
  }
  platform::SetProgramFolderForTesting(ALMANAC_APP_DIR);
}

}  // namespace
