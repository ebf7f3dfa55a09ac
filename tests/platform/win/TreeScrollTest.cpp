// A tree view's vertical scroll bar mirrors its shown rows and moves them.
#include "platform/win/TreeView.h"
#include "support/WinFixture.h"

using namespace wintest;

namespace {

// Fills a short tree with more rows than it can show and follows its scroll bar through expansion,
// scrolling and collapse. The steps share one tree, so each starts from the position the last one
// left.
class TreeScrollTest : public WinTest {};

TEST_F(TreeScrollTest, ABarMirrorsTheShownRowsAndMovesThem) {
  CWnd host;
  host.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr);
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 90), &host, 82));
  HTREEITEM group = tree.InsertItem(L"组");
  for (int i = 0; i < 12; ++i) tree.InsertItem((L"成员" + std::to_wstring(i)).c_str(), group);
  EXPECT_FALSE(GetWindowLongW(tree.m_hWnd, GWL_STYLE) & WS_VSCROLL);  // one row fits
  tree.Expand(group, TVE_EXPAND);
  EXPECT_TRUE(GetWindowLongW(tree.m_hWnd, GWL_STYLE) & WS_VSCROLL);
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(tree.m_hWnd, SB_VERT, &si);
  // Positions count from zero: the group and its 12 members make 13 rows, so the last is 12 and
  // the furthest scroll position is 13 - page.
  EXPECT_EQ(si.nMax, 12);
  const int page = static_cast<int>(si.nPage);
  struct Case {
    const char* name;
    UINT msg;
    WPARAM code;
    int want;
  };
  const Case cases[] = {
      {"line down", WM_VSCROLL, SB_LINEDOWN, 1},
      {"bottom", WM_VSCROLL, SB_BOTTOM, 13 - page},
      {"wheel down stays at the bottom", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 13 - page},
      {"top", WM_VSCROLL, SB_TOP, 0},
  };
  // Order matters here: line down reaches 1 only from the initial 0, and the wheel case needs the
  // bottom reached just before it.
  for (const Case& c : cases) {
    tree.SendMessage(c.msg, c.code, 0);
    EXPECT_EQ(GetScrollPos(tree.m_hWnd, SB_VERT), c.want) << c.name;
  }
  // The last case ended at the top, so scroll away first; otherwise the collapse would have no
  // position to reset.
  tree.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_NE(tree.GetFirstVisibleItem(), group);
  tree.Expand(group, TVE_COLLAPSE);  // the rows fit again: back to the top, no bar
  EXPECT_EQ(tree.GetFirstVisibleItem(), group);
  EXPECT_FALSE(GetWindowLongW(tree.m_hWnd, GWL_STYLE) & WS_VSCROLL);
}

}  // namespace
