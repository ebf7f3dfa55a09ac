// Picture buttons: the state pictures chosen by hover, press, release and disable, the click and
// keyboard activation, the focus cue, text positions and automatic sizes.
#include "ControlsFixture.h"
#include "controls/CSkinButton.h"
#include "platform/win/Input.h"
#include "platform/win/WindowDc.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int kButtonId = 1201;
const wchar_t* const kUp = L"Image/Normal/Controls/SkinButton/skin_button_up.png";
const wchar_t* const kIn = L"Image/Normal/Controls/SkinButton/skin_button_in.png";
const wchar_t* const kDown = L"Image/Normal/Controls/SkinButton/skin_button_down.png";
const wchar_t* const kGrey = L"Image/Normal/Controls/SkinButton/skin_button_grey.png";

class PictureButtonTest : public ControlsTest {
 protected:
  // The base SetUp runs first because the button is created as a child of host_. The rectangle
  // (20, 20)-(92, 44) makes the button 72 x 24, so its centre is the client point (36, 12) that
  // ExpectPicture probes.
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(button_.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 92, 44), &host_, kButtonId));
  }
  // The button's centre shows the picture expected.
  void ExpectPicture(const wchar_t* picture, const char* step) {
    // The expected colour is the picture's pixel laid over the host's background, so a partly
    // transparent pixel can be compared too. The same coordinates serve button and picture, which
    // relies on the picture being drawn unscaled from the button's corner.
    EXPECT_TRUE(Near(PixelAt(button_, 36, 12), PictureOver(picture, 36, 12, kHostBackground))) << step;
  }
  CEngComButton button_;
};

TEST_F(PictureButtonTest, StatePicturesDiffer) {
  // The probes below tell the states apart only when the pictures differ where they look.
  const COLORREF up = PictureOver(kUp, 36, 12, 0), in = PictureOver(kIn, 36, 12, 0),
                 down = PictureOver(kDown, 36, 12, 0), grey = PictureOver(kGrey, 36, 12, 0);
  // All four colours are taken over the same black, so only the pictures themselves can make them
  // differ.
  EXPECT_FALSE(Near(up, in, 6));
  EXPECT_FALSE(Near(in, down, 6));
  EXPECT_FALSE(Near(up, grey, 6));
}

TEST_F(PictureButtonTest, HoverPressReleaseAndLeaveShowTheirPicturesAndClickOnce) {
  ExpectPicture(kUp, "normal");
  HoverOver(button_, 36, 12);
  ExpectPicture(kIn, "hover");
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, ScreenPoint(button_, 36, 12));
  Pump();
  ExpectPicture(kDown, "pressed");
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(button_, 36, 12));
  Pump();
  ExpectPicture(kIn, "released, still hovered");
  // The point lies in the host well outside the button, which ends at (92, 44), so this move ends
  // the hover.
  pw::InjectMouseMove(ScreenPoint(host_, 300, 300));
  Pump();
  ExpectPicture(kUp, "left");
  int clicks = 0;
  // Each matching entry adds one. The button also reports focus changes under the same id, so
  // without the code comparison those would count as clicks.
  for (auto [id, code] : host_.commands) clicks += id == kButtonId && code == BN_CLICKED;
  EXPECT_EQ(clicks, 1);
}

TEST_F(PictureButtonTest, ADisabledButtonShowsOnlyItsDisabledPictureAndDoesNotClick) {
  // The picture has to change on disabling alone, before the mouse arrives, and then stay through
  // hover and press.
  button_.EnableWindow(FALSE);
  ExpectPicture(kGrey, "disabled");
  HoverOver(button_, 36, 12);
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, ScreenPoint(button_, 36, 12));
  Pump();
  ExpectPicture(kGrey, "disabled, hovered and pressed");
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(button_, 36, 12));
  Pump();
  // Stricter than counting clicks: a focus notification from the disabled button would fail this
  // as well.
  EXPECT_TRUE(host_.commands.empty());
}

