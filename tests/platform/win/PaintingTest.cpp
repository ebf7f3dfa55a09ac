// The paint cycle and the composed image: order, update areas, clipping, shapes and opacity,
// judged by messages and by pixels of the composed screen.
#include <filesystem>

#include "platform/gdi/Blend.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Screen.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

class PaintingTest : public WinTest {
 protected:
  // The window paints its whole client area in one colour and erases nothing.
  void Solid(HWND h, COLORREF color) {
    // The colour is captured by value because the handler goes on running after Solid has
    // returned.
    On(h, [color](HWND w, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
      if (m == WM_ERASEBKGND) {
        *handled = true;
        // A nonzero answer says the background is dealt with, so the pixels tested come from
        // WM_PAINT alone.
        return 1;
      }
      if (m != WM_PAINT) return 0;
      *handled = true;
      PAINTSTRUCT ps;
      // BeginPaint also validates the update area; a WM_PAINT handler that skipped it would leave
      // the window due for painting again.
      HDC dc = BeginPaint(w, &ps);
      RECT r;
      GetClientRect(w, &r);
      HBRUSH b = CreateSolidBrush(color);
      FillRect(dc, &r, b);
      DeleteObject(b);
      EndPaint(w, &ps);
      return 0;
    });
  }
  static std::filesystem::path Artifact(const char* name) {
    return std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "platform" / "win" / name;
  }
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

TEST_F(PaintingTest, ParentsPaintBeforeChildrenAndLowerSiblingsFirst) {
  // Created hidden, so that both children are in place before anything is painted and a single
  // pass covers all three windows.
  HWND top = Make({0, 0, 100, 100}, nullptr, 0);
  HWND a = Make({0, 0, 50, 50}, top, WS_VISIBLE, 1);
  HWND b = Make({25, 25, 75, 75}, top, WS_VISIBLE, 2);
  ShowWindow(top, SW_SHOW);
  ClearLog();
  pw::PaintPending();
  std::vector<std::pair<HWND, UINT>> seq;
  for (auto& l : Messages(nullptr, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT})) seq.emplace_back(l.hwnd, l.msg);
  // WM_NCPAINT and WM_ERASEBKGND follow each WM_PAINT because they are sent from within
  // BeginPaint, while that WM_PAINT is still being handled.
  const std::vector<std::pair<HWND, UINT>> want = {
      {top, WM_PAINT}, {top, WM_NCPAINT}, {top, WM_ERASEBKGND}, {b, WM_PAINT}, {b, WM_NCPAINT},
      {b, WM_ERASEBKGND}, {a, WM_PAINT},   {a, WM_NCPAINT},   {a, WM_ERASEBKGND},
  };
  EXPECT_EQ(seq, want);  // b is created after a, so it lies below a and paints first
  ClearLog();
  pw::PaintPending();
  EXPECT_TRUE(Messages(nullptr, {WM_PAINT}).empty());  // everything is valid now
}

TEST_F(PaintingTest, UpdateAreasGrowWithInvalidationAndBeginPaintValidates) {
  HWND top = Make({0, 0, 100, 100});
  pw::PaintPending();
  RECT r1{10, 10, 20, 20}, r2{50, 60, 70, 80};
  InvalidateRect(top, &r1, FALSE);
  // Asks for erasing where the first call did not. The request holds for the whole pending update,
  // so one WM_ERASEBKGND is expected at the next BeginPaint.
  InvalidateRect(top, &r2, TRUE);
  RECT box;
  // GetUpdateRect gives the bounding box of both areas, (10,10)-(70,80), although the update
  // region itself keeps the gap between them, as PtVisible shows below.
  ASSERT_TRUE(GetUpdateRect(top, &box, FALSE));
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 80);
  RECT got{};
  bool erased = false;
  On(top, [&](HWND w, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    if (m == WM_ERASEBKGND) erased = true;
    if (m != WM_PAINT) return 0;
    *handled = true;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    got = ps.rcPaint;
    RECT clip;
    GetClipBox(dc, &clip);
    EXPECT_EQ(clip.left, 10);
    EXPECT_EQ(clip.bottom, 80);
    EXPECT_FALSE(PtVisible(dc, 30, 30));  // between the two rectangles
    EXPECT_TRUE(PtVisible(dc, 55, 65));
    EndPaint(w, &ps);
    return 0;
  });
  // Sends WM_PAINT straight to the window, so the handler and its checks have run by the time this
  // returns.
  UpdateWindow(top);
  EXPECT_EQ(got.top, 10);
  EXPECT_EQ(got.right, 70);
  EXPECT_TRUE(erased);
  EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE));
  InvalidateRect(top, nullptr, FALSE);
  ValidateRect(top, nullptr);
  EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE));
}

