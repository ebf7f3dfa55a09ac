// The item list: layout of the visible items and the scroll bar, hover with its buttons, selection
// by clicks, the delete and modify notices with their replies (also a reply that emptied the list),
// index bookkeeping on deletion, and scrolling with the wheel.
#include "ControlsFixture.h"
#include "controls/CFxListCtrl.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

struct Notice {
  UINT msg;
  WPARAM index;
  LPARAM data;
};

class FxListCtrlTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    host_.onMessage = [this](UINT msg, WPARAM wParam, LPARAM lParam, bool* handled) -> LRESULT {
      if (msg != UM_ITEM_CHOSEN && msg != UM_ITEM_DELETE && msg != UM_ITEM_MODIFY) return 0;
      notices_.push_back({msg, wParam, lParam});
      *handled = true;
      return reply_ ? reply_(msg) : 0;
    };
  }
  void TearDown() override {
    host_.onMessage = nullptr;
    list_.DestroyWindow();
    ControlsTest::TearDown();
  }
  void Make(int count, int height = 100) {
    list_.setItemHight(30);
    // Dark text on the paper texture, as the panels that hold the list set it.
    list_.SetTitleColor(RGB(60, 40, 20), RGB(112, 49, 6));
    list_.SetImageBkStr(L"Image/Normal/Controls/SkinTree/tree_bk.png");
    ASSERT_TRUE(list_.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(40, 40, 240, 40 + height), &host_, 3000));
    for (int i = 0; i < count; ++i) {
      list_.AddString((L"提醒事项 " + std::to_wstring(i + 1)).c_str(), FALSE);
      list_.SetDataPtr(i, &data_[i]);
    }
    pw::PaintPending();
  }
  void Press(int x, int y) {
    pw::AdvanceTime(1000);  // never a double click
    HoverOver(list_, x, y);
    pw::InjectMouseButton(pw::MouseButton::kLeft, true, ScreenPoint(list_, x, y));
    Pump();
  }
  void Release(int x, int y) {
    pw::InjectMouseMove(ScreenPoint(list_, x, y));
    pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(list_, x, y));
    Pump();
  }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  // Centre of an item's delete and modify buttons (items 30 high, paddings 8, 16-pixel pictures).
  static CPoint DeleteButton(int row) { return CPoint(184, row * 30 + 15); }
  static CPoint ModifyButton(int row) { return CPoint(161, row * 30 + 16); }

  CFxListCtrl list_;
  int data_[10] = {};
  std::vector<Notice> notices_;
  std::function<LRESULT(UINT)> reply_;
};

TEST_F(FxListCtrlTest, ShowsAPageAndAPartialItemAndTheBarOnlyWhenItemsAreHidden) {
  Make(3);
  EXPECT_EQ(list_.GetShowCount(), 3);
  EXPECT_FALSE(list_.ScrollBar().IsWindowVisible());
  list_.AddString(L"第四项", FALSE);
  EXPECT_TRUE(list_.ScrollBar().IsWindowVisible());
  EXPECT_EQ(list_.ScrollBar().GetRangeMin(), 0);
  EXPECT_EQ(list_.ScrollBar().GetRangeMax(), 1);
  pw::PaintPending();
  EXPECT_EQ(list_.Item(3)->itemRect.top, 90);  // drawn, partly
  EXPECT_EQ(list_.AddString(nullptr, FALSE), -1);
  EXPECT_FALSE(list_.SetCurSel(-2));
  EXPECT_FALSE(list_.SetCurSel(4));
  EXPECT_FALSE(list_.DeleteItem(4));
  EXPECT_EQ(list_.FindByDataPtr(&data_[2]), 2);
}

TEST_F(FxListCtrlTest, AClickChoosesAnItemOnceAndASecondClickClearsTheChoiceSilently) {
  Make(3);
  Click(40, 45);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].msg, UM_ITEM_CHOSEN);
  EXPECT_EQ(notices_[0].index, 1u);
  EXPECT_EQ(notices_[0].data, reinterpret_cast<LPARAM>(&data_[1]));
  EXPECT_EQ(list_.GetCurSel(), 1);
  EXPECT_TRUE(list_.SetCurSel(1));  // the same: nothing changes
  Click(40, 45);
  EXPECT_EQ(list_.GetCurSel(), -1);
  EXPECT_EQ(notices_.size(), 1u);
  // Pressed on one item and released on another: nothing.
  Press(40, 15);
  Release(40, 75);
  EXPECT_EQ(list_.GetCurSel(), -1);
  EXPECT_EQ(notices_.size(), 1u);
}

