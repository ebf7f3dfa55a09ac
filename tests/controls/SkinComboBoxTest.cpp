// The skinned combo boxes built over template combo boxes in a demo dialog: the parts' layout, the
// drop list dropped by the button, choosing by mouse and moving by keys, the list hiding when it
// loses the focus, the item operations, row heights following the list's font, and every GDI
// object given back.
#include <memory>
#include <vector>

#include "ControlsFixture.h"
#include "controls/CSkinComboBox.h"
#include "platform/win/CDialog.h"
#include "platform/win/CWinApp.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_COMBO_DEMO = 9930;
constexpr int IDC_CITY = 9931;
constexpr int IDC_YEAR = 9932;
constexpr pw::DialogItem kComboItems[] = {
    {L"Static", -1, 8, 10, 30, 10, WS_VISIBLE, L"城市："},
    {L"ComboBox", IDC_CITY, 40, 8, 70, 90, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, L""},
    {L"Static", -1, 120, 10, 30, 10, WS_VISIBLE, L"年份："},
    {L"ComboBox", IDC_YEAR, 150, 8, 60, 60, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, L""},
};
constexpr pw::DialogTemplate kComboDemo{IDD_COMBO_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 220, 110, L"下拉框演示",
                                        L"宋体", 9, kComboItems, std::size(kComboItems)};
// The fourth argument of SetWindowPos in OnInitDialog fixes the width at 100, while the height of
// 20 comes from the combo box itself once its selection field is set to 14.
constexpr int kCityX = 60, kCityY = 12;  // the city combo box: 100 x 20 pixels here

// Holds one combo box of each skinned class. The members outlive the dialog's window, so a test
// can destroy the window first and let the objects go afterwards.
class ComboDemoDialog : public CDialog {
 public:
  ComboDemoDialog() : CDialog(IDD_COMBO_DEMO) {}
  CSkinComboBox city;
  CEngComComboBox year;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // A 100 x 20 combo box as a plug-in places it.
    GetDlgItem(IDC_CITY)->SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 14);
    CRect r;
    GetDlgItem(IDC_CITY)->GetWindowRect(&r);
    // The template combo box gets its final place and size before it is subclassed, so the parts
    // checked by the tests belong to a 100 x 20 control. r is in screen coordinates, and only its
    // height is used.
    GetDlgItem(IDC_CITY)->SetWindowPos(nullptr, kCityX, kCityY, 100, r.Height(), SWP_NOZORDER);
    city.SubclassDlgItem(IDC_CITY, this);
    for (const wchar_t* c : {L"北京", L"上海", L"广州", L"深圳", L"安庆", L"合肥", L"杭州", L"南京", L"苏州", L"武汉",
                             L"成都", L"西安"})
      city.AddString(c);
    year.SubclassDlgItem(IDC_YEAR, this);
    // Eleven years, so index i stands for 2020 + i: the selection of 6 below shows 2026, and the
    // last index is 10.
    for (int y = 2020; y <= 2030; ++y) year.AddString(std::to_wstring(y).c_str());
    year.SetCurSel(6);
    return TRUE;
  }
  // Returning TRUE tells the system that the background is done, so no default fill goes over this
  // colour.
  BOOL OnEraseBkgnd(CDC* dc) override {
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(246, 236, 214));
    return TRUE;
  }
};

