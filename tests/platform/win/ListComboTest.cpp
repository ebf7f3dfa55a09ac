// List boxes and combo boxes: items, selection by mouse and keys, notifications, the drop-down
// list, and owner-drawn items measured and drawn through the MFC classes.
#include "platform/win/Screen.h"
#include "platform/win/StdControls.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// Drives list box and combo box windows through window messages and injected mouse and key input,
// then checks the replies, the resulting selection and the notification codes recorded for each
// child's id. The fixture makes a new parent at the screen origin for each test, so positions in
// the parent double as screen positions for the clicks. The log is cleared just before the input
// under test, so that Notes returns codes from that input on. The last test uses a combo class
// that records its measure and draw calls for comparison with what the control should have asked
// for.
class ListComboTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    parent_ = Make({0, 0, 300, 300});
  }
  std::vector<WORD> Notes(int id) const { return WinTest::Notes(parent_, id); }
  HWND parent_;
};

TEST_F(ListComboTest, ListBoxItemsSortingAndSelection) {
  HWND list = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_SORT, 10, 10, 100, 100,
                              parent_, reinterpret_cast<HMENU>(50), nullptr, nullptr);
  for (const wchar_t* s : {L"cherry", L"Apple", L"banana"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
  // A start index of -1 searches from the first item. Sorting gives Apple, banana, cherry, so
  // "apple" is found at 0 whatever its case.
  EXPECT_EQ(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"apple")), 0);
  EXPECT_EQ(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"cherry")), 2);
  SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"first"));  // insert ignores sorting
  EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"FIR")), 0);
  SendMessageW(list, LB_SETITEMDATA, 1, 77);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 1, 0), 77);
  ClearLog();
  RECT item;
  // The rows are now first, Apple, banana, cherry, so index 2 is banana. Its rectangle is relative
  // to the list, hence the list's own offset of 10 in the click below.
  SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  pw::InjectClick(Pt(10 + 5, 10 + item.top + 2));
  Pump();
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Notes(50), (std::vector<WORD>{LBN_SELCHANGE}));
  pw::InjectKeyPress(VK_DOWN);
  pw::InjectKeyPress(VK_DOWN);  // already at the end: no change, no notice
  Pump();
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
  // The log still holds the click's code. The first key press, from 2 to 3, adds the second.
  EXPECT_EQ(Notes(50).size(), 2u);
  // The reply is the number of items left, 4 - 1 = 3. The deleted item was the selected one, so no
  // selection remains.
  EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 3, 0), 3);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 9, 0), LB_ERR);
}

TEST_F(ListComboTest, DropDownListOpensChoosesAndCloses) {
  HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 10, 10,
                               150, 200, parent_, reinterpret_cast<HMENU>(60), nullptr, nullptr);
  RECT r;
  GetWindowRect(combo, &r);
  EXPECT_LT(r.bottom - r.top, 40);  // the window is the field; 200 is the dropped height
  RECT dropped;
  SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 200);
  for (const wchar_t* s : {L"北京", L"上海", L"安庆"}) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(TextOfWindow(combo), L"北京");
  ClearLog();
  pw::InjectClick(Pt(30, 20));  // opens
  Pump();
  EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  EXPECT_TRUE(IsWindowVisible(info.hwndList));
  RECT second;
  SendMessageW(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&second));
  RECT lr;
  GetWindowRect(info.hwndList, &lr);
  // The row rectangle is in the list's client coordinates and lr is in screen coordinates; the 1
  // steps over the list's border, and 5 and 2 reach inside the row.
  POINT p{lr.left + 1 + 5, lr.top + 1 + second.top + 2};
  pw::InjectClick(p);
  Pump();
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(TextOfWindow(combo), L"安庆");
  // The first click gives focus and opens the list. The second closes it before the new selection
  // is reported, and the comparison depends on that order.
  const std::vector<WORD> want = {CBN_SETFOCUS, CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE, CBN_SELENDOK};
  EXPECT_EQ(Notes(60), want);
  // Keys move the selection; a press outside an open list cancels it.
  pw::InjectKeyPress(VK_UP);
  Pump();
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // This point is inside the parent but clear of the combo, which spans 10 to 160 across and 10 to
  // 210 down when open.
  pw::InjectClick(Pt(250, 250));
  Pump();
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
}

class OwnerCombo : public CComboBox {
 public:
  std::vector<UINT> measured;
  std::vector<std::pair<UINT, UINT>> drawn;  // item, state
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    measured.push_back(mis->itemID);
    // A height that depends on the item shows whether each row keeps its own: item 1 must come
    // back as 21.
    mis->itemHeight = 20 + mis->itemID;
  }
  void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.emplace_back(dis->itemID, dis->itemState); }
};

TEST_F(ListComboTest, OwnerDrawnVariableComboMeasuresEachItemAndDrawsItsField) {
  CWnd host;
  host.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 400, 0, 200, 200, nullptr, nullptr);
  OwnerCombo combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                           CRect(0, 0, 150, 150), &host, 61));
  combo.AddString(L"a");
  combo.AddString(L"b");
  // One call per added string, in order; an extra measurement for the field would fail here.
  EXPECT_EQ(combo.measured, (std::vector<UINT>{0, 1}));
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  combo.GetComboBoxInfo(&info);
  EXPECT_EQ(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 1, 0), 21);
  combo.SetCurSel(1);
  pw::PaintPending();
  ASSERT_FALSE(combo.drawn.empty());
  EXPECT_EQ(combo.drawn.back().first, 1u);
  // This state bit marks drawing in the combo's field, as opposed to a row of its list.
  EXPECT_TRUE(combo.drawn.back().second & ODS_COMBOBOXEDIT);
  CStringW text;
  combo.GetLBText(0, text);
  EXPECT_EQ(text.str(), L"a");
}

}  // namespace
