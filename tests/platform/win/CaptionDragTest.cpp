// Dragging a window by its caption (or by a posted WM_NCLBUTTONDOWN / HTCAPTION): the move loop
// offers each proposed rectangle through WM_MOVING and uses the answer.
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// Runs the caption move loop with injected mouse input and checks the rectangles it proposes, the
// final window position and the messages logged on the way. A drag starts either from a press on a
// real caption or from a client press that the test's handler turns into a posted caption press.
// The loop then follows the pointer until the button is released or Escape cancels it, and timers
// continue to fire meanwhile.
class CaptionDragTest : public WinTest {};

TEST_F(CaptionDragTest, PostedCaptionPressFollowsTheMouseAndHonoursMoving) {
  HWND h = Make({100, 100, 300, 200});
  std::vector<RECT> proposed;
  On(h, [&](HWND w, UINT m, WPARAM, LPARAM l, bool* handled) -> LRESULT {
    // Posting lets this handler return before the move loop starts, whereas a send would run the
    // loop inside it.
    if (m == WM_LBUTTONDOWN) PostMessageW(w, WM_NCLBUTTONDOWN, HTCAPTION, l);
    if (m == WM_MOVING) {
      auto* r = reinterpret_cast<RECT*>(l);
      // Copied before the docking below changes it, so proposed keeps the loop's own offer.
      proposed.push_back(*r);
      if (r->top < 20) {  // dock to the top edge
        const LONG height = r->bottom - r->top;
        r->top = 0;
        r->bottom = height;
      }
    }
    return 0;
  });
  pw::InjectMouseMove(Pt(150, 150));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, Pt(150, 150));
  pw::InjectMouseMove(Pt(170, 140));
  pw::InjectMouseMove(Pt(180, 60));
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(180, 60));
  pw::InjectMouseMove(Pt(400, 400));  // after the release: the window stays
  Pump();
  ASSERT_EQ(proposed.size(), 2u);
  EXPECT_EQ(proposed[0].left, 120);
  EXPECT_EQ(proposed[0].top, 90);
  // The pointer went from y 150 to 60, so the top is 100 - 90 = 10. That is under 20, and the
  // handler docks it to 0 with the height of 100 kept.
  EXPECT_EQ(proposed[1].top, 10);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 130);
  EXPECT_EQ(r.top, 0);  // the adjusted rectangle, not the proposed one
  EXPECT_EQ(r.bottom, 100);
  EXPECT_EQ(Kinds(h, {WM_ENTERSIZEMOVE}).size(), 1u);
  EXPECT_EQ(Kinds(h, {WM_EXITSIZEMOVE}).size(), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CaptionDragTest, RealCaptionDragsAndEscapeRestores) {
  HWND h = Make({100, 100, 300, 200}, nullptr, WS_VISIBLE | WS_CAPTION);
  pw::InjectMouseMove(Pt(150, 105));  // in the caption
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, Pt(150, 105));
  pw::InjectMouseMove(Pt(160, 115));
  pw::InjectKeyPress(VK_ESCAPE);
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(160, 115));
  Pump();
  RECT r;
  GetWindowRect(h, &r);
  // The drag had moved the window by (10, 10) before Escape, so the old corner shows that the move
  // was undone.
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(Kinds(h, {WM_NCLBUTTONDOWN}).size(), 1u);
  EXPECT_TRUE(Kinds(h, {WM_LBUTTONDOWN}).empty());
}

TEST_F(CaptionDragTest, PressAlreadyReleasedDoesNotStartADrag) {
  HWND h = Make({100, 100, 300, 200});
  pw::InjectClick(Pt(150, 150));
  Pump();
  // The button is already up when this arrives, so there is no release left to end a drag.
  PostMessageW(h, WM_NCLBUTTONDOWN, HTCAPTION, 0);
  Pump();
  EXPECT_TRUE(Kinds(h, {WM_ENTERSIZEMOVE}).empty());
}

TEST_F(CaptionDragTest, TimersKeepRunningDuringTheDrag) {
  HWND h = Make({100, 100, 300, 200});
  On(h, [&](HWND w, UINT m, WPARAM, LPARAM l, bool*) -> LRESULT {
    if (m == WM_LBUTTONDOWN) PostMessageW(w, WM_NCLBUTTONDOWN, HTCAPTION, l);
    if (m == WM_ENTERSIZEMOVE) {
      SetTimer(w, 1, 10, nullptr);
      pw::InjectMouseMove(Pt(200, 200));
    }
    if (m == WM_MOVING) {
      pw::AdvanceTime(25);  // timers fire inside the drag loop
      // This release ends the loop from within, after a single move.
      pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(200, 200));
    }
    return 0;
  });
  pw::InjectMouseMove(Pt(150, 150));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, Pt(150, 150));
  Pump();
  // With a 10 ms period, 25 ms covers the ticks at 10 and 20.
  EXPECT_EQ(Kinds(h, {WM_TIMER}).size(), 2u);
  RECT r;
  GetWindowRect(h, &r);
  // The pointer moved from x 150 to 200, so the left edge goes from 100 to 150.
  EXPECT_EQ(r.left, 150);
}

}  // namespace
