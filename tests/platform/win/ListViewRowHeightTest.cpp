// Owner-drawn list views take their row height from WM_MEASUREITEM, reflected to the list object,
// at creation and again whenever the list receives WM_WINDOWPOSCHANGED.
#include "platform/win/ListView.h"
#include "platform/win/Screen.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

class RowList : public CListCtrl {
 public:
  int height = 30;
  int measured = 0;
  std::vector<RECT> drawn;

  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    ++measured;
    if (height > 0) mis->itemHeight = static_cast<UINT>(height);
  }
  void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->rcItem); }
};

class ListViewRowHeightTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    host_.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 220, nullptr, nullptr);
  }
  void Fill(int rows) {
    list_.InsertColumn(0, L"名称", 0, 200);
    for (int i = 0; i < rows; ++i) list_.InsertItem(i, L"row");
  }
  int RowHeight(int item) {
    CRect r;
    list_.GetItemRect(item, &r, LVIR_BOUNDS);
    return r.Height();
  }
  // What a list sends itself after changing its row height: its own size, nothing moved.
  void Remeasure() {
    CRect r;
    list_.GetWindowRect(&r);
    WINDOWPOS pos{list_.m_hWnd, nullptr, 0, 0, r.Width(), r.Height(),
                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER};
    list_.SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  }
  CWnd host_;
  RowList list_;
};

TEST_F(ListViewRowHeightTest, OwnerDrawnRowsTakeTheMeasuredHeight) {
  ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 300, 220), &host_, 91));
  EXPECT_GE(list_.measured, 1);
  Fill(20);
  EXPECT_EQ(RowHeight(0), 30);
  CRect second;
  list_.GetItemRect(1, &second, LVIR_BOUNDS);
  CRect first;
  list_.GetItemRect(0, &first, LVIR_BOUNDS);
  EXPECT_EQ(second.top, first.bottom);
  const int header = first.top;
  EXPECT_EQ(list_.GetCountPerPage(), (220 - header) / 30);
  // A click lands on the row under it at the new height.
  LVHITTESTINFO info{{10, header + 30 * 2 + 5}, 0, -1, 0};
  EXPECT_EQ(list_.HitTest(&info), 2);
  pw::PaintPending();
  ASSERT_FALSE(list_.drawn.empty());
  EXPECT_EQ(list_.drawn.front().bottom - list_.drawn.front().top, 30);
}

TEST_F(ListViewRowHeightTest, WindowPosChangedMeasuresAgain) {
  ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 300, 220), &host_, 92));
  Fill(20);
  struct Case {
    int asked;
    int want;
  };
  // A height of 0 leaves the rows as they were.
  const Case cases[] = {{24, 24}, {0, 24}, {40, 40}, {17, 17}};
  for (const Case& c : cases) {
    list_.height = c.asked;
    Remeasure();
    EXPECT_EQ(RowHeight(3), c.want) << c.asked;
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(list_.m_hWnd, SB_VERT, &si);
    EXPECT_EQ(static_cast<int>(si.nPage), list_.GetCountPerPage()) << c.asked;
  }
}

TEST_F(ListViewRowHeightTest, ListsThatDrawThemselvesAreNotAsked) {
  ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 220), &host_, 93));
  Fill(3);
  Remeasure();
  EXPECT_EQ(list_.measured, 0);
  EXPECT_EQ(RowHeight(0), 17);
}

}  // namespace
