// The skinned list box and list with header, each in a demo dialog as a plug-in places them:
// simple mode, selection, sorting by header clicks, column tracking, row heights following the
// font, the colours of rows, and the picture scroll bar beside the list following its scrolling.
#include <filesystem>
#include <memory>
#include <vector>

#include "ControlsFixture.h"
#include "controls/CSkinListCtrl.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/CDialog.h"
#include "platform/win/CWinApp.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_LIST_DEMO = 9910;
constexpr int IDC_LIST_BOX = 9911;
constexpr int IDC_REPORT = 9912;

// The styles a plug-in gives its template lists: owner-drawn from creation on.
constexpr DWORD kListStyle = WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL;
constexpr pw::DialogItem kListItems[] = {
    {L"SysListView32", IDC_LIST_BOX, 8, 8, 80, 72, kListStyle, L""},
    {L"SysListView32", IDC_REPORT, 100, 8, 180, 72, kListStyle, L""},
};
constexpr pw::DialogTemplate kListDemo{IDD_LIST_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 300, 88, L"列表演示",
                                       L"宋体", 9, kListItems, std::size(kListItems)};

// The fills and text colours lie far apart, so a pixel tells whether it belongs to a plain or a
// selected row.
constexpr COLORREF kText = RGB(0xF6, 0xE3, 0xB4), kBack = RGB(40, 24, 16);
constexpr COLORREF kSelText = RGB(255, 255, 255), kSelBack = RGB(150, 30, 20);

// Shows the same class in its two modes: listBox is the simple list without a header, while report
// has three columns and a header that sorts. Each control is subclassed before anything else is
// called on it, because those calls work on its window.
class ListDemoDialog : public CDialog {
 public:
  ListDemoDialog() : CDialog(IDD_LIST_DEMO) {}
  CEngComListBox listBox;
  CEngComListBox report;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    listBox.SubclassDlgItem(IDC_LIST_BOX, this);
    listBox.Init(false, true, true);
    listBox.SetTextColor(RGB(0, 0, 0));
    listBox.SetBkColor(RGB(255, 255, 255));
    listBox.SetSelColor(RGB(255, 255, 255), RGB(0, 0, 0));
    for (const wchar_t* city : {L"北京", L"上海", L"广州", L"深圳", L"安庆"}) listBox.AddString(city);
    listBox.SetFont(GetFont());

    report.SubclassDlgItem(IDC_REPORT, this);
    // The columns take up 0..60, 60..180 and 180..260 pixels. The tests aim their clicks and pixel
    // checks by these ranges.
    report.InsertColumn(0, L"序号", LVCFMT_LEFT, 60);
    report.InsertColumn(1, L"事项", LVCFMT_LEFT, 120);
    report.InsertColumn(2, L"日期", LVCFMT_LEFT, 80);
    report.Init(true, false, true);
    report.SetTextColor(kText);
    report.SetBkColor(kBack);
    report.SetSelColor(kSelText, kSelBack);
    report.SetHeaderTextColor(RGB(0x46, 0x18, 0x0B));  // dark ink on the gold header
    const wchar_t* things[] = {L"立春", L"雨水", L"惊蛰", L"春分", L"清明", L"谷雨"};
    // Row i gets the number 30 - i both as text and as item data, so the list starts in descending
    // order, from 30 down to 1, and an ascending sort by data visibly turns it round.
    for (int i = 0; i < 30; ++i) {
      const int row = report.AddString(std::to_wstring(30 - i).c_str());
      report.SetItemText(row, 1, things[i % 6]);
      report.SetItemText(row, 2, (L"二月" + std::to_wstring(i + 1) + L"日").c_str());
      report.SetItemData(row, static_cast<DWORD_PTR>(30 - i));
    }
    report.SetFont(GetFont());
    return TRUE;
  }
};

class SkinListCtrlTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterDialogTemplate(&kListDemo);
    ASSERT_TRUE(demo_.Create(IDD_LIST_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pw::PaintPending();
  }
  void TearDown() override {
    demo_.DestroyWindow();
    ControlsTest::TearDown();
  }
  // Asks the list by message for its header window, so the tests measure and click the real window
  // independently of the Header() object.
  HWND HeaderOf(CListCtrl& list) { return reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER)); }
  // Measures row 0 and gives -1 when the list is empty, so a missing row cannot pass for a valid
  // height.
  int RowHeight(CListCtrl& list) {
    CRect r;
    return list.GetItemRect(0, &r, LVIR_BOUNDS) ? r.Height() : -1;
  }
  std::vector<CStringW> FirstColumn(CListCtrl& list, int rows) {
    std::vector<CStringW> texts;
    for (int i = 0; i < rows; ++i) texts.push_back(list.GetItemText(i, 0));
    return texts;
  }
  // x counts from the header's left edge and chooses the column: 30 is in the first, 90 in the
  // second and 200 in the third. y = 8 lies within the header's 24 pixels.
  void ClickHeader(CListCtrl& list, int x) {
    pw::AdvanceTime(1000);  // two quick clicks would be a double click
    pw::InjectClick(ScreenPoint(HeaderOf(list), x, 8));
    Pump();
  }
  ListDemoDialog demo_;
};

