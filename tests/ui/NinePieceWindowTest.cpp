// The nine-piece window base: the frame and background painted into the memory surface from the
// real skin and from pictures of odd sizes, the magenta-cut shape, the key filter, resizing.
#include <memory>

#include "UiFixture.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "ui/CJiuGongBaseDlg.h"

using namespace uitest;

namespace {

constexpr const wchar_t* kMask = L"Image/Normal/Parvel/弹出框蒙板.png";
constexpr const wchar_t* kPaper = L"Image/Normal/Dialog/底板A-5.png";

// A test window whose skin is loaded by the test.
class SkinTestDlg : public CJiuGongBaseDlg {
 public:
  explicit SkinTestDlg(std::function<void(SkinTestDlg&)> load, UINT id = kTestDialogId, CWnd* parent = nullptr)
      : CJiuGongBaseDlg(id, parent), load_(std::move(load)) {}
  void LoadSkin() override {
    CJiuGongBaseDlg::LoadSkin();
    if (load_) load_(*this);
  }
  bool Open(int x, int y, int cx, int cy, CWnd* parent = nullptr) {
    if (!Create(m_nIDHelp, parent)) return false;
    SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_SHOWWINDOW);
    return true;
  }
  COLORREF Pixel(int x, int y) { return GetMemoryDC()->GetPixel(x, y); }

 private:
  std::function<void(SkinTestDlg&)> load_;
};

class NinePieceWindowTest : public UiTest {};

TEST_F(NinePieceWindowTest, TheRealMaskIsCutByLeftRightTopBottomAndItsCornersKeepTheirSize) {
  SkinTestDlg dlg([](SkinTestDlg& d) { d.SetFrameImage(kMask, 5, 5, 70, 45); });
  ASSERT_TRUE(dlg.Open(200, 150, 300, 260));
  std::unique_ptr<Gdiplus::Bitmap> mask(SkinPicture(kMask));
  ASSERT_TRUE(mask && mask->GetWidth() == 120 && mask->GetHeight() == 200);
  const int PW = 120, PH = 200, W = 300, H = 260;
  // Corners at their own size, the 70-pixel top band and 45-pixel bottom band, the side edges.
  const struct {
    int x, y, px, py;
  } cases[] = {{0, 0, 0, 0},           {4, 69, 4, 69},         {W - 1, 0, PW - 1, 0},  {W - 5, 69, PW - 5, 69},
               {0, H - 1, 0, PH - 1},  {4, H - 45, 4, PH - 45}, {W - 1, H - 1, PW - 1, PH - 1},
               {5, 10, 5, 10},         {5, H - 10, 5, PH - 10}, {2, 70, 2, 70},        {W - 3, 70, PW - 3, 70}};
  for (const auto& c : cases)
    EXPECT_TRUE(Near(dlg.Pixel(c.x, c.y), OverBlack(mask.get(), c.px, c.py)))
        << c.x << "," << c.y << " shows " << std::hex << dlg.Pixel(c.x, c.y) << " not " << OverBlack(mask.get(), c.px, c.py);
  platform::win::PaintPending();
  EXPECT_TRUE(platform::win::SaveWindowPng(dlg.m_hWnd, Artifact("nine-piece-mask.png")));
}

TEST_F(NinePieceWindowTest, OddPicturesAndOddWindowSizesCoverEveryPixelWithTheRightPiece) {
  // A 7 x 9 frame with margins left 2, right 3, top 4, bottom 1; each of the nine areas one colour.
  auto colour = [](int column, int row) { return RGB(40 + column * 80, 40 + row * 80, 200); };
  UseProgramFolderWith("odd-frame", {{L"Image/frame.png", Bands({2, 2, 3}, {4, 4, 1}, colour)},
                                     {L"Image/paper.png", Bands({3}, {5}, [](int, int) { return RGB(9, 9, 9); })}});
  for (const SIZE size : {SIZE{23, 17}, SIZE{6, 6}, SIZE{101, 7}}) {
    SkinTestDlg dlg([](SkinTestDlg& d) { d.SetFrameImage(L"Image/frame.png", 2, 3, 4, 1); });
    ASSERT_TRUE(dlg.Open(10, 10, size.cx, size.cy));
    const int W = size.cx, H = size.cy;
    int wrong = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // Later pieces overdraw earlier ones where the window is smaller than the frame.
        const int column = x >= W - 3 ? 2 : x < 2 ? 0 : 1;
        const int row = y >= H - 1 ? 2 : y < 4 ? 0 : 1;
        if (!Near(dlg.Pixel(x, y), colour(column, row), 1) && ++wrong < 5)
          ADD_FAILURE() << W << "x" << H << " pixel " << x << "," << y << " is " << std::hex << dlg.Pixel(x, y);
      }
    EXPECT_EQ(wrong, 0) << W << "x" << H;
  }
}

