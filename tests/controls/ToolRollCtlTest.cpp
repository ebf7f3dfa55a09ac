// The tool strip in a demo dialog, as a plug-in places it: its items' places, selection and push
// items, the tip over the item under the pointer, and the drop-down menu whose chosen entry
// becomes the selected text.
#include <vector>

#include "ControlsFixture.h"
#include "controls/CToolRollCtl.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/win/CDialog.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WindowDc.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_TOOL_DEMO = 9970;
constexpr UINT IDC_TOOL = 9971;
constexpr pw::DialogTemplate kToolDemo{IDD_TOOL_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 200, 60,
                                       L"工具条演示", L"宋体", 9, nullptr, 0};
// The strip covers x 10 to 250 and y 40 to 75 of the dialog, so it is 35 high. The arrow's
// expected place is counted back from this width.
constexpr int kWidth = 240;
const wchar_t* const kSelectable = L"勾选框-4";
const wchar_t* const kOther = L"勾选框-1";
const wchar_t* const kPush = L"左边滚动-1";

// Hosts one strip with three items and a three-line menu, and notes the strip's text each time it
// reports a change, so tests can check both the last text and the number of reports.
class ToolDemoDialog : public CDialog {
 public:
  ToolDemoDialog() : CDialog(IDD_TOOL_DEMO) {}
  CToolRollCtl strip;
  std::vector<CStringW> texts;  // the selected text at every UM_ROLL_TEXT_CHANGED
  CDC background;               // what lies under the transparent strip
  CBitmap backgroundBitmap;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CWindowDC screen(nullptr);
    background.CreateCompatibleDC(&screen);
    backgroundBitmap.CreateCompatibleBitmap(&screen, 400, 120);
    background.SelectObject(&backgroundBitmap);
    // The title test blends the picture over this same colour to get its expected pixels, so the
    // two values must change together.
    background.FillSolidRect(0, 0, 400, 120, RGB(60, 30, 24));
    // The strip is given a pointer to the dialog's own DC, which therefore has to stay valid while
    // the strip paints from it.
    strip.m_pParentDC = &background;
    strip.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 40, 10 + kWidth, 75), this, IDC_TOOL);
    strip.AddItem(kSelectable, 0);
    strip.AddItem(kOther, 0);
    strip.AddItem(kPush, 1);
    strip.AddMenuItem(L"周公解梦");
    // An empty text adds a separator: it takes a menu position but no command id and no entry
    // number.
    strip.AddMenuItem(L"");
    strip.AddMenuItem(L"老黄历");
    return TRUE;
  }
  // Asks the strip for its text while the message is being handled, so each record holds the text
  // as it stood at that report. The message then goes on to the base class.
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == UM_ROLL_TEXT_CHANGED) {
      CStringW text;
      strip.GetSelectCString(text);
      texts.push_back(text);
    }
    return CDialog::WindowProc(msg, wParam, lParam);
  }
};

class ToolRollCtlTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterDialogTemplate(&kToolDemo);
    // Creation runs OnInitDialog, so the strip already has its items and menu when a test body
    // starts.
    ASSERT_TRUE(demo_.Create(IDD_TOOL_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 100, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pw::PaintPending();
  }
  void TearDown() override {
    demo_.DestroyWindow();
    ControlsTest::TearDown();
  }
  // Gives the centre of an item in screen coordinates. Item 0 at (50, 10, 70, 25) gives client
  // point (60, 17).
  POINT ItemPoint(int i) {
    const RECT& r = demo_.strip.Items()[static_cast<std::size_t>(i)].rect;
    return ScreenPoint(demo_.strip, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void ClickItem(int i) {
    // Moves the clock on by a second so that two clicks in a row are not taken for a double click.
    pw::AdvanceTime(1000);
    pw::InjectClick(ItemPoint(i));
    Pump();
  }
  // Opens the menu with the arrow and chooses with the keys.
  void ChooseEntry(std::initializer_list<UINT> keys) {
    const CRect arrow = demo_.strip.ArrowRect();
    pw::AdvanceTime(1000);
    pw::InjectClick(ScreenPoint(demo_.strip, arrow.left + 3, arrow.top + 3));
    // The keys are injected before Pump, so they are already waiting when the click opens the
    // menu.
    for (UINT k : keys) pw::InjectKeyPress(k);
    Pump();
  }
  bool EntryEnabled(UINT id) { return !(demo_.strip.Menu()->GetMenuState(id, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)); }
  ToolDemoDialog demo_;
};

TEST_F(ToolRollCtlTest, ItemsSitInTheBandAndTheArrowAtItsRightEnd) {
  const auto& items = demo_.strip.Items();
  ASSERT_EQ(items.size(), 3u);
  // The band starts where the 40-pixel title picture ends.
  for (int i = 0; i < 3; ++i) {
    const RECT& r = items[static_cast<std::size_t>(i)].rect;
    // Items are 20 wide in steps of 30, each set in by 10: item 1 runs from 40 + 30 + 10 = 80 to
    // 100.
    EXPECT_EQ(CRect(r), CRect(40 + 30 * i + 10, 10, 40 + 30 * i + 30, 25)) << i;
  }
  EXPECT_EQ(demo_.strip.ArrowRect(), CRect(kWidth - 30, 14, kWidth - 18, 24));
  // The separator took no command id: the two entries are 3101 and 3102.
  EXPECT_EQ(demo_.strip.Menu()->GetMenuItemCount(), 3);
  EXPECT_EQ(demo_.strip.Menu()->GetMenuItemID(0), 3101u);
  EXPECT_EQ(demo_.strip.Menu()->GetMenuItemID(2), 3102u);
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("tool-strip.png")));
}

