// The light list scroll bar: the thumb follows the list's own scroll state, a drag scrolls the
// list by whole rows, the arrows scroll it a line, and a list that cannot scroll divides by nothing.
#include <memory>

#include "ControlsFixture.h"
#include "controls/CSkinVertScrollBar.h"
#include "controls/ImagePack.h"
#include "platform/win/Input.h"
#include "platform/win/ListView.h"
#include "platform/win/Screen.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

// Puts a real report list and the skinned bar side by side in the host window, then drives the bar
// with injected mouse input and reads the result back from the list's own scroll position. Each
// test calls Make first, since the row count decides whether the list can scroll at all.
class VertScrollBarTest : public ControlsTest {
 protected:
  // Hides the base fixture's Make. A failed ASSERT here leaves only this helper, and the test body
  // still runs on.
  void Make(int rows) {
    ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, CRect(20, 20, 200, 140), &host_, 5000));
    list_.InsertColumn(0, L"事项", 0, 160);
    for (int i = 0; i < rows; ++i) list_.InsertItem(i, (L"第 " + std::to_wstring(i + 1) + L" 行").c_str());
    ASSERT_TRUE(bar_.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(200, 20, 215, 140), &host_, 5001));
    // Set before UpdateThumbPosition, which places the thumb from this list's scroll state.
    bar_.m_pList = &list_;
    std::unique_ptr<Gdiplus::Image> up(LoadSkinPicture(L"Image/Normal/Dialog/滚动条-上-1.png"));
    std::unique_ptr<Gdiplus::Image> down(LoadSkinPicture(L"Image/Normal/Dialog/滚动条-下-1.png"));
    std::unique_ptr<Gdiplus::Image> channel(LoadSkinPicture(L"Image/Normal/Dialog/bk.png"));
    std::unique_ptr<Gdiplus::Image> thumb(LoadSkinPicture(L"Image/Normal/Dialog/滚动条-中-1.png"));
    bar_.Init(up.get(), down.get(), channel.get(), thumb.get());  // copies: the pictures may go
    bar_.UpdateThumbPosition();
    pw::PaintPending();
  }
  // The bar points at the list, so it goes first, and both go before the base fixture's teardown.
  void TearDown() override {
    bar_.DestroyWindow();
    list_.DestroyWindow();
    ControlsTest::TearDown();
  }
  CListCtrl list_;
  CSkinVertScrollBar bar_;
};

TEST_F(VertScrollBarTest, DraggingTheThumbScrollsTheListByRowsAndTheArrowsByLines) {
  Make(40);
  ASSERT_GT(list_.GetScrollLimit(SB_VERT), 0);
  EXPECT_EQ(bar_.ThumbTop(), 14);  // one pixel above the channel's top at position 0
  const POINT start = ScreenPoint(bar_, 7, bar_.ThumbTop() + 4);
  pw::InjectMouseMove(start);
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, start);
  // With the thumb still at 14 this is y = 58, a drag of 40 pixels from the press at 18.
  pw::InjectMouseMove(ScreenPoint(bar_, 7, bar_.ThumbTop() + 4 + 40));
  Pump();
  const int scrolled = list_.GetScrollPos(SB_VERT);
  EXPECT_GT(scrolled, 0);
  // Two pixels beyond the last move; the final check needs this release to add no row.
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(bar_, 7, 60));
  Pump();
  pw::AdvanceTime(1000);
  pw::InjectClick(ScreenPoint(bar_, 7, 113));  // the down arrow
  Pump();
  EXPECT_EQ(list_.GetScrollPos(SB_VERT), scrolled + 1);
  ASSERT_TRUE(pw::SaveWindowPng(host_, Artifact("list-scrollbar.png")));
}

TEST_F(VertScrollBarTest, AListThatCannotScrollKeepsTheThumbAtTheTop) {
  // Two rows fit in the 120-pixel list, so its scroll limit, a natural divisor for the thumb's
  // place, is 0.
  Make(2);
  EXPECT_EQ(list_.GetScrollLimit(SB_VERT), 0);
  bar_.UpdateThumbPosition();
  EXPECT_EQ(bar_.ThumbTop(), 14);
  pw::InjectMouseMove(ScreenPoint(bar_, 7, 20));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, ScreenPoint(bar_, 7, 20));
  pw::InjectMouseMove(ScreenPoint(bar_, 7, 80));
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(bar_, 7, 80));
  Pump();
  EXPECT_EQ(list_.GetScrollPos(SB_VERT), 0);
}

}  // namespace