TEST_F(PictureButtonTest, SpaceClicksTheFocusedButton) {
  // The injected key goes to the window that has the focus, so this comes first. It also causes
  // the BN_SETFOCUS entry counted at the end.
  button_.SetFocus();
  pw::InjectKeyPress(VK_SPACE);
  Pump();
  const auto clicked = std::make_pair(kButtonId, static_cast<int>(BN_CLICKED));
  EXPECT_EQ(std::count(host_.commands.begin(), host_.commands.end(), clicked), 1);
  // The button tells its parent of focus changes too (BS_NOTIFY).
  const auto focused = std::make_pair(kButtonId, static_cast<int>(BN_SETFOCUS));
  EXPECT_EQ(std::count(host_.commands.begin(), host_.commands.end(), focused), 1);
}

TEST_F(PictureButtonTest, AHoveredButtonWithoutHoverPictureShowsNoPicture) {
  CSkinButton bare;
  ASSERT_TRUE(bare.Create(L"", WS_CHILD | WS_VISIBLE, CRect(120, 20, 192, 44), &host_, 1202));
  HoverOver(bare, 36, 12);
  EXPECT_TRUE(Near(PixelAt(bare, 36, 12), kHostBackground));
}

TEST_F(PictureButtonTest, FocusFromThePreviousTabStopShowsTheHoverLookAndFromElsewhereDoesNot) {
  CEngComButton before, after;
  // Created so that the tab order is: before, button_, after.
  ASSERT_TRUE(before.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 60, 92, 84), &host_, 1203));
  // Tab order follows the z-order of siblings, so raising this button puts it ahead of button_,
  // which was created earlier.
  before.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_TRUE(after.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 100, 92, 124), &host_, 1204));
  // TRUE asks for the previous tab stop. If the order were wrong, the focus checks below would
  // exercise the wrong case.
  ASSERT_EQ(host_.GetNextDlgTabItem(&button_, TRUE), &before);
  before.SetFocus();
  button_.SetFocus();
  ExpectPicture(kIn, "focus from the previous tab stop");
  // Moving on to the next stop prepares the second case, where the focus comes back from behind
  // button_ and the normal picture stays.
  after.SetFocus();
  ExpectPicture(kUp, "focus gone");
  button_.SetFocus();
  ExpectPicture(kUp, "focus from the next control");
}

TEST_F(PictureButtonTest, TextPositionsAndAutomaticSizes) {
  CSkinButton bare;
  ASSERT_TRUE(bare.Create(L"确定", WS_CHILD | WS_VISIBLE, CRect(120, 20, 200, 44), &host_, 1205));
  bare.SetAutoSize(1);  // no normal picture: nothing changes
  CRect r;
  bare.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 80);
  // Shrunk first, because the button already measures 72 x 24 from SetUp and the size checks would
  // pass even if SetAutoSize(1) did nothing.
  button_.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
  button_.SetAutoSize(1);
  button_.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 72);
  EXPECT_EQ(r.Height(), 24);
  button_.SetAutoSize(0);  // an empty caption changes nothing
  button_.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 72);
  // Mode 0 sizes to the caption, so this button changes although mode 1 left it at 80 wide.
  bare.SetAutoSize(0);
  bare.GetWindowRect(&r);
  CClientDC dc(&bare);
  // The expected width is the caption's extent plus 6 pixels. No font is selected into dc here, so
  // the extent is measured in the font the DC starts with.
  EXPECT_EQ(r.Width(), dc.GetTextExtent(CStringW(L"确定")).cx + 6);
}

TEST_F(PictureButtonTest, AnotherStyleWordLoadsFromItsFolderAndTheSameWordAgainGivesTheSamePictures) {
  button_.SetStyle(L"Winter", 0xFFFFFFFF);  // no such skin folder: empty pictures
  EXPECT_TRUE(Near(PixelAt(button_, 36, 12), kHostBackground));
  button_.SetStyle(L"Normal", 0xFFFFFFFF);
  // The repeated call must leave the pictures loaded; the check after it would see the bare
  // background otherwise.
  button_.SetStyle(L"Normal", 0xFFFFFFFF);
  ExpectPicture(kUp, "back to the normal style");
}

}  // namespace