class SkinComboBoxTest : public ControlsTest {
 protected:
  // A failed ASSERT_TRUE here ends SetUp and keeps the test's body from running, so the tests can
  // take demo_ to have a window.
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterDialogTemplate(&kComboDemo);
    ASSERT_TRUE(demo_.Create(IDD_COMBO_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 620, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // clear of the host
    Pump();
    pw::PaintPending();
  }
  void TearDown() override {
    demo_.DestroyWindow();
    ControlsTest::TearDown();
  }
  // The rectangle of wnd in its parent's client coordinates. wnd must have a parent; the drop list
  // itself has none, so its rectangle is compared in screen coordinates instead.
  static CRect InParent(CWnd& wnd) {
    CRect r;
    wnd.GetWindowRect(&r);
    wnd.GetParent()->ScreenToClient(&r);
    return r;
  }
  static CStringW TextOf(CWnd& wnd) {
    CStringW text;
    wnd.GetWindowText(text);
    return text;
  }
  void ClickAt(CWnd& wnd, int x, int y) {
    pw::AdvanceTime(1000);  // two quick clicks would be a double click
    pw::InjectClick(ScreenPoint(wnd, x, y));
    Pump();
  }
  // Measures the first row. An empty list gives -1, which no expected height can equal, so a
  // missing row fails the check instead of passing for a height of 0.
  int RowHeight(CListCtrl& list) {
    CRect r;
    return list.GetItemRect(0, &r, LVIR_BOUNDS) ? r.Height() : -1;
  }
  ComboDemoDialog demo_;
};

// Checks the layout in pixels: with the combo box at 0..100, the edit covers 0..82 and the 18
// pixel button 83..101, which leaves one pixel between them and lets the button stand out one
// pixel on the right.
TEST_F(SkinComboBoxTest, ThePartsLieOverTheHiddenTemplateComboBox) {
  CSkinComboBox& city = demo_.city;
  EXPECT_FALSE(city.IsWindowVisible());
  const CRect combo = InParent(city);
  ASSERT_EQ(combo.Width(), 100);
  // The button takes its picture's size, 18 x 20.
  const CRect button = InParent(city.ButtonPart());
  EXPECT_EQ(button.Size(), CSize(18, 20));
  EXPECT_EQ(button.left, combo.right - 17);
  EXPECT_EQ(button.top, combo.top);
  const CRect edit = InParent(city.EditPart());
  EXPECT_EQ(edit, CRect(combo.left, combo.top + 1, combo.left + 82, combo.top + 19));
  EXPECT_TRUE(city.EditPart().IsWindowVisible());
  EXPECT_TRUE(city.ButtonPart().IsWindowVisible());
  // The drop list: W + 1 wide, the template's dropped height plus the combo's own less the button's.
  CDropList& drop = city.DropList();
  EXPECT_FALSE(drop.IsWindowVisible());
  EXPECT_EQ(drop.GetParent(), nullptr);
  EXPECT_TRUE(drop.GetExStyle() & WS_EX_TOOLWINDOW);
  CRect dropped;
  city.GetDroppedControlRect(&dropped);
  CRect dropRect;
  drop.GetWindowRect(&dropRect);
  // For this combo box the sum is the dropped height itself, since its own height of 20 and the
  // button's 20 cancel out.
  EXPECT_EQ(dropRect.Size(), CSize(101, dropped.Height() + combo.Height() - 20));
  CRect list = InParent(drop.List());
  // The list leaves one pixel free at the left, top and bottom of its 101 pixel wide parent but
  // reaches its right edge, so it is 100 wide and its column 99.
  EXPECT_EQ(list, CRect(1, 1, 101, dropRect.Height() - 1));
  EXPECT_EQ(drop.List().GetColumnWidth(0), 99);
  COMBOBOXINFO info{};
  // GetComboBoxInfo needs the structure's size filled in beforehand; without it the call fails and
  // hwndList would stay null whatever became of the system's list.
  info.cbSize = sizeof info;
  city.GetComboBoxInfo(&info);
  EXPECT_FALSE(::IsWindow(info.hwndList));  // the system's own list is gone
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("skin-combo.png")));
}

TEST_F(SkinComboBoxTest, TheButtonDropsTheListAndAClickedItemIsShownInTheEdit) {
  CWinApp app(L"almanac");
  CSkinComboBox& city = demo_.city;
  ClickAt(city.ButtonPart(), 9, 10);
  CDropList& drop = city.DropList();
  ASSERT_TRUE(drop.IsWindowVisible());
  EXPECT_TRUE(drop.GetExStyle() & WS_EX_TOPMOST);
  CRect combo, dropRect;
  city.GetWindowRect(&combo);
  drop.GetWindowRect(&dropRect);
  // One pixel to the left of the combo box and one below its 20 pixel button. Being 101 wide, the
  // list then ends level with the combo box's right edge: left - 1 + 101 = left + 100.
  EXPECT_EQ(dropRect.TopLeft(), CPoint(combo.left - 1, combo.top + 20 + 1));
  EXPECT_EQ(CWnd::GetFocus(), &drop.List());
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(drop, Artifact("skin-combo-dropped.png")));

  const int row = RowHeight(drop.List());
  // The middle of the fifth row, which has index 4. The list shows no header, so rows count from y
  // = 0: with rows of 16 pixels this is 64 + 8 = 72.
  ClickAt(drop.List(), 30, row * 4 + row / 2);
  EXPECT_FALSE(drop.IsWindowVisible());
  EXPECT_EQ(TextOf(city.EditPart()), L"安庆");
  EXPECT_EQ(city.GetCurSel(), 4);
}

