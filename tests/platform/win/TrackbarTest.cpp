// The trackbar: positions and tics, mouse and keys reported as scroll messages, custom draw.
#include "platform/win/Screen.h"
#include "platform/win/StdControls.h"
#include "platform/win/Trackbar.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// The parent's side of the trackbar: it logs each scroll message with the position at that moment,
// and each custom draw stage, and it paints the thumb itself.
class Host : public CWnd {
 public:
  std::vector<std::pair<UINT, int>> scrolls;  // code, position
  std::vector<std::pair<DWORD, DWORD_PTR>> stages;

 protected:
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override {
    // Asks the control instead of using pos, which carries the position only for the thumb codes.
    // The slider has already moved when it reports, so the value is the new one.
    scrolls.emplace_back(code, static_cast<int>(::SendMessageW(bar->m_hWnd, TBM_GETPOS, 0, 0)));
  }
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
    // Only the common header is valid for every notification; the draw fields may be read after
    // this check.
    if (cd->hdr.code != static_cast<UINT>(NM_CUSTOMDRAW)) return FALSE;
    stages.emplace_back(cd->dwDrawStage, cd->dwItemSpec);
    // Item stages are sent only if the prepaint stage is answered with CDRF_NOTIFYITEMDRAW.
    // CDRF_SKIPDEFAULT for the thumb then keeps the control from painting over the red.
    if (cd->dwDrawStage == CDDS_PREPAINT) {
      *result = CDRF_NOTIFYITEMDRAW;
    } else if (cd->dwItemSpec == TBCD_THUMB) {
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(cd->hdc, &cd->rc, red);
      DeleteObject(red);
      *result = CDRF_SKIPDEFAULT;
    } else {
      *result = CDRF_DODEFAULT;
    }
    return TRUE;
  }
};

class TrackbarTest : public WinTest {};

TEST_F(TrackbarTest, RangeTicsKeysAndMouse) {
  Host host;
  host.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 220, 60, nullptr, nullptr);
  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_AUTOTICKS, CRect(0, 0, 216, 40), &host, 7));
  slider.SetRange(0, 10);
  slider.SetTicFreq(2);
  // Tics at 0, 2, 4, 6, 8 and 10; here the end falls on the step and is not counted twice.
  EXPECT_EQ(slider.GetNumTics(), 6u);
  slider.SetTicFreq(3);
  EXPECT_EQ(slider.GetNumTics(), 5u);  // 0, 3, 6, 9 and the end
  slider.SetPos(20);
  EXPECT_EQ(slider.GetPos(), 10);  // clamped
  slider.SetPos(5);
  RECT channel, thumb;
  slider.GetChannelRect(&channel);
  slider.GetThumbRect(&thumb);
  EXPECT_EQ((thumb.left + thumb.right) / 2, (channel.left + channel.right) / 2);
  // Injected keys go to the window with the focus.
  slider.SetFocus();
  pw::InjectKeyPress(VK_RIGHT);
  pw::InjectKeyPress(VK_END);
  Pump();
  EXPECT_EQ(slider.GetPos(), 10);
  // From 5, the right arrow steps to 6 and End jumps to 10; each key's release adds a TB_ENDTRACK.
  const std::vector<std::pair<UINT, int>> keys = {{TB_LINEDOWN, 6}, {TB_ENDTRACK, 6}, {TB_BOTTOM, 10}, {TB_ENDTRACK, 10}};
  EXPECT_EQ(host.scrolls, keys);
  // Drag the thumb to the channel's start.
  host.scrolls.clear();
  slider.GetThumbRect(&thumb);
  // The rectangles are in slider coordinates but the mouse is injected in screen coordinates. They
  // agree only because host and slider both sit at (0, 0).
  const POINT grab{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  pw::InjectMouseMove(grab);
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, grab);
  pw::InjectMouseMove(Pt(channel.left, grab.y));
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(channel.left, grab.y));
  Pump();
  EXPECT_EQ(slider.GetPos(), 0);
  // The number of tracking messages is left open, so only the first entry and the one before the
  // last are pinned.
  ASSERT_GE(host.scrolls.size(), 3u);
  EXPECT_EQ(host.scrolls.front().first, TB_THUMBTRACK);
  EXPECT_EQ(host.scrolls[host.scrolls.size() - 2], (std::pair<UINT, int>{TB_THUMBPOSITION, 0}));
}

TEST_F(TrackbarTest, CustomDrawStagesLetTheParentDrawTheThumb) {
  Host host;
  host.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 220, 60, nullptr, nullptr);
  CSliderCtrl slider;
  slider.Create(WS_VISIBLE, CRect(0, 0, 216, 40), &host, 8);
  slider.SetRange(0, 100);
  slider.SetPos(50);
  // Drops stages logged during set-up, so that only the one repaint forced below is compared.
  host.stages.clear();
  slider.Invalidate();
  pw::PaintPending();
  // The thumb comes last, on top of tics and channel.
  const std::vector<std::pair<DWORD, DWORD_PTR>> want = {
      {CDDS_PREPAINT, 0}, {CDDS_ITEMPREPAINT, TBCD_TICS}, {CDDS_ITEMPREPAINT, TBCD_CHANNEL}, {CDDS_ITEMPREPAINT, TBCD_THUMB}};
  EXPECT_EQ(host.stages, want);
  RECT thumb;
  slider.GetThumbRect(&thumb);
  // Red at the thumb's centre shows that the host's fill reached the screen and was not overdrawn.
  EXPECT_EQ(pw::ScreenPixel(Pt((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2)), RGB(255, 0, 0));
}

}  // namespace