TEST_F(SkinListCtrlTest, ASimpleListOfNoWidthGetsOneColumnOf100PixelsAndNoHeader) {
  CSkinListCtrl list;
  // The left and right edges are both 10, so the list has no width from which a column width could
  // be taken, and Init falls back to 100.
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 10, 90), &host_, 77));
  list.Init(false, true, true);
  EXPECT_EQ(list.GetColumnWidth(0), 100);
  wchar_t heading[16] = {0};
  // The mask asks for the text alone, and the control copies at most 16 characters, the
  // terminating null included, into heading.
  LVCOLUMNW col{LVCF_TEXT, 0, 0, heading, 16, 0};
  ASSERT_TRUE(list.SendMessage(LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&col)));
  EXPECT_STREQ(heading, L"ITEM");
  EXPECT_FALSE(::IsWindowVisible(HeaderOf(list)));
  // Create was given neither of these two styles, so the control has added them itself.
  EXPECT_EQ(list.GetStyle() & (LVS_OWNERDRAWFIXED | LVS_SINGLESEL), LVS_OWNERDRAWFIXED | LVS_SINGLESEL);
  // The plain list has no scroll pictures, so no picture bar.
  EXPECT_EQ(::GetDlgItem(host_, CSkinListCtrl::kScrollBarId), nullptr);
  list.DestroyWindow();
}

// Five items make 0 to 4 valid. SetCurSel refuses 9 and -7 and keeps the selection, while -1
// clears it and still gives 0, the same value as a refusal.
TEST_F(SkinListCtrlTest, SelectionByCallsByMouseAndByKeysKeepsOneSelectedItem) {
  CWinApp app(L"almanac");
  CEngComListBox& list = demo_.listBox;
  EXPECT_EQ(list.GetCurSel(), -1);
  EXPECT_EQ(list.SetCurSel(1), TRUE);
  CStringW text;
  list.GetItemText(text);
  EXPECT_EQ(text, L"上海");
  EXPECT_EQ(list.SetCurSel(3), TRUE);
  EXPECT_EQ(list.GetCurSel(), 3);
  EXPECT_EQ(list.GetNextItem(3, LVNI_SELECTED), -1);  // the one before let go
  EXPECT_EQ(list.SetCurSel(9), FALSE);
  EXPECT_EQ(list.SetCurSel(-7), FALSE);
  EXPECT_EQ(list.GetCurSel(), 3);
  EXPECT_EQ(list.SetCurSel(-1), 0);
  EXPECT_EQ(list.GetCurSel(), -1);
  list.GetItemText(text);
  EXPECT_EQ(text, L"");

  const int row = RowHeight(list);
  // The middle of the third row. The header is hidden, so rows count from the top of the client
  // area: with rows of 16 pixels y is 32 + 8 = 40.
  pw::InjectClick(ScreenPoint(list, 30, row * 2 + row / 2));
  Pump();
  EXPECT_EQ(list.GetCurSel(), 2);
  pw::InjectKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(list.GetCurSel(), 3);
  pw::InjectKeyPress(VK_HOME);
  Pump();
  EXPECT_EQ(list.GetCurSel(), 0);
  // This overload reads the given row whatever is selected; row 0 is the selected one here.
  list.GetItemText(4, text);
  EXPECT_EQ(text, L"安庆");
}

TEST_F(SkinListCtrlTest, RowsAreDrawnInTheListsColoursAndTheSelectedRowInTheSelectionColours) {
  CEngComListBox& report = demo_.report;
  ASSERT_TRUE(report.SetCurSel(1));
  pw::PaintPending();
  const int row = RowHeight(report);
  CRect header;
  ::GetWindowRect(HeaderOf(report), &header);
  // The header covers the top of the list's client area, so the first row starts below it. With a
  // header of 24 and rows of 16, the middles of the first two rows are at y = 32 and y = 48.
  const int top = header.Height();
  // Right of each cell's text: the row's fill.
  EXPECT_TRUE(Near(PixelAt(report, 55, top + row / 2), kBack)) << std::hex << PixelAt(report, 55, top + row / 2);
  EXPECT_TRUE(Near(PixelAt(report, 55, top + row + row / 2), kSelBack));
  // x = 255 is in the third column, which shows that the selection fill runs through the whole row
  // and not just its first cell.
  EXPECT_TRUE(Near(PixelAt(report, 255, top + row + row / 2), kSelBack));
  // Some pixel of the first row's text shows the text colour.
  bool textSeen = false;
  // Scans the first row's text for one pixel near kText. The wide tolerance of 40 allows for
  // smoothed glyph edges that blend into the fill.
  for (int y = top; y < top + row && !textSeen; ++y)
    for (int x = 5; x < 30 && !textSeen; ++x) textSeen = Near(PixelAt(report, x, y), kText, 40);
  EXPECT_TRUE(textSeen);
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("list-box-and-header.png")));
}