// The keys go to the drop list because it holds the focus while dropped. Two steps down from index
// 6 give 8, and End gives 10.
TEST_F(SkinComboBoxTest, KeysMoveTheSelectionInTheDroppedListAndLeavingItHidesIt) {
  CWinApp app(L"almanac");
  CEngComComboBox& year = demo_.year;
  EXPECT_EQ(TextOf(year.EditPart()), L"2026");
  ClickAt(year.ButtonPart(), 9, 10);
  CDropList& drop = year.DropList();
  ASSERT_TRUE(drop.IsWindowVisible());
  pw::InjectKeyPress(VK_DOWN);
  pw::InjectKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(year.GetCurSel(), 8);
  pw::InjectKeyPress(VK_END);
  Pump();
  EXPECT_EQ(year.GetCurSel(), 10);
  // The last row was scrolled into view.
  EXPECT_GT(drop.List().GetTopIndex(), 0);
  // The edit part takes neither keys nor clicks: its text stays.
  year.EditPart().SendMessage(WM_KEYDOWN, VK_BACK, 0);
  year.EditPart().SendMessage(WM_CHAR, L'x', 0);
  EXPECT_EQ(TextOf(year.EditPart()).Left(4), L"2026");
  // A click elsewhere takes the focus from the list: the list goes.
  ClickAt(host_, 200, 200);
  EXPECT_FALSE(drop.IsWindowVisible());
  // The selection stands at index 10, the year 2030, yet the edit still shows 2026: moving by keys
  // changes GetCurSel without writing the edit, whereas a click on an item writes it.
  EXPECT_EQ(TextOf(year.EditPart()).Left(4), L"2026");
}

// SetCurSel gives 1 only when an item was chosen. It gives 0 both for an index past the end, which
// leaves selection and text alone, and for -1, which does clear the selection, so the result alone
// does not tell whether anything changed.
TEST_F(SkinComboBoxTest, ItemOperationsActOnTheDropListAndSetCurSelShowsTheText) {
  CSkinComboBox& city = demo_.city;
  EXPECT_EQ(city.GetCount(), 12);
  EXPECT_EQ(city.GetCurSel(), -1);
  EXPECT_EQ(city.SetCurSel(2), 1);
  EXPECT_EQ(TextOf(city.EditPart()), L"广州");
  EXPECT_EQ(city.SetCurSel(5), 1);
  EXPECT_EQ(city.GetCurSel(), 5);
  EXPECT_EQ(city.SetCurSel(40), 0);
  EXPECT_EQ(city.GetCurSel(), 5);
  EXPECT_EQ(TextOf(city.EditPart()), L"合肥");
  EXPECT_EQ(city.SetCurSel(-1), 0);
  EXPECT_EQ(city.GetCurSel(), -1);
  EXPECT_EQ(city.InsertString(0, L"天津"), 0);
  EXPECT_EQ(city.AddString(L"重庆"), 13);
  EXPECT_EQ(city.GetCount(), 14);
  // After the insertion at 0 the rows begin 天津, 北京, 上海. Deleting index 1 takes 北京 out and 上海 moves
  // up into its place.
  EXPECT_TRUE(city.DeleteString(1));
  EXPECT_FALSE(city.DeleteString(99));
  EXPECT_EQ(city.DropList().List().GetItemText(1, 0), L"上海");
  city.ResetContent();
  EXPECT_EQ(city.GetCount(), 0);
  EXPECT_EQ(city.SetCurSel(0), 0);
}

// The sign of lfHeight only tells character height from cell height, and the row takes the
// magnitude: -12 gives 16, -18 gives 22 and 22 gives 26.
TEST_F(SkinComboBoxTest, DropListRowsAreAsHighAsTheListFontPlusFour) {
  CEngComListBox& list = demo_.city.DropList().List();
  LOGFONTW lf{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  EXPECT_EQ(RowHeight(list), std::abs(lf.lfHeight) + 4);
  for (int height : {-12, -18, 22}) {
    CFont font;
    LOGFONTW f{};
    f.lfHeight = height;
    wcscpy(f.lfFaceName, L"宋体");
    font.CreateFontIndirect(&f);
    list.SetFont(&font);
    EXPECT_EQ(RowHeight(list), std::abs(height) + 4) << height;
  }
  // The last font of the loop is destroyed by now, so the list is taken off it before the fixture
  // destroys the dialog.
  list.SetFont(nullptr);
}

// The fixture's own dialog stays up and is painted before the first count, so its objects stand in
// both counts and only those of the second dialog can make a difference.
TEST_F(SkinComboBoxTest, ACombosPartsGiveBackEveryGdiObject) {
  Pump();
  pw::PaintPending();
  const auto before = platform::gdi::LiveGdiObjects();
  {
    ComboDemoDialog other;
    ASSERT_TRUE(other.Create(IDD_COMBO_DEMO, &host_));
    other.SetWindowPos(nullptr, 620, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    LOGFONTW f{};
    f.lfHeight = -14;
    wcscpy(f.lfFaceName, L"宋体");
    // A text font, a selection, a dropped list and a hovered button each take the parts through
    // another way of drawing before the window is destroyed.
    other.city.SetTextFont(f);
    other.city.SetCurSel(3);
    other.city.ShowDropDown();
    Pump();
    pw::PaintPending();
    HoverOver(other.city.ButtonPart(), 5, 5);
    pw::PaintPending();
    other.DestroyWindow();
  }
  Pump();
  pw::PaintPending();
  const auto after = platform::gdi::LiveGdiObjects();
  EXPECT_EQ(after, before) << Describe(before) << " before, " << Describe(after) << " after";
}

}  // namespace
