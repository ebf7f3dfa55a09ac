// The report list with its header in a demo dialog, as a plug-in places it: titles and alignments,
// fixed row heights, the plain and picture headers, cell texts cut to their cells, column pictures,
// row commands reaching the operator, and thumb drags scrolling along one axis only.
#include <memory>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/CEngComListCtrl.h"
#include "controls/ImagePack.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/win/CDialog.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WindowDc.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_REPORT_DEMO = 9920;
constexpr int IDC_PEOPLE = 9921;
constexpr DWORD kListStyle = WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | WS_VSCROLL | WS_HSCROLL;
constexpr pw::DialogItem kReportItems[] = {
    {L"SysListView32", IDC_PEOPLE, 6, 6, 250, 120, kListStyle, L""},
};
constexpr pw::DialogTemplate kReportDemo{IDD_REPORT_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 262, 132,
                                         L"报表演示", L"宋体", 9, kReportItems, std::size(kReportItems)};
constexpr COLORREF kListBack = RGB(252, 244, 230);
constexpr COLORREF kSelected = RGB(254, 248, 225);
constexpr const wchar_t* kDeletePicture = L"Image/Normal/PeopleList/删除-1.png";

// Keeps every command the list hands over.
struct RecordingOperator : IOperaterEntity {
  LRESULT OnOperate(UINT listId, CStringW command) override {
    calls.emplace_back(listId, command);
    return 77;
  }
  std::vector<std::pair<UINT, CStringW>> calls;
};

class ReportDemoDialog : public CDialog {
 public:
  ReportDemoDialog() : CDialog(IDD_REPORT_DEMO) {}
  CEngComListCtrl people;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    people.SubclassDlgItem(IDC_PEOPLE, this);
    people.SetBkColor(kListBack);
    people.InsertColumn(0, L"姓名", LVCFMT_LEFT, 110, 0);
    people.InsertColumn(1, L"生日", LVCFMT_CENTER, 150, 1);
    people.InsertColumn(2, L"操作", LVCFMT_RIGHT, 120, 2);
    const wchar_t* names[] = {L"张三", L"李四", L"王五", L"赵六"};
    for (int i = 0; i < 12; ++i) {
      const int row = people.InsertItem(i, names[i % 4]);
      people.SetItemText(row, 1, (L"农历二月初" + std::to_wstring(i % 9 + 1)).c_str());
    }
    return TRUE;
  }
};

class EngComListCtrlTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterDialogTemplate(&kReportDemo);
    ASSERT_TRUE(demo_.Create(IDD_REPORT_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 200, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pw::PaintPending();
  }
  void TearDown() override {
    demo_.DestroyWindow();
    ControlsTest::TearDown();
  }
  int HeaderHeight() {
    CRect r;
    demo_.people.Header().GetWindowRect(&r);
    return r.Height();
  }
  CRect Row(int i) {
    CRect r;
    demo_.people.GetItemRect(i, &r, LVIR_BOUNDS);
    return r;
  }
  ReportDemoDialog demo_;
};

}  // namespace

TEST_F(EngComListCtrlTest, TitlesAlignmentsAndFixedRowHeights) {
  CEngComListCtrl& list = demo_.people;
  EXPECT_EQ(list.Header().Alignments(), L"012");
  // A column inserted in front still takes the last title slot.
  list.InsertColumn(0, L"序", 0x40, 30, 0);
  EXPECT_EQ(list.Header().Alignments(), L"0121");
  EXPECT_EQ(list.Header().TitleCount(), 4);
  EXPECT_TRUE(list.GetStyle() & LVS_OWNERDRAWFIXED);
  EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_DOUBLEBUFFER);
  EXPECT_EQ(HeaderHeight(), 26);
  EXPECT_EQ(Row(0).Height(), 30);
  EXPECT_EQ(Row(5).top - Row(4).top, 30);
  list.SetRowHeigt(24);
  EXPECT_EQ(Row(0).Height(), 24);
  EXPECT_EQ(Row(5).top - Row(4).top, 24);
}

