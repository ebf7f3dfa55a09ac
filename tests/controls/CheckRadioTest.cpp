// Check boxes and radio buttons: one state change per click (mouse or keyboard) whatever is
// repainted meanwhile, the pictures of each state, SetCheck values, radio groups, sizes.
#include "ControlsFixture.h"
#include "controls/CSkinCheckButton.h"
#include "controls/CSkinRadioButton.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

const wchar_t* const kSel = L"Image/Normal/Controls/SkinCheckButton/skin_checkbutton_sel.png";
const wchar_t* const kUnsel = L"Image/Normal/Controls/SkinCheckButton/skin_checkbutton_unsel.png";
const wchar_t* const kCheckHover = L"Image/Normal/Controls/SkinCheckButton/skin_checkbutton_in.png";
const wchar_t* const kRadioDown = L"Image/Normal/Controls/skinradiobutton/skin_radiobutton_down.png";
const wchar_t* const kRadioUp = L"Image/Normal/Controls/skinradiobutton/skin_radiobutton_up.png";
const wchar_t* const kRadioGrey = L"Image/Normal/Controls/skinradiobutton/skin_radiobutton_grey.png";

// The 15 x 15 box of a 20-pixel-high control sits at (2, 20 / 2 - 15 / 2); its centre is probed.
constexpr int kBoxX = 2 + 7, kBoxY = 3 + 7;

class CheckRadioTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(check_.Create(L"记住密码", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 140, 40), &host_, 1301));
  }
  void ExpectBox(HWND wnd, const wchar_t* picture, const char* step) {
    EXPECT_TRUE(Near(PixelAt(wnd, kBoxX, kBoxY), PictureOver(picture, 7, 7, kHostBackground))) << step;
  }
  LRESULT State(HWND wnd) { return SendMessageW(wnd, BM_GETCHECK, 0, 0); }
  CEngComCheckButton check_;
};

TEST_F(CheckRadioTest, AClickShowsTheNewStateWhileHeldAndChangesItOnce) {
  ExpectBox(check_, kUnsel, "unchecked");
  HoverOver(check_, kBoxX, kBoxY);
  ExpectBox(check_, kCheckHover, "hovered");
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, ScreenPoint(check_, kBoxX, kBoxY));
  Pump();
  ExpectBox(check_, kSel, "held");
  // Repaints while the button is held (the pointer leaves and comes back) change nothing.
  for (int i = 0; i < 3; ++i) {
    pw::InjectMouseMove(ScreenPoint(host_, 400, 300));
    Pump();
    pw::PaintPending();
    pw::InjectMouseMove(ScreenPoint(check_, kBoxX, kBoxY));
    Pump();
    check_.Invalidate();
    pw::PaintPending();
  }
  EXPECT_EQ(State(check_), BST_UNCHECKED);
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(check_, kBoxX, kBoxY));
  Pump();
  ExpectBox(check_, kSel, "released");
  EXPECT_EQ(State(check_), BST_CHECKED);
  EXPECT_EQ(check_.GetCheck(), 1);
  // The keyboard clicks as the mouse does: Space unticks it again, once.
  check_.SetFocus();
  pw::InjectKeyPress(VK_SPACE);
  Pump();
  EXPECT_EQ(State(check_), BST_UNCHECKED);
  int clicks = 0;
  for (auto [id, code] : host_.commands) clicks += id == 1301 && code == BN_CLICKED;
  EXPECT_EQ(clicks, 2);
}

TEST_F(CheckRadioTest, SetCheckTicksForValuesAboveZeroOnly) {
  const struct {
    int value;
    LRESULT state;
  } cases[] = {{5, BST_CHECKED}, {1, BST_CHECKED}, {0, BST_UNCHECKED}, {-1, BST_UNCHECKED}};
  for (auto c : cases) {
    check_.SetCheck(c.value);
    EXPECT_EQ(State(check_), c.state) << c.value;
  }
  SendMessageW(check_, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(check_.GetCheck(), 1);
}

TEST_F(CheckRadioTest, DisabledCheckBoxShowsItsStatePictureAndDisabledRadioItsDisabledPicture) {
  CEngComRadioButton radio;
  ASSERT_TRUE(radio.Create(L"男", WS_CHILD | WS_VISIBLE | WS_GROUP, CRect(20, 60, 140, 80), &host_, 1302));
  check_.SetCheck(1);
  check_.EnableWindow(FALSE);
  radio.SendMessage(BM_SETCHECK, BST_CHECKED);
  radio.EnableWindow(FALSE);
  ExpectBox(check_, kSel, "disabled, checked");
  ExpectBox(radio, kRadioGrey, "disabled radio");
  check_.SetCheck(0);
  ExpectBox(check_, kUnsel, "disabled, unchecked");
}

TEST_F(CheckRadioTest, AClickedRadioUnchecksTheRestOfItsGroupOnly) {
  CEngComRadioButton radios[4];
  const wchar_t* names[] = {L"公历", L"农历", L"闰月", L"其他"};
  for (int i = 0; i < 4; ++i) {
    DWORD style = WS_CHILD | WS_VISIBLE | ((i == 0 || i == 3) ? WS_GROUP : 0);
    ASSERT_TRUE(radios[i].Create(names[i], style, CRect(20, 60 + 24 * i, 140, 80 + 24 * i), &host_,
                                 static_cast<UINT>(1310 + i)));
  }
  CWnd next;  // closes the second group
  ASSERT_TRUE(next.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE | WS_GROUP, 300, 10, 10, 10, host_, nullptr));
  radios[0].SendMessage(BM_SETCHECK, BST_CHECKED);
  radios[3].SendMessage(BM_SETCHECK, BST_CHECKED);
  pw::InjectClick(ScreenPoint(radios[1], kBoxX, kBoxY));
  Pump();
  const LRESULT want[] = {BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(State(radios[i]), want[i]) << i;
  ExpectBox(radios[1], kRadioDown, "checked radio");
  ExpectBox(radios[0], kRadioUp, "unchecked radio");
  // Space on a focused radio checks it as a click does.
  radios[2].SetFocus();
  pw::InjectKeyPress(VK_SPACE);
  Pump();
  EXPECT_EQ(State(radios[2]), BST_CHECKED);
  EXPECT_EQ(State(radios[1]), BST_UNCHECKED);
  EXPECT_TRUE(radios[2].SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON);
}

TEST_F(CheckRadioTest, TextPositionsAndAutomaticSize) {
  check_.SetTextPosition(2);
  check_.SetTextPosition(5);  // ignored
  check_.SetTextPosition(3, 2);
  check_.SetAutoSize();  // side by side: unchanged
  CRect r;
  check_.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 120);
  check_.SetFullScreen(true);
  check_.SetAutoSize();
  check_.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 15);
  EXPECT_EQ(r.Height(), 15);
}

}  // namespace
