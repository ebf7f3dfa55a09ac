// The vertical scroll bars of list views, list boxes and combo drop-down lists: the range mirrors
// the rows, WM_VSCROLL codes and clicks on the bar move the first row, the bar shows only while the
// rows overflow.
#include <filesystem>

#include "platform/win/ListView.h"
#include "platform/win/Screen.h"
#include "platform/win/StdControls.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// Fills list views, list boxes and a drop-down list with more rows than fit, scrolls them by
// messages, keys, wheel and clicks, and checks that the first visible row and the scroll bar's
// state agree. The fixture supplies a parent at the screen origin and a report list with one
// column 120 wide and as many rows as asked for. Expected limits are worked out from the page size
// or client width the control reports, so they follow its real row height and bar width. Some
// tests also save a picture of the result to the artifact directory.
SCROLLINFO VertInfo(HWND h) {
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(h, SB_VERT, &si);
  return si;
}
// Reads the window style, which the control sets and clears as rows overflow or fit. A scroll
// position can exist while this is false, as with LVS_NOSCROLL.
bool HasBar(HWND h) { return (GetWindowLongW(h, GWL_STYLE) & WS_VSCROLL) != 0; }
std::filesystem::path Artifact(const char* name) {
  return std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "platform" / "win" / name;
}

class ListScrollingTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    parent_ = Make({0, 0, 400, 300});
  }
  HWND ListView(DWORD style, int rows) {
    HWND lv = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 0, 0, 300, 200, parent_,
                              reinterpret_cast<HMENU>(70), nullptr, nullptr);
    // The column has to exist before the rows are inserted, since a report list shows its items
    // through columns.
    LVCOLUMNW col{LVCF_WIDTH | LVCF_TEXT, 0, 120, const_cast<LPWSTR>(L"名称"), 0, 0};
    SendMessageW(lv, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
    for (int i = 0; i < rows; ++i) {
      std::wstring text = L"row" + std::to_wstring(i);
      LVITEMW item{LVIF_TEXT, i, 0, 0, 0, text.data(), 0, 0, 0, 0};
      SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    return lv;
  }
  HWND parent_;
};

TEST_F(ListScrollingTest, ListViewBarMirrorsTheRowsAndFollowsScrollCodes) {
  HWND lv = ListView(0, 30);
  const int page = static_cast<int>(SendMessageW(lv, LVM_GETCOUNTPERPAGE, 0, 0));
  // More than 3 rows a page makes a page up from row 2 run past the top; fewer than 30 leaves
  // something to scroll.
  ASSERT_GT(page, 3);
  ASSERT_LT(page, 30);
  EXPECT_TRUE(HasBar(lv));
  SCROLLINFO si = VertInfo(lv);
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 29);
  EXPECT_EQ(si.nPage, static_cast<UINT>(page));
  EXPECT_EQ(si.nPos, 0);
  // The highest first row that still fills the page. With a page of 10 it is 20, showing rows 20
  // to 29.
  const int limit = 30 - page;
  struct Case {
    const char* name;
    int from;
    WPARAM code;
    int want;
  };
  // The thumb codes carry the wanted position in the high word. With a page of 10, a page down
  // goes from 2 to 12, but from 19 it stops at 20 instead of 29.
  const Case cases[] = {
      {"line down", 0, SB_LINEDOWN, 1},
      {"line up at the top stays", 0, SB_LINEUP, 0},
      {"page down", 2, SB_PAGEDOWN, 2 + page},
      {"page up stops at the top", 2, SB_PAGEUP, 0},
      {"page down stops at the last page", limit - 1, SB_PAGEDOWN, limit},
      {"thumb position", 0, MAKEWPARAM(SB_THUMBPOSITION, 7), 7},
      {"thumb track past the end", 0, MAKEWPARAM(SB_THUMBTRACK, 500), limit},
      {"bottom", 0, SB_BOTTOM, limit},
      {"top", 9, SB_TOP, 0},
      {"end scroll moves nothing", 4, SB_ENDSCROLL, 4},
  };
  for (const Case& c : cases) {
    // Each case first puts the list at its own starting row, so no result depends on the case
    // before it.
    SendMessageW(lv, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, c.from), 0);
    ASSERT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), c.from) << c.name;
    SendMessageW(lv, WM_VSCROLL, c.code, 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), c.want) << c.name;
    EXPECT_EQ(GetScrollPos(lv, SB_VERT), c.want) << c.name;
  }
  // The wheel and LVM_SCROLL stop at the last page too.
  SendMessageW(lv, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA * 20)), 0);
  // Twenty notches make a delta of -2400, which still fits the signed high word and asks for more
  // rows than are left.
  EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), limit);
  // LVM_SCROLL counts pixels vertically. Rows are 17 high, so this goes up three rows.
  SendMessageW(lv, LVM_SCROLL, 0, -17 * 3);
  EXPECT_EQ(GetScrollPos(lv, SB_VERT), limit - 3);
}