TEST_F(EngComListCtrlTest, ThePlainHeaderAndRowsDrawInTheirColours) {
  CEngComListCtrl& list = demo_.people;
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  pw::PaintPending();
  // Header fill between titles, the light rule along its bottom.
  EXPECT_TRUE(Near(PixelAt(list.Header(), 100, 3), RGB(248, 232, 206)));
  EXPECT_TRUE(Near(PixelAt(list.Header(), 100, HeaderHeight() - 1), RGB(235, 212, 177)));
  const int top = HeaderHeight();
  EXPECT_TRUE(Near(PixelAt(list, 100, top + 4), kListBack));
  EXPECT_TRUE(Near(PixelAt(list, 100, top + 30 + 4), kSelected));
  EXPECT_TRUE(Near(PixelAt(list, 100, top + 29), RGB(185, 147, 100)));  // the row's bottom rule
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("report-list-plain.png")));

  list.SetHeaderTextColor(RGB(120, 20, 10));
  list.SetDrawHeadBk();
  pw::PaintPending();
  // The left cap at the header's left edge, a separator after the first column.
  EXPECT_TRUE(Near(PixelAt(list.Header(), 1, 12), PictureOver(L"Image/Normal/PeopleList/标题栏-1.png", 1, 12, 0), 8));
  EXPECT_FALSE(Near(PixelAt(list.Header(), 110, 12), PixelAt(list.Header(), 100, 12), 8));
  // Picture mode draws the grid line at every cell's left edge.
  EXPECT_TRUE(Near(PixelAt(list, 110, top + 12), RGB(185, 147, 100)));
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("report-list-pictures.png")));
}

TEST_F(EngComListCtrlTest, CellTextsAreCutByCharacterPairsWithDots) {
  CWindowDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CFont* old = dc.SelectObject(&demo_.people.ListFont());
  const CStringW text = L"一二三四五六七八九十";
  const int full = dc.GetTextExtent(text).cx;
  EXPECT_EQ(CEngComListCtrl::FitText(dc, text, full + 5), text);
  const CStringW cut = CEngComListCtrl::FitText(dc, text, full / 2);
  ASSERT_GT(cut.GetLength(), 3);
  EXPECT_EQ(cut.Right(3), L"...");
  EXPECT_EQ((text.GetLength() - (cut.GetLength() - 3)) % 2, 0);  // whole pairs taken away
  EXPECT_LE(dc.GetTextExtent(cut.Left(cut.GetLength() - 3)).cx, full / 2 - 20);
  EXPECT_EQ(CEngComListCtrl::FitText(dc, text, 12), L"...");
  dc.SelectObject(old);
}

TEST_F(EngComListCtrlTest, RowCommandsInTheSelectedRowReachTheOperator) {
  CEngComListCtrl& list = demo_.people;
  list.AddCommand(kDeletePicture, L"删除", 0);
  list.AddCommand(L"Image/Normal/PeopleList/修改-1.png", L"修改", 0);
  ASSERT_EQ(list.Commands().size(), 2u);
  EXPECT_EQ(list.Commands()[0]->name, L"删除-2.png");  // plain mode names
  list.SetCommandColumn(3);
  RecordingOperator op;
  list.SetOperaterEntity(&op);
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  pw::PaintPending();
  const RECT first = list.Commands()[0]->rect;
  const RECT second = list.Commands()[1]->rect;
  const CRect row = Row(2);
  // 5 px in from the command column's left edge, centred in the row, the second 5 px after.
  EXPECT_EQ(first.left, 260 + 5);
  EXPECT_EQ(first.top, row.top + (30 - 16) / 2);
  EXPECT_EQ(second.left, first.right + 5);
  EXPECT_TRUE(Near(PixelAt(list, first.left + 8, first.top + 8), PictureOver(kDeletePicture, 8, 8, kSelected), 8));
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("report-list-commands.png")));

  pw::InjectClick(ScreenPoint(list, second.left + 4, second.top + 4));
  Pump();
  ASSERT_EQ(op.calls.size(), 1u);
  EXPECT_EQ(op.calls[0].first, static_cast<UINT>(IDC_PEOPLE));
  EXPECT_EQ(op.calls[0].second, L"修改-2.png");
  EXPECT_EQ(list.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(first.left + 2, first.top + 2)), 77);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);  // a command click selects nothing
  // Elsewhere a click is the list's own: it selects the row.
  pw::AdvanceTime(1000);
  pw::InjectClick(ScreenPoint(list, 50, Row(4).top + 10));
  Pump();
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 4);
  EXPECT_EQ(op.calls.size(), 2u);
  // Without an operator a command click ends there.
  list.SetOperaterEntity(nullptr);
  pw::PaintPending();
  const RECT moved = list.Commands()[0]->rect;
  EXPECT_EQ(list.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(moved.left + 2, moved.top + 2)), 0);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 4);
}

