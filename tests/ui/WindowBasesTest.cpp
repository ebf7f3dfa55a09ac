// The dialog, panel, pop-up and half-transparent bases: their shapes, the dialog's title buttons
// and top-band drag, the panel's forwarding to its parent, pop-up placement near a point on one and
// two monitors, the cover's constant alpha and its buffer while hidden.
#include "UiFixture.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/Surface.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Monitors.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "ui/CBaseDialog.h"
#include "ui/CBaseParentWnd.h"
#include "ui/CHalfTransAttachDlg.h"
#include "ui/CPopWnd.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

template <typename Base>
class Opened : public Base {
 public:
  template <typename... Args>
  explicit Opened(Args... args) : Base(args...) {}
  bool Open(int x, int y, int cx, int cy, CWnd* parent = nullptr) {
    if (!this->Create(this->m_nIDHelp, parent)) return false;
    this->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_SHOWWINDOW);
    return true;
  }
};

bool InShape(HWND h, int x, int y) {
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  const bool has = GetWindowRgn(h, rgn) != ERROR;
  const bool in = has && PtInRegion(rgn, x, y);
  DeleteObject(rgn);
  return in;
}

RECT WindowRectOf(CWnd& w) {
  RECT r;
  w.GetWindowRect(&r);
  return r;
}

class WindowBasesTest : public UiTest {
 protected:
  // A window that shows red, for what lies over it to be seen against.
  HWND MakeRedWindow(const RECT& at) {
    HWND w = Make(at);
    On(w, [](HWND w, UINT m, WPARAM wp, LPARAM, bool* handled) -> LRESULT {
      if (m != WM_ERASEBKGND) return 0;
      RECT r;
      GetClientRect(w, &r);
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(reinterpret_cast<HDC>(wp), &r, red);
      DeleteObject(red);
      *handled = true;
      return 1;
    });
    return w;
  }
};

TEST_F(WindowBasesTest, TheDialogHasCutCornersTitleButtonsAtTheRightAndATitle) {
  Opened<CBaseDialog> dlg(kTestDialogId, nullptr);
  dlg.SetTitle(L"设置");
  ASSERT_TRUE(dlg.Open(300, 200, 320, 240));
  const HWND h = dlg.m_hWnd;
  for (POINT p : {POINT{0, 0}, POINT{1, 0}, POINT{0, 1}, POINT{319, 0}, POINT{0, 239}, POINT{319, 239}, POINT{316, 239}})
    EXPECT_FALSE(InShape(h, p.x, p.y)) << p.x << "," << p.y;
  for (POINT p : {POINT{4, 0}, POINT{0, 4}, POINT{160, 120}, POINT{315, 1}, POINT{160, 239}})
    EXPECT_TRUE(InShape(h, p.x, p.y)) << p.x << "," << p.y;
  // Close at the right less 5, minimise and help 2 pixels apart to its left, all 3 from the top.
  const RECT close = WindowRectOf(*dlg.CloseButton()), minimise = WindowRectOf(*dlg.MinimizeButton()),
             help = WindowRectOf(*dlg.HelpButton());
  EXPECT_EQ(close.right - close.left, 20);
  EXPECT_EQ(close.right, 300 + 320 - 5);
  EXPECT_EQ(close.top, 200 + 3);
  EXPECT_EQ(minimise.right, close.left - 2);
  EXPECT_EQ(help.right, minimise.left - 2);
  EXPECT_EQ(help.top, 203);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(h, Artifact("base-dialog.png")));
  EXPECT_EQ(dlg.GetSkinInfo()->nTop, 70);
  EXPECT_EQ(dlg.GetSkinInfo()->nBottom, 45);
}

// The shown tool tip window of the process, or null.
HWND ShownTip() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND h, LPARAM out) -> BOOL {
        wchar_t cls[64] = {};
        GetClassNameW(h, cls, 64);
        if (std::wstring(cls) != L"tooltips_class32" || !IsWindowVisible(h)) return TRUE;
        *reinterpret_cast<HWND*>(out) = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The room between a tip's text (its dark pixels) and its one-pixel frame on each side; -1 where
// the text touches or crosses the frame.
struct InkBox {
  int left = -1, right = -1, top = -1, bottom = -1;
};
InkBox InkInsideFrame(HWND tip) {
  auto picture = pw::ComposeWindow(tip);
  InkBox box;
  if (!picture) return box;
  const int w = picture->Width(), h = picture->Height();
  int minX = w, maxX = -1, minY = h, maxY = -1;
  picture->BeginAccess();
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) {
      const std::uint32_t p = picture->Row(y)[x];
      if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 300) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  picture->EndAccess();
  if (maxX < 0) return box;
  return InkBox{minX - 1, w - 2 - maxX, minY - 1, h - 2 - maxY};
}

