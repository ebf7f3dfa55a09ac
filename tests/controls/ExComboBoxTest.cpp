// The skinned drop-down-list combo box: owner-drawn item heights, the shown text of the selection
// field, the whole-text search, the arrow's pictures by mouse state, and choosing from the drop
// list by mouse and by keys.
#include "ControlsFixture.h"
#include "controls/CExComboBox.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Input.h"
#include "platform/win/ListStyles.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

// Drives one combo box on the host window with injected mouse and key input, then reads back its
// heights, text, selection and pixels. Make creates and fills the control, so it comes first in a
// test; Pump has to run after injected input before its effect is read. TearDown destroys the
// combo before the base fixture cleans up.
class ExComboBoxTest : public ControlsTest {
 protected:
  void Make(std::initializer_list<const wchar_t*> items) {
    // The 160-pixel height makes room for the dropped list; the closed control is much lower. A
    // failed ASSERT here leaves only Make, not the calling test.
    ASSERT_TRUE(combo_.Create(WS_CHILD | WS_VISIBLE, CRect(40, 40, 200, 200), &host_, 4000));
    for (const wchar_t* item : items) combo_.AddString(item);
    pw::PaintPending();
  }
  void TearDown() override {
    combo_.DestroyWindow();
    ControlsTest::TearDown();
  }
  int ItemHeight(int index) { return static_cast<int>(combo_.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
  HWND DropList() {
    // GetComboBoxInfo needs cbSize filled in beforehand, or it fails and the handle stays null.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    combo_.GetComboBoxInfo(&info);
    return info.hwndList;
  }
  CExComboBox combo_;
};

TEST_F(ExComboBoxTest, ItemsAreMeasured15HighAndSetItmHightResizesTheExistingOnes) {
  Make({L"一月", L"二月", L"三月", L"四月", L"五月"});
  EXPECT_EQ(ItemHeight(0), CExComboBox::kItemHeight);
  combo_.SetItmHight(20);
  CRect window;
  combo_.GetWindowRect(&window);
  EXPECT_EQ(window.Height(), 26);  // the selection field 20 high within the control's frame
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ItemHeight(i), 20) << i;
  // The new height is not remembered for later items, so SetItmHight has to be called after the
  // list is filled.
  const int later = combo_.AddString(L"六月");
  EXPECT_EQ(ItemHeight(later), CExComboBox::kItemHeight);
}

TEST_F(ExComboBoxTest, TheShownTextFollowsSetCurSelAndAForeignTextStaysUntilTheSelectionChanges) {
  CWinApp app(L"almanac");
  Make({L"1901", L"1902", L"1903"});
  EXPECT_EQ(combo_.SetCurSel(1), 1);
  EXPECT_EQ(combo_.ShownText(), L"1902");
  // Clearing the selection returns 0, not -1, so the result cannot be taken for the selected
  // index.
  EXPECT_EQ(combo_.SetCurSel(-1), 0);
  EXPECT_EQ(combo_.ShownText(), L"");
  EXPECT_EQ(combo_.GetCurSel(), -1);
  combo_.SetEditText(L"1900");  // before the first item
  pw::PaintPending();
  EXPECT_EQ(combo_.ShownText(), L"1900");
  // Keys on the closed combo choose the next item; the field follows.
  combo_.SetFocus();
  // The foreign text left the selection at -1, so one step down lands on item 0.
  pw::InjectKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(combo_.GetCurSel(), 0);
  EXPECT_EQ(combo_.ShownText(), L"1901");
}

TEST_F(ExComboBoxTest, SelectStringFindsTheWholeTextAndNeverLoops) {
  struct Case {
    std::vector<const wchar_t*> items;
    int expected;
  };
  // A prefix search for 1 would stop at 10; only the whole text counts, so the first case gives 2
  // and the second -1. In the third, the match is the start item 0 itself.
  const std::vector<Case> cases = {{{L"10", L"11", L"1"}, 2}, {{L"10", L"11"}, -1}, {{L"1", L"10"}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items.size());
    combo_.DestroyWindow();
    Make({});
    for (const wchar_t* item : c.items) combo_.AddString(item);
    EXPECT_EQ(combo_.SelectString(0, L"1"), c.expected);
    EXPECT_EQ(combo_.ShownText(), c.expected == -1 ? L"" : L"1");
  }
  // The list still holds 1 and 10 from the last case, yet a start index of -1 finds nothing.
  EXPECT_EQ(combo_.SelectString(-1, L"1"), -1);
}

TEST_F(ExComboBoxTest, TheArrowShowsHoverAndPressedPictures) {
  Make({L"安庆", L"合肥"});
  CRect client;
  combo_.GetClientRect(&client);
  const int arrowX = client.right - GetSystemMetrics(SM_CXVSCROLL) + 7;
  const int arrowY = client.Height() / 2;
  // The arrow's pixels, to tell its pictures apart.
  auto arrow = [&] {
    std::vector<COLORREF> pixels;
    for (int y = arrowY - 7; y < arrowY + 7; ++y)
      for (int x = arrowX - 7; x < arrowX + 7; ++x) pixels.push_back(PixelAt(combo_, x, y));
    return pixels;
  };
  const auto normal = arrow();
  // The pointer is over the text at x 20, not over the arrow: hovering anywhere there changes the
  // arrow's picture.
  HoverOver(combo_, 20, arrowY);
  EXPECT_EQ(combo_.ArrowState(), 2);
  const auto hover = arrow();
  EXPECT_NE(normal, hover);
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, ScreenPoint(combo_, 20, arrowY));
  Pump();
  EXPECT_EQ(combo_.ArrowState(), 1);
  const auto pressed = arrow();
  EXPECT_NE(pressed, normal);
  EXPECT_NE(pressed, hover);
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(combo_, 20, arrowY));
  Pump();
  combo_.ShowDropDown(FALSE);
  pw::InjectMouseMove(ScreenPoint(host_, 400, 300));
  Pump();
  EXPECT_EQ(combo_.ArrowState(), 0);
}

TEST_F(ExComboBoxTest, AClickDropsTheListAndAClickOnAnItemChoosesIt) {
  Make({L"北京", L"上海", L"广州", L"深圳"});
  pw::InjectClick(ScreenPoint(combo_, 20, 8));
  Pump();
  ASSERT_TRUE(combo_.GetDroppedState());
  HWND list = DropList();
  ASSERT_NE(list, nullptr);
  // Item 2 covers y 30 to 44 at 15 pixels a row, so 2 * 15 + 7 = 37 hits its middle.
  pw::InjectMouseMove(ScreenPoint(list, 20, 2 * CExComboBox::kItemHeight + 7));
  Pump();
  ASSERT_TRUE(pw::SaveScreenPng(Artifact("combo-dropped.png")));  // the drop list is a pop-up
  pw::InjectClick(ScreenPoint(list, 20, 2 * CExComboBox::kItemHeight + 7));
  Pump();
  EXPECT_FALSE(combo_.GetDroppedState());
  EXPECT_EQ(combo_.GetCurSel(), 2);
  EXPECT_EQ(combo_.ShownText(), L"广州");
  ASSERT_TRUE(pw::SaveWindowPng(host_, Artifact("combo-chosen.png")));
}

}  // namespace