TEST_F(SkinListCtrlTest, AHeaderClickSortsByItemDataAndASecondClickOnlyTakesTheMarkAway) {
  CEngComListBox& report = demo_.report;
  CSkinHeaderCtrl& header = report.Header();
  EXPECT_EQ(header.SortedColumn(), -1);
  EXPECT_EQ(FirstColumn(report, 3), (std::vector<CStringW>{L"30", L"29", L"28"}));
  ClickHeader(report, 90);  // the second column
  EXPECT_EQ(header.SortedColumn(), 1);
  // The order comes from the item data and not from the clicked column's text. A sort by the first
  // column's text would differ too, putting 10 straight after 1.
  EXPECT_EQ(FirstColumn(report, 3), (std::vector<CStringW>{L"1", L"2", L"3"}));
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("list-header-sorted.png")));
  // New data that a sort would reorder: the second click leaves the order alone.
  report.SetItemData(0, 99);
  ClickHeader(report, 90);
  EXPECT_EQ(header.SortedColumn(), -1);
  EXPECT_EQ(FirstColumn(report, 2), (std::vector<CStringW>{L"1", L"2"}));
  // Another column sorts again.
  ClickHeader(report, 200);
  // This click does sort: the data now run from 2 to 30 and then 99, so the item "1" ends up in
  // row 29 and "30" in row 28.
  EXPECT_EQ(header.SortedColumn(), 2);
  EXPECT_EQ(report.GetItemText(29, 0), L"1");
  // Ordering by data: items with equal data keep their order.
  report.SetItemData(28, 99);
  report.Sort(0);
  EXPECT_EQ(report.GetItemText(28, 0), L"30");
  EXPECT_EQ(report.GetItemText(29, 0), L"1");
}

// The divider between the first two columns is at x = 60, the first column's width. Dragging it by
// 30 pixels must give a width of 90, and releasing the button must not count as a header click, so
// there is no sort mark and row 0 still reads 30.
TEST_F(SkinListCtrlTest, DraggingAColumnDividerTracksWithoutSorting) {
  CEngComListBox& report = demo_.report;
  CSkinHeaderCtrl& header = report.Header();
  const HWND headerWnd = HeaderOf(report);
  pw::InjectMouseMove(ScreenPoint(headerWnd, 60, 8));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, ScreenPoint(headerWnd, 60, 8));
  // The press is handled before the pointer moves on, so the tracking state can be checked between
  // the two.
  Pump();
  EXPECT_TRUE(header.IsTracking());
  pw::InjectMouseMove(ScreenPoint(headerWnd, 90, 8));
  Pump();
  EXPECT_EQ(report.GetColumnWidth(0), 90);
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(headerWnd, 90, 8));
  Pump();
  EXPECT_FALSE(header.IsTracking());
  EXPECT_EQ(header.SortedColumn(), -1);
  EXPECT_EQ(report.GetItemText(0, 0), L"30");
  // The wider first column is drawn in the row's fill where the second began before.
  const int row = RowHeight(report);
  CRect headerRect;
  ::GetWindowRect(headerWnd, &headerRect);
  EXPECT_TRUE(Near(PixelAt(report, 85, headerRect.Height() + row / 2), kBack));
}

// Rows are the font's height plus 4: the dialog's 12 pixel font gives 16, and the 20 pixel font
// set below gives 24. The header's 24 comes from its picture and does not depend on the font.
TEST_F(SkinListCtrlTest, TheHeaderTakesItsPicturesHeightAndRowsFollowTheFont) {
  CEngComListBox& report = demo_.report;
  CRect header;
  ::GetWindowRect(HeaderOf(report), &header);
  EXPECT_EQ(header.Height(), 24);  // header_bk.png
  EXPECT_EQ(RowHeight(report), 12 + 4);  // 宋体 9: 12 pixels
  CFont big;
  LOGFONTW lf{};
  lf.lfHeight = -20;
  wcscpy(lf.lfFaceName, L"宋体");
  big.CreateFontIndirect(&lf);
  report.SetFont(&big);
  EXPECT_EQ(RowHeight(report), 24);
  // Sizing the list lays the header out again at the picture's height.
  report.SetWindowPos(nullptr, 0, 0, 280, 100, SWP_NOMOVE | SWP_NOZORDER);
  ::GetWindowRect(HeaderOf(report), &header);
  EXPECT_EQ(header.Height(), 24);
  // big is destroyed when the test returns, before TearDown destroys the dialog, so the list goes
  // back to the dialog's font first.
  report.SetFont(demo_.GetFont());
}