TEST_F(EngComListCtrlTest, ColumnPicturesAndCheckBoxesComeBeforeTheText) {
  CEngComListCtrl& list = demo_.people;
  std::unique_ptr<Gdiplus::Image> on(LoadSkinPicture(L"Image/Normal/PeopleList/箭头下-1.png"));
  std::unique_ptr<Gdiplus::Image> off(LoadSkinPicture(L"Image/Normal/PeopleList/箭头右-1.png"));
  std::unique_ptr<Gdiplus::Image> later(LoadSkinPicture(kDeletePicture));
  Gdiplus::Image *a = nullptr, *b = nullptr;
  EXPECT_FALSE(list.FindColImage(1, a, b));
  list.SetColImage(1, on.get(), off.get());
  list.SetColImage(1, later.get(), later.get());
  ASSERT_TRUE(list.FindColImage(1, a, b));
  EXPECT_EQ(a, on.get());
  EXPECT_EQ(b, off.get());
  list.EnableCheck(true);
  list.SetCheck(0, TRUE);
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  pw::PaintPending();
  const int top = HeaderHeight();
  const int y = top + (30 - 12) / 2 + 6;
  // Row 0 selected: the selected picture at 110 + 5; row 1: the other picture.
  EXPECT_TRUE(Near(PixelAt(list, 115 + 6, y), PictureOver(L"Image/Normal/PeopleList/箭头下-1.png", 6, 6, kSelected), 8))
      << std::hex << PixelAt(list, 115 + 6, y) << " " << PictureOver(L"Image/Normal/PeopleList/箭头下-1.png", 6, 6, kSelected);
  EXPECT_TRUE(Near(PixelAt(list, 115 + 6, y + 30), PictureOver(L"Image/Normal/PeopleList/箭头右-1.png", 6, 6, kListBack), 8));
  // Check boxes: ticked in row 0, unticked in row 1, 5 px in.
  const int cy = top + (30 - 13) / 2 + 6;
  EXPECT_TRUE(Near(PixelAt(list, 5 + 6, cy), PictureOver(L"Image/Normal/MainFrm/勾选框-4.png", 6, 6, kSelected), 8));
  EXPECT_TRUE(Near(PixelAt(list, 5 + 6, cy + 30), PictureOver(L"Image/Normal/MainFrm/勾选框-1.png", 6, 6, kListBack), 8));
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("report-list-pictures-checks.png")));
  list.DestroyWindow();  // the list must not draw the caller's pictures after they go
}

TEST_F(EngComListCtrlTest, DraggingTheVerticalThumbScrollsOnlyVertically) {
  CEngComListCtrl& list = demo_.people;
  list.Scroll(CSize(40, 0));
  const int hBefore = list.GetScrollPos(SB_HORZ);
  ASSERT_GT(hBefore, 0);
  list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 4), 0);
  EXPECT_GT(list.GetTopIndex(), 0);
  EXPECT_EQ(list.GetScrollPos(SB_HORZ), hBefore);
  // A horizontal drag back to 0 leaves the rows where they are.
  const int top = list.GetTopIndex();
  list.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
  EXPECT_EQ(list.GetScrollPos(SB_HORZ), 0);
  EXPECT_EQ(list.GetTopIndex(), top);
  // An empty list has nothing to scroll and does not divide by its empty range.
  list.DeleteAllItems();
  list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 3), 0);
  EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST_F(EngComListCtrlTest, TheListAndHeaderGiveBackEveryGdiObject) {
  demo_.DestroyWindow();
  Pump();
  const auto before = platform::gdi::LiveGdiObjects();
  {
    ReportDemoDialog other;
    ASSERT_TRUE(other.Create(IDD_REPORT_DEMO, &host_));
    other.people.SetDrawHeadBk();
    other.people.AddCommand(kDeletePicture, L"删除", 0);
    other.people.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    pw::PaintPending();
    other.DestroyWindow();
  }
  Pump();
  const auto after = platform::gdi::LiveGdiObjects();
  EXPECT_EQ(Describe(after), Describe(before));
}