// The desktop may deliver a press before the motion that brought the pointer there, or with no
// motion at all (the list appeared under a resting pointer): the click acts on the point pressed.
struct PointerCase {
  const char* name;
  int restRow;  // the row the last move went to, -1 for none
  CPoint at;
  UINT msg;
  WPARAM index;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class FxListClickTest : public FxListCtrlTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(FxListClickTest, AClickActsOnWhatIsUnderThePointerWithoutAMoveBeforeIt) {
  const PointerCase& c = GetParam();
  Make(3);
  if (c.restRow >= 0) HoverOver(list_, 40, c.restRow * 30 + 15);
  pw::AdvanceTime(1000);
  const POINT p = ScreenPoint(list_, c.at.x, c.at.y);
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, p);
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, p);
  Pump();
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].msg, c.msg);
  EXPECT_EQ(notices_[0].index, c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FxListClickTest,
    ::testing::Values(PointerCase{"BodyOfAnotherRow", 0, CPoint(40, 75), UM_ITEM_CHOSEN, 2},
                      PointerCase{"DeleteOfAnotherRow", 0, CPoint(184, 75), UM_ITEM_DELETE, 2},
                      PointerCase{"ModifyOfAnotherRow", 2, CPoint(161, 46), UM_ITEM_MODIFY, 1},
                      PointerCase{"BodyWithNoMoveEver", -1, CPoint(40, 45), UM_ITEM_CHOSEN, 1},
                      PointerCase{"DeleteWithNoMoveEver", -1, CPoint(184, 15), UM_ITEM_DELETE, 0}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.name); });

// A long text's tip opens beside its row, below it or above it at the screen's bottom, and the
// row's buttons stay free: a click on them reaches the list while the tip shows.
class FxListTipTest : public FxListCtrlTest, public ::testing::WithParamInterface<int> {};

TEST_P(FxListTipTest, TheToolTipNeverCoversItsRowAndTheRowsButtonsTakeTheClick) {
  const int hostTop = GetParam();
  const bool below = hostTop < 500;
  host_.SetWindowPos(nullptr, 1920 - 480, hostTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Make(3);
  list_.SetItemString(2, L"周五下午三点和装修师傅在新房见面，带上钥匙、合同和上次量好的尺寸单", FALSE);
  HoverOver(list_, DeleteButton(2).x, 62);  // the row's top part, near its buttons
  HoverOver(list_, DeleteButton(2).x, 63);
  pw::AdvanceTime(600);  // the tip's initial delay
  Pump();
  pw::PaintPending();
  ASSERT_TRUE(list_.ToolTip().IsWindowVisible());
  CRect tip, row(list_.Item(2)->itemRect);
  list_.ToolTip().GetWindowRect(&tip);
  list_.ClientToScreen(&row);
  CRect overlap;
  EXPECT_FALSE(overlap.IntersectRect(&tip, &row))
      << "tip " << tip.top << ".." << tip.bottom << ", row " << row.top << ".." << row.bottom;
  EXPECT_EQ(tip.top >= row.bottom, below);
  ASSERT_TRUE(pw::SaveWindowPng(list_.ToolTip(), Artifact(below ? "item-list-tip.png" : "item-list-tip-above.png")));
  pw::InjectClick(ScreenPoint(list_, DeleteButton(2).x, DeleteButton(2).y));
  Pump();
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].msg, UM_ITEM_DELETE);
  EXPECT_EQ(notices_[0].index, 2u);
}

// Room below the list, and the list at the screen's bottom.
INSTANTIATE_TEST_SUITE_P(Places, FxListTipTest, ::testing::Values(100, 1080 - 140));