TEST_F(PaintingTest, ChildrenPaintOverTheirParentAndClipChildrenProtectsThem) {
  // Both styles have to end in the same picture; only the number of child paints tells them apart.
  for (DWORD clip : {DWORD(0), WS_CLIPCHILDREN}) {
    HWND top = Make({0, 0, 100, 100}, nullptr, WS_VISIBLE | clip);
    HWND child = Make({20, 20, 60, 60}, top, WS_VISIBLE, 1);
    Solid(top, kRed);
    Solid(child, kBlue);
    pw::PaintPending();
    EXPECT_EQ(pw::ScreenPixel(Pt(10, 10)), kRed);
    EXPECT_EQ(pw::ScreenPixel(Pt(30, 30)), kBlue);
    // Repainting the parent alone: a clipping parent leaves the child alone, another one
    // invalidates the child so it paints again over the parent.
    ClearLog();
    InvalidateRect(top, nullptr, TRUE);
    pw::PaintPending();
    EXPECT_EQ(pw::ScreenPixel(Pt(30, 30)), kBlue);
    EXPECT_EQ(Kinds(child, {WM_PAINT}).size(), clip ? 0u : 1u);
    // Takes the child along, so the second round starts without windows from the first lying on
    // the same pixels.
    DestroyWindow(top);
  }
}

TEST_F(PaintingTest, ClipSiblingsKeepsALowerSiblingFromPaintingOverAnUpperOne) {
  HWND top = Make({0, 0, 100, 100});
  HWND upper = Make({0, 0, 60, 60}, top, WS_VISIBLE | WS_CLIPSIBLINGS, 1);
  HWND lower = Make({30, 30, 90, 90}, top, WS_VISIBLE | WS_CLIPSIBLINGS, 2);
  Solid(top, kWhite);
  Solid(upper, kGreen);
  Solid(lower, kBlue);
  pw::PaintPending();
  InvalidateRect(lower, nullptr, TRUE);
  // The siblings overlap from 30 to 60 on both axes. (45,45) lies in the overlap and has to stay
  // green though only the lower window paints; (70,70) belongs to the lower one alone and (95,5)
  // to the parent.
  UpdateWindow(lower);  // only the lower one paints
  EXPECT_EQ(pw::ScreenPixel(Pt(45, 45)), kGreen);
  EXPECT_EQ(pw::ScreenPixel(Pt(70, 70)), kBlue);
  EXPECT_EQ(pw::ScreenPixel(Pt(95, 5)), kWhite);
  // The unique_ptr is only a way to pass the address of a temporary RECT; it lives until the whole
  // expression has been evaluated.
  EXPECT_TRUE(pw::SaveScreenPng(Artifact("clip-siblings.png"), std::make_unique<RECT>(RECT{0, 0, 100, 100}).get()));
}

TEST_F(PaintingTest, MovingAChildRepaintsWhatItUncovered) {
  HWND top = Make({0, 0, 100, 100});
  HWND child = Make({0, 0, 20, 20}, top, WS_VISIBLE, 1);
  Solid(top, kWhite);
  Solid(child, kBlue);
  pw::PaintPending();
  EXPECT_EQ(pw::ScreenPixel(Pt(5, 5)), kBlue);
  // The child leaves (0,0)-(20,20) for (50,50)-(70,70). The test invalidates nothing itself, so
  // the move has to make the parent due where the child was.
  MoveWindow(child, 50, 50, 20, 20, TRUE);
  pw::PaintPending();
  EXPECT_EQ(pw::ScreenPixel(Pt(5, 5)), kWhite);
  EXPECT_EQ(pw::ScreenPixel(Pt(55, 55)), kBlue);
  ShowWindow(child, SW_HIDE);
  pw::PaintPending();
  EXPECT_EQ(pw::ScreenPixel(Pt(55, 55)), kWhite);
}