TEST_F(ListScrollingTest, ClickOnTheListViewsDownArrowScrollsOneRow) {
  HWND lv = ListView(0, 30);
  RECT wr;
  GetWindowRect(lv, &wr);
  // Four pixels in from the lower right corner lies on the bar's down arrow, outside the client
  // area.
  pw::InjectClick(Pt(wr.right - 4, wr.bottom - 4));
  Pump();
  EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), 1);
  EXPECT_EQ(GetScrollPos(lv, SB_VERT), 1);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(parent_, Artifact("listview-scrolled.png")));
}

TEST_F(ListScrollingTest, BarGoesWhenRowsFitAndTheFirstRowComesBack) {
  HWND lv = ListView(0, 30);
  // Starting from the last page makes the check on the first row below meaningful: it must move
  // back to 0.
  SendMessageW(lv, WM_VSCROLL, SB_BOTTOM, 0);
  RECT client;
  GetClientRect(lv, &client);
  EXPECT_LT(client.right, 300);  // the bar takes room from the rows
  // Deleting from the end keeps the remaining indexes valid and leaves rows 0 to 2.
  for (int i = 29; i >= 3; --i) SendMessageW(lv, LVM_DELETEITEM, static_cast<WPARAM>(i), 0);
  EXPECT_FALSE(HasBar(lv));
  EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), 0);
  GetClientRect(lv, &client);
  EXPECT_EQ(client.right, 300);
  // Rows that all fit cannot be scrolled.
  SendMessageW(lv, LVM_SCROLL, 0, 40);
  EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ListScrollingTest, NoScrollStyleHidesTheBarButKeepsScrolling) {
  HWND lv = ListView(LVS_NOSCROLL, 30);
  EXPECT_FALSE(HasBar(lv));
  SendMessageW(lv, LVM_SCROLL, 0, 17 * 2);
  EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), 2);
  EXPECT_EQ(GetScrollPos(lv, SB_VERT), 2);  // the state a picture bar beside the list reads
  EXPECT_FALSE(HasBar(lv));
}

TEST_F(ListScrollingTest, WideColumnsScrollSidewaysWithTheirHeader) {
  HWND lv = ListView(0, 30);
  LVCOLUMNW col{LVCF_WIDTH | LVCF_TEXT, 0, 280, const_cast<LPWSTR>(L"日期"), 0, 0};
  SendMessageW(lv, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&col));  // columns 120 + 280 wide
  EXPECT_TRUE(GetWindowLongW(lv, GWL_STYLE) & WS_HSCROLL);
  RECT client;
  GetClientRect(lv, &client);
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(lv, SB_HORZ, &si);
  // The horizontal range is in pixels and includes both ends, so 400 pixels of columns run from 0
  // to 399. The last position is 400 less the client width.
  EXPECT_EQ(si.nMax, 399);
  EXPECT_EQ(si.nPage, static_cast<UINT>(client.right));
  const int limit = 400 - client.right;
  struct Case {
    const char* name;
    WPARAM code;
    int want;
  };
  // Unlike the vertical table, these cases run on from one another: 0, 15, limit, limit - 15, 40,
  // 0. Reordering them changes the expected values.
  const Case cases[] = {
      {"line right", SB_LINEDOWN, 15},
      {"page right stops at the last column's end", SB_PAGEDOWN, limit},
      {"line left", SB_LINEUP, limit - 15},
      {"thumb", MAKEWPARAM(SB_THUMBTRACK, 40), 40},
      {"left end", SB_TOP, 0},
  };
  for (const Case& c : cases) {
    SendMessageW(lv, WM_HSCROLL, c.code, 0);
    EXPECT_EQ(GetScrollPos(lv, SB_HORZ), c.want) << c.name;
  }
  SendMessageW(lv, LVM_SCROLL, 50, 0);
  EXPECT_EQ(GetScrollPos(lv, SB_HORZ), 50);
  // On input, left holds the part wanted and top the sub-item index; the reply overwrites both
  // with the rectangle.
  RECT sub{LVIR_LABEL, 1, 0, 0};
  SendMessageW(lv, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&sub));
  EXPECT_EQ(sub.left, 120 - 50);
  RECT headerItem;
  HWND header = reinterpret_cast<HWND>(SendMessageW(lv, LVM_GETHEADER, 0, 0));
  SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&headerItem));
  // The header reports its item in its own client coordinates, so both corners are mapped to the
  // list's before the left edges are compared.
  MapWindowPoints(header, lv, reinterpret_cast<POINT*>(&headerItem), 2);
  EXPECT_EQ(headerItem.left, sub.left);  // the header moved with the rows
  // Vertical scrolling leaves the sideways position alone.
  SendMessageW(lv, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
  EXPECT_EQ(GetScrollPos(lv, SB_HORZ), 50);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(parent_, Artifact("listview-scrolled-sideways.png")));
  // Columns that fit again take the bar away and bring the first column back.
  SendMessageW(lv, LVM_SETCOLUMNWIDTH, 1, 60);
  // The columns are now 120 + 60 = 180 wide, less than the client width.
  EXPECT_FALSE(GetWindowLongW(lv, GWL_STYLE) & WS_HSCROLL);
  EXPECT_EQ(GetScrollPos(lv, SB_HORZ), 0);
}