TEST_F(NinePieceWindowTest, AMissingFrameLeavesTheTiledCentreAndAMissingCentreNothing) {
  std::unique_ptr<Gdiplus::Bitmap> paper(SkinPicture(kPaper));
  SkinTestDlg tiled([](SkinTestDlg& d) { d.SetFrameImage(L"Image/none.png", 5, 5, 70, 45); d.m_bFrameMode = FALSE; });
  ASSERT_TRUE(tiled.Open(0, 0, 90, 70));
  for (POINT p : {POINT{0, 0}, POINT{33, 40}, POINT{89, 69}})
    EXPECT_TRUE(Near(tiled.Pixel(p.x, p.y), OverBlack(paper.get(), p.x % 32, p.y % 32))) << p.x << "," << p.y;

  SkinTestDlg empty([](SkinTestDlg& d) { d.SetCenterImage(L"Image/none.png"); });
  ASSERT_TRUE(empty.Open(0, 0, 40, 30));
  EXPECT_EQ(empty.Pixel(20, 15), RGB(0, 0, 0));
}

TEST_F(NinePieceWindowTest, ThreeStripsStretchOrTileTheMiddle) {
  auto strips = Bands({4}, {2, 3, 1}, [](int, int row) { return RGB(row == 0 ? 250 : 10, row == 1 ? 250 : 10, row == 2 ? 250 : 10); });
  // The middle strip gets a second colour in its last row so that stretching and tiling differ.
  strips[4] = std::vector<COLORREF>(4, RGB(120, 120, 120));
  UseProgramFolderWith("three-strips", {{L"Image/strips.png", strips}});
  for (const BOOL tile : {FALSE, TRUE}) {
    SkinTestDlg dlg([tile](SkinTestDlg& d) {
      d.SetThreePartImage(L"Image/strips.png", 2, 1);
      d.m_bTileMiddle = tile;
    });
    ASSERT_TRUE(dlg.Open(0, 0, 10, 12));
    EXPECT_EQ(dlg.Pixel(5, 1), RGB(250, 10, 10));
    EXPECT_EQ(dlg.Pixel(5, 11), RGB(10, 10, 250));
    // Middle rows 2..10: tiled, rows 2, 3 of each 3-row period are green and the third grey.
    EXPECT_EQ(dlg.Pixel(5, 4) == RGB(120, 120, 120), bool(tile)) << "tile " << tile;
  }
}

TEST_F(NinePieceWindowTest, MagentaCornerPixelsAreCutFromTheShape) {
  auto frame = Bands({3, 3, 3}, {3, 3, 3}, [](int, int) { return RGB(30, 90, 150); });
  for (POINT p : {POINT{0, 0}, POINT{1, 0}, POINT{0, 1}, POINT{8, 8}}) frame[p.y][p.x] = RGB(255, 0, 255);
  UseProgramFolderWith("magenta", {{L"Image/frame.png", frame}});
  SkinTestDlg dlg([](SkinTestDlg& d) {
    d.SetFrameImage(L"Image/frame.png", 3, 3, 3, 3);
    d.m_bCornerRegion = TRUE;
  });
  ASSERT_TRUE(dlg.Open(300, 300, 40, 30));
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(dlg.m_hWnd, rgn), ERROR);
  for (POINT p : {POINT{0, 0}, POINT{1, 0}, POINT{0, 1}, POINT{39, 29}}) EXPECT_FALSE(PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
  for (POINT p : {POINT{2, 0}, POINT{1, 1}, POINT{38, 29}, POINT{39, 0}, POINT{20, 15}, POINT{0, 29}})
    EXPECT_TRUE(PtInRegion(rgn, p.x, p.y)) << p.x << "," << p.y;
  DeleteObject(rgn);
  platform::win::PaintPending();
  EXPECT_EQ(platform::win::ScreenPixel(POINT{300, 300}), RGB(0, 0, 0));
  EXPECT_EQ(platform::win::ScreenPixel(POINT{302, 300}), RGB(30, 90, 150));
}