TEST_F(PaintingTest, WindowShapesCutTheComposedImageAndHitTests) {
  HWND below = Make({0, 0, 100, 100});
  Solid(below, kWhite);
  HWND shaped = Make({0, 0, 100, 100});
  Solid(shaped, kRed);
  // A cut-corner polygon like the dialogs' frames.
  const POINT pts[] = {{4, 0}, {96, 0}, {100, 4}, {100, 96}, {96, 100}, {4, 100}, {0, 96}, {0, 4}};
  // From here on the window owns the region, so the test neither deletes nor reuses it; the same
  // goes for the round one in the next test.
  SetWindowRgn(shaped, CreatePolygonRgn(pts, 8, ALTERNATE), TRUE);
  pw::PaintPending();
  EXPECT_EQ(pw::ScreenPixel(Pt(0, 0)), kWhite);  // cut away: the window below shows
  EXPECT_EQ(pw::ScreenPixel(Pt(50, 50)), kRed);
  // The bottom right cut runs along x + y = 196, and 99 + 99 = 198 lies beyond it.
  EXPECT_EQ(pw::ScreenPixel(Pt(99, 99)), kWhite);
  EXPECT_EQ(WindowFromPoint(Pt(0, 0)), below);
  EXPECT_EQ(WindowFromPoint(Pt(50, 50)), shaped);
  // GetWindowRgn copies into a region that already exists, hence the empty one made first. The
  // copy is the test's own and is deleted below.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(shaped, copy), ERROR);
  EXPECT_TRUE(PtInRegion(copy, 50, 1));
  EXPECT_FALSE(PtInRegion(copy, 0, 0));
  DeleteObject(copy);
  auto image = pw::ComposeWindow(shaped);
  ASSERT_TRUE(image);
  // Image pixels are 0xAARRGGBB, so the top byte is the alpha. A COLORREF holds red in its lowest
  // byte instead, which is why red is spelled out as 0xFFFF0000 below and not compared with kRed.
  EXPECT_EQ(image->Pixel(0, 0) >> 24, 0u);  // transparent outside the shape
  EXPECT_EQ(image->Pixel(50, 50), 0xFFFF0000u);
  EXPECT_TRUE(pw::SaveWindowPng(shaped, Artifact("shaped-window.png")));
  // A null region takes the shape away, and the corner belongs to the red window again.
  SetWindowRgn(shaped, nullptr, TRUE);
  pw::PaintPending();
  EXPECT_EQ(pw::ScreenPixel(Pt(0, 0)), kRed);
}

TEST_F(PaintingTest, ChildShapesClipTheirPainting) {
  HWND top = Make({0, 0, 100, 100});
  HWND round = Make({10, 10, 50, 50}, top, WS_VISIBLE, 1);
  Solid(top, kWhite);
  Solid(round, kBlue);
  // The region is in the child's own coordinates. Corner ellipses of 20 x 20 give arcs of radius
  // 10, so the child's origin, screen point (10,10), falls outside the shape.
  SetWindowRgn(round, CreateRoundRectRgn(0, 0, 41, 41, 20, 20), TRUE);
  pw::PaintPending();
  EXPECT_EQ(pw::ScreenPixel(Pt(10, 10)), kWhite);  // the rounded corner
  EXPECT_EQ(pw::ScreenPixel(Pt(30, 30)), kBlue);
}

TEST_F(PaintingTest, LayeredWindowsBlendWithConstantAlpha) {
  HWND below = Make({0, 0, 100, 100});
  Solid(below, kWhite);
  HWND cover = Make({0, 0, 50, 100}, nullptr, WS_VISIBLE, 0, kLogClass, WS_EX_LAYERED);
  Solid(cover, kBlack);
  pw::PaintPending();
  // Layered but without attributes yet: opaque.
  EXPECT_EQ(pw::ScreenPixel(Pt(10, 10)), kBlack);
  ASSERT_TRUE(SetLayeredWindowAttributes(cover, 0, 100, LWA_ALPHA));
  // Black at alpha 100 over white leaves 255 - 100 = 155 parts of white: (255 * 155 + 127) / 255 =
  // 155, the 127 rounding to the nearest value.
  const BYTE v = static_cast<BYTE>((255 * 155 + 127) / 255);
  EXPECT_EQ(pw::ScreenPixel(Pt(10, 10)), RGB(v, v, v));
  EXPECT_EQ(pw::ScreenPixel(Pt(60, 10)), kWhite);
  // UpdateLayeredWindow takes pixels from a memory DC and the alpha from the blend.
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 50, 100);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT all{0, 0, 50, 100};
  HBRUSH red = CreateSolidBrush(kRed);
  FillRect(mem, &all, red);
  POINT pos{0, 0}, src{0, 0};
  SIZE size{50, 100};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The pixel turns pure red, so the blend's constant alpha of 255 applies now and not the 100 set
  // before.
  ASSERT_TRUE(UpdateLayeredWindow(cover, screen, &pos, &size, mem, &src, 0, &blend, ULW_ALPHA));
  EXPECT_EQ(pw::ScreenPixel(Pt(10, 10)), kRed);
  // A bitmap cannot be deleted properly while it is selected into a DC, so the old one goes back
  // first.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteObject(red);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  EXPECT_FALSE(SetLayeredWindowAttributes(below, 0, 10, LWA_ALPHA));  // not a layered window
}