// The bar is a separate window that starts where the list ends, so the list keeps its full width
// for its rows.
TEST_F(SkinListCtrlTest, ThePictureScrollBarBesideTheListFollowsItsScrolling) {
  CEngComListBox& report = demo_.report;
  CSkinVertScrollBar& bar = report.VertScrollBar();
  ASSERT_TRUE(bar.GetSafeHwnd());
  EXPECT_EQ(bar.GetDlgCtrlID(), static_cast<int>(CSkinListCtrl::kScrollBarId));
  CRect list, barRect;
  report.GetWindowRect(&list);
  bar.GetWindowRect(&barRect);
  EXPECT_EQ(barRect.left, list.right);
  EXPECT_EQ(barRect.Width(), report.GetScrollWidth());
  EXPECT_EQ(barRect.Height(), list.Height());
  // The native bars stay hidden and take no room.
  CRect client;
  report.GetClientRect(&client);
  EXPECT_EQ(client.Width(), list.Width());
  const int top = bar.ThumbTop();
  // Wheel messages go to the window with the focus.
  report.SetFocus();
  // -120 is one wheel notch towards the user. It scrolls three rows, so row 3 becomes the top one
  // and the thumb moves down.
  pw::InjectMouseWheel(-120, ScreenPoint(report, 40, 60));
  Pump();
  EXPECT_EQ(report.GetTopIndex(), 3);
  EXPECT_GT(bar.ThumbTop(), top);
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("list-scrolled.png")));
  // The simple list box fits its items: its bar has no thumb to move.
  EXPECT_EQ(demo_.listBox.GetScrollLimit(SB_VERT), 0);
}

// The list is set up while the program folder points to an empty directory, so no picture can be
// found. It must still take a row and paint without them.
TEST_F(SkinListCtrlTest, MissingScrollAndHeaderPicturesGiveNoBarAndAHeaderOfNoHeight) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "skinlist-no-pictures";
  std::filesystem::create_directories(empty);
  platform::SetProgramFolderForTesting(empty);
  auto list = std::make_unique<CEngComListBox>();
  ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 200, 120), &host_, 78));
  list->InsertColumn(0, L"名称", LVCFMT_LEFT, 100);
  list->Init(true, false, true);
  // The folder setting outlives this test, so it is put back as soon as the list is set up and
  // later tests find their pictures again.
  platform::SetProgramFolderForTesting(ALMANAC_APP_DIR);
  EXPECT_EQ(::GetDlgItem(host_, CSkinListCtrl::kScrollBarId), nullptr);
  CRect header;
  ::GetWindowRect(HeaderOf(*list), &header);
  EXPECT_EQ(header.Height(), 0);
  list->AddString(L"一");
  pw::PaintPending();
  list->DestroyWindow();
}

TEST_F(SkinListCtrlTest, ListsHeadersAndTheirBarsGiveBackEveryGdiObject) {
  // The first count is taken without the fixture's dialog, so nothing of it can change between the
  // two counts. TearDown calls DestroyWindow on the same dialog once more.
  demo_.DestroyWindow();
  Pump();
  pw::PaintPending();
  const auto before = platform::gdi::LiveGdiObjects();
  {
    ListDemoDialog other;
    ASSERT_TRUE(other.Create(IDD_LIST_DEMO, &host_));
    other.report.SetCurSel(2);
    CFont line;
    LOGFONTW lf{};
    lf.lfHeight = -14;
    lf.lfWeight = FW_BOLD;
    wcscpy(lf.lfFaceName, L"宋体");
    line.CreateFontIndirect(&lf);
    // Gives row 1 a font of its own, so drawing has to switch between that font and the list's
    // within one paint.
    other.report.SetLineFont(1, line);
    pw::PaintPending();
    // Sorts by the first column, so the header is also painted with its sort mark before the
    // count.
    ClickHeader(other.report, 30);
    other.report.SetFocus();
    pw::InjectMouseWheel(-120, ScreenPoint(other.report, 40, 60));
    Pump();
    pw::PaintPending();
    // The window goes while line still exists. line is declared after other and is therefore
    // destroyed before it at the end of the block, so without this call the dialog would outlast a
    // font that one of its rows was given.
    other.DestroyWindow();
  }
  Pump();
  pw::PaintPending();
  const auto after = platform::gdi::LiveGdiObjects();
  EXPECT_EQ(after, before) << Describe(before) << " before, " << Describe(after) << " after";
}

}  // namespace