TEST_F(ListScrollingTest, ColumnsAlignTheirTextAsTheirFormatSays) {
  HWND lv = ListView(0, 1);
  // A known white background lets the pixel scan below treat every other colour as text.
  SendMessageW(lv, LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
  struct Case {
    int fmt;
    bool inLeftQuarter, inRightQuarter;
  };
  const Case cases[] = {{LVCFMT_LEFT, true, false}, {LVCFMT_RIGHT, false, true}, {LVCFMT_CENTER, false, false}};
  for (const Case& c : cases) {
    // The mask names only the format, so the zero width and null text here do not touch the
    // column.
    LVCOLUMNW col{LVCF_FMT, c.fmt, 0, nullptr, 0, 0};
    ASSERT_TRUE(SendMessageW(lv, LVM_SETCOLUMNW, 0, reinterpret_cast<LPARAM>(&col)));
    // Overwriting the field first proves that the value compared next came from the control.
    col.fmt = -1;
    SendMessageW(lv, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
    EXPECT_EQ(col.fmt, c.fmt);
    pw::PaintPending();
    RECT row{LVIR_LABEL, 0, 0, 0};
    SendMessageW(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    bool left = false, right = false;
    // Scans the label over the column's 120 pixels. The outer quarters are 0 to 29 and 90 to 119:
    // left text marks only the first, right text only the second, and centred short text neither.
    for (int y = row.top; y < row.bottom; ++y)
      for (int x = 0; x < 120; ++x)
        if (pw::ScreenPixel(Pt(x, y)) != RGB(255, 255, 255)) {
          if (x < 30) left = true;
          if (x >= 90) right = true;
        }
    EXPECT_EQ(left, c.inLeftQuarter) << c.fmt;
    EXPECT_EQ(right, c.inRightQuarter) << c.fmt;
  }
}

TEST_F(ListScrollingTest, ListBoxWithABarKeepsTheSelectionInView) {
  HWND list = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 0, 0, 120, 100,
                              parent_, reinterpret_cast<HMENU>(71), nullptr, nullptr);
  HWND plain = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE, 150, 0, 120, 100, parent_,
                               reinterpret_cast<HMENU>(72), nullptr, nullptr);
  for (int i = 0; i < 20; ++i) {
    const std::wstring text = L"item" + std::to_wstring(i);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(plain, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  EXPECT_TRUE(HasBar(list));
  EXPECT_FALSE(HasBar(plain));  // made without WS_VSCROLL: never a bar
  const SCROLLINFO si = VertInfo(list);
  const int page = static_cast<int>(si.nPage);
  EXPECT_EQ(si.nMax, 19);
  // The list has no border, so its page is the number of whole rows in 100 pixels.
  EXPECT_EQ(page, 100 / static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0)));
  SendMessageW(list, LB_SETCURSEL, 12, 0);
  // Selecting scrolls just far enough to make the item the last visible row. With a page of 6,
  // item 12 gives a first row of 7.
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 12 - page + 1);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 12 - page + 1);
  // Injected keys go to the window with the focus.
  SetFocus(list);
  pw::InjectKeyPress(VK_END);
  Pump();
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 20 - page);
  SendMessageW(list, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);
  // An empty list has nothing to overflow, so the bar goes as well.
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  EXPECT_FALSE(HasBar(list));
}

TEST_F(ListScrollingTest, DropDownListScrollsByItsBarWithoutChoosing) {
  HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                               10, 10, 150, 120, parent_, reinterpret_cast<HMENU>(73), nullptr, nullptr);
  EXPECT_FALSE(HasBar(combo));  // the style is meant for the list
  for (int i = 0; i < 40; ++i) {
    const std::wstring text = std::to_wstring(1900 + i);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // Selection 0 is the baseline that the click on the bar must leave alone.
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  pw::InjectClick(Pt(30, 20));
  Pump();
  ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  EXPECT_TRUE(HasBar(info.hwndList));
  RECT lr;
  GetWindowRect(info.hwndList, &lr);
  pw::InjectClick(Pt(lr.right - 5, lr.bottom - 5));  // the down arrow
  Pump();
  // A press on the bar counts as inside the open list: it neither closes the list nor chooses, and
  // only the first row moves.
  EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageW(info.hwndList, LB_GETTOPINDEX, 0, 0), 1);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  pw::PaintPending();
  const RECT area{0, 0, 200, 150};
  EXPECT_TRUE(pw::SaveScreenPng(Artifact("combo-drop-scrolled.png"), &area));
  // An item under the pointer is still chosen by a click.
  RECT first;
  // After the scroll, item 1 is the top visible row, so its rectangle starts at the top of the
  // list.
  SendMessageW(info.hwndList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&first));
  POINT p{first.left + 5, first.top + 3};
  ClientToScreen(info.hwndList, &p);
  pw::InjectClick(p);
  Pump();
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
}

}  // namespace