TEST_F(WindowBasesTest, TheTitleButtonsTipsShowTheirWholeText) {
  Opened<CBaseDialog> dlg(kTestDialogId, nullptr);
  ASSERT_TRUE(dlg.Open(300, 200, 320, 240));
  pw::PaintPending();
  for (auto [button, tip] : {std::pair{dlg.CloseButton(), L"关闭"}, {dlg.MinimizeButton(), L"最小化"}, {dlg.HelpButton(), L"帮助"}}) {
    const RECT r = WindowRectOf(*button);
    pw::InjectMouseMove(POINT{r.left + 5, r.top + 5});
    pw::InjectMouseMove(POINT{r.left + 6, r.top + 6});
    Pump();
    pw::AdvanceTime(1000);
    Pump();
    pw::PaintPending();
    const HWND shown = ShownTip();
    ASSERT_TRUE(shown) << platform::WideToUtf8(tip);
    wchar_t text[32] = {};
    GetWindowTextW(shown, text, 32);
    EXPECT_STREQ(text, tip);
    const InkBox ink = InkInsideFrame(shown);
    // The text stands whole inside the frame, clear of it on every side.
    EXPECT_GE(ink.left, 4) << platform::WideToUtf8(tip) << ": " << ink.left;
    EXPECT_GE(ink.right, 4) << platform::WideToUtf8(tip) << ": " << ink.right;
    EXPECT_GE(ink.top, 2) << platform::WideToUtf8(tip) << ": " << ink.top;
    EXPECT_GE(ink.bottom, 2) << platform::WideToUtf8(tip) << ": " << ink.bottom;
    if (button == dlg.CloseButton()) {
      EXPECT_TRUE(pw::SaveWindowPng(shown, Artifact("title-button-tip.png")));
    }
    pw::InjectMouseMove(POINT{310, 260});
    Pump();
    pw::AdvanceTime(6000);
    Pump();
  }
}

TEST_F(WindowBasesTest, TheCloseButtonEndsTheDialogEscapeDoesNot) {
  CWinApp app(L"ui_tests");
  Opened<CBaseDialog> dlg(kTestDialogId, nullptr);
  ASSERT_TRUE(dlg.Open(300, 200, 320, 240));
  dlg.SetFocus();
  pw::InjectKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_TRUE(dlg.IsWindowVisible());
  RECT close = WindowRectOf(*dlg.CloseButton());
  pw::InjectClick(POINT{close.left + 10, close.top + 9});
  Pump();
  EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(WindowBasesTest, TheDialogIsDraggedByItsTopThirtyPixelsOnly) {
  Opened<CBaseDialog> dlg(kTestDialogId, nullptr);
  ASSERT_TRUE(dlg.Open(300, 200, 320, 240));
  for (const int y : {229, 260}) {  // client y 29, then 60
    const RECT before = WindowRectOf(dlg);
    pw::InjectMouseMove(POINT{400, y});
    pw::InjectMouseButton(pw::MouseButton::kLeft, true, POINT{400, y});
    pw::InjectMouseMove(POINT{450, y + 30});
    pw::InjectMouseButton(pw::MouseButton::kLeft, false, POINT{450, y + 30});
    Pump();
    const RECT after = WindowRectOf(dlg);
    EXPECT_EQ(after.left - before.left, y < 230 ? 50 : 0) << y;
    EXPECT_EQ(after.top - before.top, y < 230 ? 30 : 0) << y;
  }
}

TEST_F(WindowBasesTest, APanelForwardsPressesAndHitTestsToItsParent) {
  HWND parent = Make({100, 100, 500, 400});
  Opened<CBaseParentWnd> panel(kTestChildDialogId, CWnd::FromHandle(parent));
  ASSERT_TRUE(panel.Open(50, 60, 120, 80, CWnd::FromHandle(parent)));
  EXPECT_TRUE(panel.GetSkinInfo()->bInheritBackground);
  ClearLog();
  pw::InjectClick(POINT{100 + 50 + 7, 100 + 60 + 9});
  Pump();
  const auto presses = Messages(parent, {WM_LBUTTONDOWN});
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(wintest::PointOf(presses[0].lParam).x, 7);  // the panel's coordinates, unconverted
  EXPECT_EQ(wintest::PointOf(presses[0].lParam).y, 9);
  EXPECT_FALSE(Messages(parent, {WM_NCHITTEST}).empty());
}

TEST_F(WindowBasesTest, APopUpHasRoundCornersAndIsAToolWindow) {
  Opened<CPopWnd> pop(kTestDialogId, nullptr);
  ASSERT_TRUE(pop.Open(500, 300, 200, 150));
  pop.SetTitle(L"宜忌");
  EXPECT_TRUE(pop.GetExStyle() & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(InShape(pop.m_hWnd, 0, 0));
  EXPECT_FALSE(InShape(pop.m_hWnd, 199, 149));
  EXPECT_TRUE(InShape(pop.m_hWnd, 2, 2));
  EXPECT_TRUE(InShape(pop.m_hWnd, 100, 0));
  EXPECT_TRUE(InShape(pop.m_hWnd, 199, 75));
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(pop.m_hWnd, Artifact("pop-up.png")));
}

TEST_F(WindowBasesTest, APopUpOpensBesideThePointAndStaysInTheWorkAreaUnderTheCursor) {
  pw::SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}, {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false}});
  Opened<CPopWnd> pop(kTestDialogId, nullptr);
  ASSERT_TRUE(pop.Open(0, 0, 200, 150));
  const struct {
    POINT cursor, at;
    POINT expected;
  } cases[] = {
      {{500, 500}, {500, 500}, {500, 500}},          // room: at the point
      {{1850, 500}, {1850, 500}, {1850 - 210, 500}}, // right edge: to the left, by width and gap
      {{1850, 1000}, {1850, 1000}, {1640, 850}},     // bottom-right corner: left and above
      {{5, 1070}, {5, 1070}, {5, 890}},              // bottom-left corner: above, and off the panel
      {{5, 5}, {-30, -20}, {-30 + 210, -20 + 150}},  // a point left of and above the monitor
      {{3100, 1000}, {3100, 1000}, {2890, 850}},     // the second monitor's bottom-right corner
      {{1950, 100}, {1950, 100}, {1950, 100}},       // the second monitor, room
      {{5000, 100}, {3150, 100}, {2940, 100}},       // a cursor over no monitor: the nearest one
  };
  for (const auto& c : cases) {
    pw::InjectMouseMove(c.cursor);
    Pump();
    pop.PlaceNear(c.at, 10);
    const RECT r = WindowRectOf(pop);
    EXPECT_EQ(r.left, c.expected.x) << c.at.x << "," << c.at.y;
    EXPECT_EQ(r.top, c.expected.y) << c.at.x << "," << c.at.y;
    EXPECT_EQ(r.right - r.left, 200);
  }
  pw::SetMonitors({});
}