TEST_F(NinePieceWindowTest, EscapeIsAlwaysSwallowedReturnWhileEatReturnIsSet) {
  SkinTestDlg dlg(nullptr);
  ASSERT_TRUE(dlg.Open(0, 0, 50, 50));
  MSG esc{};
  esc.hwnd = dlg.m_hWnd, esc.message = WM_KEYDOWN, esc.wParam = VK_ESCAPE;
  MSG ret = esc;
  ret.wParam = VK_RETURN;
  EXPECT_TRUE(dlg.PreTranslateMessage(&esc));
  EXPECT_TRUE(dlg.PreTranslateMessage(&ret));
  dlg.m_bEatReturn = FALSE;
  // Through real key input: Escape and Return leave the dialog open; Return ends it (OK) once
  // eat Return is cleared.
  CWinApp app(L"ui_tests");
  dlg.m_bEatReturn = TRUE;
  dlg.SetFocus();
  platform::win::InjectKeyPress(VK_ESCAPE);
  platform::win::InjectKeyPress(VK_RETURN);
  Pump();
  EXPECT_TRUE(dlg.IsWindowVisible());
  dlg.m_bEatReturn = FALSE;
  platform::win::InjectKeyPress(VK_RETURN);
  Pump();
  EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(NinePieceWindowTest, ResizingRebuildsTheSurfaceAndAZeroSizeKeepsTheOldOne) {
  SkinTestDlg dlg(nullptr);
  ASSERT_TRUE(dlg.Open(0, 0, 50, 40));
  CBitmap* before = dlg.GetMemoryDC()->GetCurrentBitmap();
  BITMAP info{};
  ::GetObjectW(*before, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 50);
  dlg.SetWindowPos(nullptr, 0, 0, 80, 60, SWP_NOZORDER | SWP_NOMOVE);
  ::GetObjectW(*dlg.GetMemoryDC()->GetCurrentBitmap(), sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 80);
  EXPECT_EQ(info.bmHeight, 60);
  dlg.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE);
  ::GetObjectW(*dlg.GetMemoryDC()->GetCurrentBitmap(), sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 80);
}

TEST_F(NinePieceWindowTest, APanelCopiesItsParentsSurfaceUnderIt) {
  auto red = Bands({4}, {4}, [](int, int) { return RGB(200, 20, 20); });
  UseProgramFolderWith("parent-copy", {{L"Image/red.png", red}});
  SkinTestDlg parent([](SkinTestDlg& d) { d.SetCenterImage(L"Image/red.png"); });
  ASSERT_TRUE(parent.Open(100, 100, 200, 150));
  SkinTestDlg panel([](SkinTestDlg&) {}, kTestChildDialogId, &parent);
  panel.m_bInheritParentBk = TRUE;
  panel.SetParentMemoryDC(parent.GetMemoryDC());
  ASSERT_TRUE(panel.Open(30, 40, 60, 50, &parent));
  parent.GetMemoryDC()->SetPixel(30 + 7, 40 + 9, RGB(1, 2, 3));
  panel.RedrawSkin();
  EXPECT_EQ(panel.Pixel(7, 9), RGB(1, 2, 3));
  EXPECT_EQ(panel.Pixel(8, 9), RGB(200, 20, 20));
}

}  // namespace