TEST_F(PaintingTest, TopmostAndZOrderDecideWhatTheScreenShows) {
  HWND a = Make({0, 0, 50, 50});
  Solid(a, kRed);
  // Unlike the children in the tests above, a new top-level window goes above the earlier ones, so
  // b covers a where they overlap.
  HWND b = Make({25, 25, 75, 75});
  Solid(b, kBlue);
  pw::PaintPending();
  EXPECT_EQ(pw::ScreenPixel(Pt(30, 30)), kBlue);
  // No painting is requested after this: the screen is composed from what each window has already
  // drawn, so a new order shows at once. The same holds for minimizing below.
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(pw::ScreenPixel(Pt(30, 30)), kRed);
  ShowWindow(a, SW_MINIMIZE);
  EXPECT_EQ(pw::ScreenPixel(Pt(30, 30)), kBlue);
}

TEST_F(PaintingTest, SetRedrawOffStopsPaintingUntilTurnedOn) {
  HWND top = Make({0, 0, 100, 100});
  Solid(top, kRed);
  pw::PaintPending();
  SendMessageW(top, WM_SETREDRAW, FALSE, 0);
  ClearLog();
  InvalidateRect(top, nullptr, TRUE);
  pw::PaintPending();
  EXPECT_TRUE(Kinds(top, {WM_PAINT}).empty());
  // There is no second InvalidateRect: turning redraw on must be enough for the window to be
  // painted once.
  SendMessageW(top, WM_SETREDRAW, TRUE, 0);
  pw::PaintPending();
  EXPECT_EQ(Kinds(top, {WM_PAINT}).size(), 1u);
}

TEST_F(PaintingTest, RedrawWindowUpdateNowPaintsAtOnceIncludingChildren) {
  HWND top = Make({0, 0, 100, 100}, nullptr, WS_VISIBLE | WS_CLIPCHILDREN);
  HWND child = Make({0, 0, 10, 10}, top, WS_VISIBLE, 1);
  pw::PaintPending();
  ClearLog();
  // The parent clips its children, so invalidating it alone would leave the child valid;
  // RDW_ALLCHILDREN brings the child in. RDW_UPDATENOW replaces the PaintPending call, as the
  // counts are checked right away.
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_EQ(Kinds(top, {WM_PAINT}).size(), 1u);
  EXPECT_EQ(Kinds(child, {WM_PAINT}).size(), 1u);
  EXPECT_EQ(Kinds(top, {WM_ERASEBKGND}).size(), 1u);
}

TEST_F(PaintingTest, DefaultErasingUsesTheClassBrushAndTheDialogFace) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  // A class may name a system colour in place of a brush, as its index plus one; the added one
  // keeps index 0 apart from a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = L"WhiteBack";
  RegisterClassW(&wc);
  HWND h = CreateWindowExW(0, L"WhiteBack", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                           nullptr);
  // "#32770" is the system's dialog class. It is created here without a template or dialog
  // procedure, so the face colour must come from the class's own default erasing.
  HWND dlg = CreateWindowExW(0, L"#32770", L"", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50, nullptr, nullptr, nullptr,
                             nullptr);
  pw::PaintPending();
  EXPECT_EQ(pw::ScreenPixel(Pt(10, 10)), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(pw::ScreenPixel(Pt(70, 10)), GetSysColor(COLOR_BTNFACE));
  DestroyWindow(h);
  DestroyWindow(dlg);
}

}  // namespace
