// The list view in report mode and its header.
#include "platform/win/ListView.h"
#include "platform/win/Screen.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// Builds a report list of two columns and three rows inside a host window that records every
// notification code it receives, then checks geometry, hit tests, selection, sorting, scrolling
// and header drags. The host handles the notifications itself, and its answer decides whether a
// header drag may begin. Tests that look at the codes clear them just before acting, so the first
// and last entries belong to that action.
class Host : public CWnd {
 public:
  std::vector<int> codes;
  BOOL refuseTrack = FALSE;

 protected:
  // Returning TRUE marks the notification as handled and sends *result back to the control. A
  // nonzero result for HDN_BEGINTRACKW refuses the drag; other codes get 0.
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    const int code = static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code);
    codes.push_back(code);
    *result = (code == HDN_BEGINTRACKW) ? refuseTrack : 0;
    return TRUE;
  }
};

// Compares the items' data, not their text or index. A nonzero third argument flips the sign and
// so reverses the order.
int CALLBACK_ByData(LPARAM a, LPARAM b, LPARAM descending) {
  const int r = a < b ? -1 : (a > b ? 1 : 0);
  return descending ? -r : r;
}

class ListViewTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    host_.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
    ASSERT_TRUE(list_.Create(WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 300, 200), &host_, 90));
    list_.InsertColumn(0, L"名称", 0, 100);
    list_.InsertColumn(1, L"日期", 0, 80);
    for (int i = 0; i < 3; ++i) {
      const int at = list_.InsertItem(i, (L"item" + std::to_wstring(i)).c_str());
      list_.SetItemText(at, 1, (L"d" + std::to_wstring(i)).c_str());
      // The data runs 10, 9, 8 against the row order, so an ascending sort visibly reverses the
      // rows.
      list_.SetItemData(at, static_cast<DWORD_PTR>(10 - i));
    }
  }
  Host host_;
  CListCtrl list_;
};

TEST_F(ListViewTest, ItemsSubItemsRectsAndHitTests) {
  EXPECT_EQ(list_.GetItemCount(), 3);
  EXPECT_EQ(list_.GetItemText(2, 1).str(), L"d2");
  CRect sub;
  ASSERT_TRUE(list_.GetSubItemRect(1, 1, LVIR_LABEL, sub));
  // Column 0 is 100 wide and column 1 is 80, so the sub-item spans 100 to 180.
  EXPECT_EQ(sub.left, 100);
  EXPECT_EQ(sub.right, 180);
  CHeaderCtrl* header = list_.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetItemCount(), 2);
  RECT hr;
  header->GetWindowRect(&hr);
  EXPECT_EQ(sub.top, (hr.bottom - hr.top) + (sub.bottom - sub.top));  // row 1 sits under the header and row 0
  LVHITTESTINFO info{{sub.left + 5, sub.top + 2}, 0, -1, 0};
  EXPECT_EQ(list_.SubItemHitTest(&info), 1);
  EXPECT_EQ(info.iSubItem, 1);
  // Near the bottom of the 200-high list, well below its three rows.
  info.pt = POINT{5, 190};
  EXPECT_EQ(list_.HitTest(&info), -1);
  EXPECT_EQ(info.flags, LVHT_NOWHERE);
}

TEST_F(ListViewTest, ClickSelectsNotifiesAndChecksBoxes) {
  list_.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  EXPECT_FALSE(list_.GetCheck(0));
  CRect row;
  list_.GetItemRect(1, &row, LVIR_BOUNDS);
  host_.codes.clear();
  // Forty pixels in is past the check box, so this click selects the row without ticking it.
  pw::InjectClick(Pt(row.left + 40, row.top + 3));
  Pump();
  EXPECT_EQ(list_.GetNextItem(-1, LVNI_SELECTED), 1);
  EXPECT_NE(std::find(host_.codes.begin(), host_.codes.end(), LVN_ITEMCHANGED), host_.codes.end());
  EXPECT_EQ(host_.codes.back(), NM_CLICK);
  pw::InjectClick(Pt(row.left + 5, row.top + 3));  // the check box
  Pump();
  EXPECT_TRUE(list_.GetCheck(1));
  host_.codes.clear();
  ::SetFocus(host_.m_hWnd);
  // The clicks gave the list the focus, so moving it to the host produces exactly this one code.
  EXPECT_EQ(host_.codes, (std::vector<int>{NM_KILLFOCUS}));
}

TEST_F(ListViewTest, SortScrollAndBackgroundColour) {
  ASSERT_TRUE(list_.SortItems(CALLBACK_ByData, 0));
  EXPECT_EQ(list_.GetItemText(0, 0).str(), L"item2");  // data 8 comes first
  list_.SortItems(CALLBACK_ByData, 1);
  EXPECT_EQ(list_.GetItemText(0, 0).str(), L"item0");
  for (int i = 3; i < 30; ++i) list_.InsertItem(i, L"more");  // enough rows to scroll
  EXPECT_TRUE(list_.Scroll(SIZE{0, 1}));
  EXPECT_EQ(list_.GetTopIndex(), 1);  // any part of a row scrolls a whole row
  list_.SetBkColor(RGB(1, 2, 3));
  EXPECT_EQ(list_.GetBkColor(), RGB(1, 2, 3));
  pw::PaintPending();
  EXPECT_EQ(pw::ScreenPixel(Pt(250, 195)), RGB(1, 2, 3));  // right of the columns
}

TEST_F(ListViewTest, DraggingAHeaderDividerResizesTheColumnUnlessRefused) {
  CHeaderCtrl* header = list_.GetHeaderCtrl();
  RECT first;
  header->GetItemRect(0, &first);
  HDHITTESTINFO hit{{first.right, 5}, 0, -1};
  EXPECT_EQ(header->HitTest(&hit), 0);
  EXPECT_EQ(hit.flags, HHT_ONDIVIDER);
  host_.codes.clear();
  // The press must land on the divider, at x = 100; dragging 30 to the right makes the column 130
  // wide.
  pw::InjectMouseMove(Pt(first.right, 5));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, Pt(first.right, 5));
  pw::InjectMouseMove(Pt(first.right + 30, 5));
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(first.right + 30, 5));
  Pump();
  EXPECT_EQ(list_.GetColumnWidth(0), 130);
  EXPECT_EQ(host_.codes.front(), HDN_BEGINTRACKW);
  EXPECT_NE(std::find(host_.codes.begin(), host_.codes.end(), HDN_ENDTRACKW), host_.codes.end());
  // The divider now sits at 130. The same kind of drag, 40 to the right, must leave the width
  // unchanged once the host refuses it.
  host_.refuseTrack = TRUE;
  pw::InjectMouseMove(Pt(130, 5));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, Pt(130, 5));
  pw::InjectMouseMove(Pt(170, 5));
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(170, 5));
  Pump();
  EXPECT_EQ(list_.GetColumnWidth(0), 130);
}

}  // namespace