TEST_F(WindowBasesTest, TheCoverLetsTheWindowBelowShowThrough) {
  ui::RegisterCoverTemplates();
  MakeRedWindow({100, 100, 400, 400});
  Opened<CEnableWnd> cover;
  ASSERT_TRUE(cover.Open(150, 150, 200, 200));
  EXPECT_TRUE(cover.GetExStyle() & WS_EX_LAYERED);
  pw::PaintPending();
  const COLORREF seen = pw::ScreenPixel(POINT{250, 250});
  const COLORREF paper = cover.GetMemoryDC()->GetPixel(100, 100);
  // alpha 100 of 255: about 39 % paper over 61 % red.
  EXPECT_TRUE(Near(seen, RGB((GetRValue(paper) * 100 + 255 * 155) / 255, GetGValue(paper) * 100 / 255,
                             GetBValue(paper) * 100 / 255), 4))
      << std::hex << seen << " paper " << paper;
  EXPECT_EQ(pw::ScreenPixel(POINT{120, 120}), RGB(255, 0, 0));
}

// The cover spends nearly all its life hidden: it keeps no memory surface then, and shown again it
// looks as it did.
TEST_F(WindowBasesTest, TheHiddenCoverKeepsNoBufferAndLooksTheSameWhenShownAgain) {
  ui::RegisterCoverTemplates();
  // Owned by the window below, as the cover is by the calendar window: it stays above it.
  HWND below = MakeRedWindow({100, 100, 400, 400});
  Opened<CEnableWnd> cover;
  ASSERT_TRUE(cover.Open(150, 150, 200, 200, CWnd::FromHandle(below)));
  pw::PaintPending();
  const POINT inside{250, 250};
  const COLORREF shown = pw::ScreenPixel(inside);
  ASSERT_NE(shown, RGB(255, 0, 0));

  cover.ShowWindow(SW_HIDE);
  pw::PaintPending();
  EXPECT_EQ(cover.GetMemoryDC(), nullptr);
  EXPECT_EQ(pw::ScreenPixel(inside), RGB(255, 0, 0));

  // As the calendar window lays it: placed over the window, then shown without activation.
  cover.MoveWindow(150, 150, 200, 200, TRUE);
  cover.ShowWindow(SW_SHOWNOACTIVATE);
  pw::PaintPending();
  ASSERT_NE(cover.GetMemoryDC(), nullptr);
  EXPECT_EQ(pw::ScreenPixel(inside), shown);
}

}  // namespace