TEST_F(FxListCtrlTest, TheHoveredItemShowsItsButtonsAndLosesTextRoomToThem) {
  Make(3);
  const LONG fullText = list_.Item(0)->textRect.right;
  HoverOver(list_, 40, 15);
  EXPECT_EQ(list_.HoverIndex(), 0);
  EXPECT_EQ(list_.Item(0)->textRect.right, fullText - 39);  // delete, gap and modify
  EXPECT_EQ(list_.Item(1)->textRect.right, fullText);
  const COLORREF button = PixelAt(list_, DeleteButton(0).x, DeleteButton(0).y);
  EXPECT_FALSE(Near(button, PixelAt(list_, DeleteButton(1).x, DeleteButton(1).y), 8));
  ASSERT_TRUE(pw::SaveWindowPng(host_, Artifact("item-list-hover.png")));
  pw::InjectMouseMove(ScreenPoint(host_, 400, 300));
  Pump();
  EXPECT_EQ(list_.HoverIndex(), -1);
  EXPECT_EQ(list_.Item(0)->textRect.right, fullText);
}

TEST_F(FxListCtrlTest, TheDeleteButtonAsksTheParentAndDeletesOnlyOnAYes) {
  Make(3);
  // Pressed, moved off and released: nothing.
  Press(DeleteButton(1).x, DeleteButton(1).y);
  Release(40, 45);
  EXPECT_TRUE(notices_.empty());
  // A zero reply keeps the item.
  Click(DeleteButton(1).x, DeleteButton(1).y);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].msg, UM_ITEM_DELETE);
  EXPECT_EQ(notices_[0].index, 1u);
  EXPECT_EQ(notices_[0].data, reinterpret_cast<LPARAM>(&data_[1]));
  EXPECT_EQ(list_.GetCount(), 3);
  reply_ = [](UINT) -> LRESULT { return 1; };
  Click(DeleteButton(1).x, DeleteButton(1).y);
  EXPECT_EQ(list_.GetCount(), 2);
  EXPECT_EQ(list_.FindByDataPtr(&data_[1]), -1);
  EXPECT_EQ(list_.FindByDataPtr(&data_[2]), 1);
  // The modify button asks as well; the list stays.
  notices_.clear();
  Click(ModifyButton(0).x, ModifyButton(0).y);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].msg, UM_ITEM_MODIFY);
  EXPECT_EQ(notices_[0].index, 0u);
  EXPECT_EQ(list_.GetCount(), 2);
}

TEST_F(FxListCtrlTest, AParentThatRebuildsTheListWhileAnsweringLosesNoOtherItem) {
  Make(3);
  reply_ = [this](UINT) -> LRESULT {
    list_.DeleteAllItem();
    list_.AddString(L"新的一项", FALSE);
    list_.AddString(L"又一项", FALSE);
    return 1;  // "delete it": the item asked about is gone already
  };
  // The new items may be allocated where the old ones were; neither of them is taken for the
  // item asked about.
  Click(DeleteButton(1).x, DeleteButton(1).y);
  ASSERT_EQ(list_.GetCount(), 2);
  EXPECT_EQ(list_.Item(0)->text, L"新的一项");
  EXPECT_EQ(list_.Item(1)->text, L"又一项");
  // Emptied while the button is held: the release does nothing.
  reply_ = nullptr;
  notices_.clear();
  Press(40, 15);
  list_.DeleteAllItem();
  Release(40, 15);
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(list_.GetCurSel(), -1);
}

TEST_F(FxListCtrlTest, DeletionKeepsTheSelectionOnItsItem) {
  Make(5, 200);
  ASSERT_TRUE(list_.SetCurSel(3));
  list_.DeleteItem(1);
  EXPECT_EQ(list_.GetCurSel(), 2);
  EXPECT_TRUE(list_.Item(2)->selected);
  list_.DeleteItem(2);
  EXPECT_EQ(list_.GetCurSel(), -1);
}

TEST_F(FxListCtrlTest, TheWheelScrollsAListLongerThanItsPage) {
  CWinApp app(L"almanac");
  Make(8);
  Click(40, 75);
  pw::InjectMouseWheel(-120, ScreenPoint(list_, 40, 40));
  Pump();
  EXPECT_EQ(list_.GetTopIndex(), 3);
  pw::PaintPending();
  EXPECT_EQ(list_.Item(3)->itemRect.top, 0);
  ASSERT_TRUE(pw::SaveWindowPng(host_, Artifact("item-list-scrolled.png")));
}

}  // namespace