// The title picture "热门" shows whole: no part of the band is drawn over it.
TEST_F(ToolRollCtlTest, TheTitlePictureShowsWholeLeftOfTheBand) {
  constexpr const wchar_t* kTitle = L"Image/Normal/MainFrm/热门.png";
  constexpr int kTitleTop = 3, kTitleWidth = 40, kTitleHeight = 24;
  pw::PaintPending();
  int differing = 0;
  // Checks every second pixel both ways, 20 by 12 samples, against the picture laid over the
  // dialog's background. Anything else painted there counts as a difference.
  for (int x = 0; x < kTitleWidth; x += 2)
    for (int y = 0; y < kTitleHeight; y += 2)
      if (!Near(PixelAt(demo_.strip, x, kTitleTop + y), PictureOver(kTitle, x, y, RGB(60, 30, 24)), 8)) ++differing;
  EXPECT_EQ(differing, 0) << "pixels of the title drawn over";
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("tool-strip-title.png")));
}

TEST_F(ToolRollCtlTest, ASelectedItemStaysWhileAPushItemShowsPressedOnlyWhileHeld) {
  CToolRollCtl& strip = demo_.strip;
  ClickItem(0);
  EXPECT_EQ(strip.SelectedItem(), 0);
  EXPECT_EQ(demo_.texts, (std::vector<CStringW>{kSelectable}));
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("tool-strip-selected.png")));
  pw::AdvanceTime(1000);
  // Press and release are injected separately so that the held state can be checked between them.
  pw::InjectMouseMove(ItemPoint(2));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, ItemPoint(2));
  Pump();
  EXPECT_EQ(strip.Items()[2].pressed, 1);
  EXPECT_EQ(strip.SelectedItem(), 0);
  EXPECT_EQ(strip.Items()[0].selected, 1);
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, ItemPoint(2));
  Pump();
  EXPECT_EQ(strip.Items()[2].pressed, 0);
  EXPECT_EQ(strip.Items()[0].selected, 1);
  // The reported text is the push item's, although the selection is still item 0: the text and the
  // selected item can differ.
  EXPECT_EQ(demo_.texts.back(), kPush);
  // Another item takes the selection over.
  ClickItem(1);
  EXPECT_EQ(strip.SelectedItem(), 1);
  EXPECT_EQ(strip.Items()[0].selected, 0);
}

TEST_F(ToolRollCtlTest, TheTipShowsTheTextOfTheItemUnderThePointer) {
  CToolRollCtl& strip = demo_.strip;
  pw::InjectMouseMove(ItemPoint(1));
  Pump();
  CToolRollCtlTip& tip = strip.Tip();
  ASSERT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(tip.TipText(), kOther);
  CRect place;
  tip.GetWindowRect(&place);
  const RECT& item = strip.Items()[1].rect;
  // For item 1 at (80, 10) the tip's corner is at (58, -22) in the strip's coordinates. Being 64
  // wide it is centred on the item's middle, x 90, and its bottom edge at 9 leaves one pixel above
  // the item.
  EXPECT_EQ(place.TopLeft(), CPoint(ScreenPoint(strip, item.left - 22, item.top - 31 - 1)));
  EXPECT_EQ(place.Size(), CSize(64, 31));
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(tip, Artifact("tool-strip-tip.png")));
  // The point (5, 30) is left of the first item and below the row, so no item is under the
  // pointer.
  pw::InjectMouseMove(ScreenPoint(strip, 5, 30));
  Pump();
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(ToolRollCtlTest, AChosenMenuEntryIsDisabledUntilAnOrdinaryItemIsSelected) {
  CToolRollCtl& strip = demo_.strip;
  ClickItem(0);
  ChooseEntry({VK_DOWN, VK_DOWN, VK_RETURN});  // past the separator: 老黄历
  EXPECT_EQ(demo_.texts.back(), L"老黄历");
  // Entries are numbered from 0 without the separator: this one is at menu position 2 but is entry
  // 1, with id 3101 + 1.
  EXPECT_EQ(strip.ChosenEntry(), 1);
  // Choosing from the menu also drops the selection that item 0 held.
  EXPECT_EQ(strip.SelectedItem(), -1);
  EXPECT_FALSE(EntryEnabled(3102));
  EXPECT_TRUE(EntryEnabled(3101));
  // A push item leaves the entry disabled, an ordinary item enables every entry again.
  ClickItem(2);
  EXPECT_FALSE(EntryEnabled(3102));
  ClickItem(1);
  EXPECT_TRUE(EntryEnabled(3102));
  EXPECT_EQ(strip.ChosenEntry(), -1);
  // Commands outside the menu's ids are consumed without effect.
  const std::size_t heard = demo_.texts.size();
  // These ids lie just below and just above the two in use, 3101 and 3102.
  strip.SendMessage(WM_COMMAND, 3100, 0);
  strip.SendMessage(WM_COMMAND, 3103, 0);
  EXPECT_EQ(demo_.texts.size(), heard);
  EXPECT_EQ(strip.SelectedItem(), 1);
}

TEST_F(ToolRollCtlTest, StripsAndTipsGiveBackEveryGdiObject) {
  demo_.DestroyWindow();
  Pump();
  // Counted after the fixture's window is gone. The background DC and bitmap that demo_ still
  // holds are in both counts and cancel out.
  const auto before = platform::gdi::LiveGdiObjects();
  {
    // The inner scope destroys this dialog object before the second count, because its background
    // DC and bitmap are members that outlive the window.
    ToolDemoDialog other;
    ASSERT_TRUE(other.Create(IDD_TOOL_DEMO, &host_));
    pw::PaintPending();
    other.DestroyWindow();
  }
  Pump();
  EXPECT_EQ(Describe(platform::gdi::LiveGdiObjects()), Describe(before));
}

}  // namespace
