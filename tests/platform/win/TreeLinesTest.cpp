// Tree views with TVS_HASLINES join every item to its parent and siblings with dotted lines.
#include <filesystem>

#include "platform/win/Screen.h"
#include "platform/win/TreeView.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// Builds a small two-level tree, paints it and samples screen pixels to find where the grey line
// colour appears. Build has to run first, because it creates the windows, fills the item handles
// and paints. Row then turns a handle into a rectangle, the tests derive pixel runs from those
// rectangles, and Line scans a run for the colour. One test checks where lines run and where they
// stop; the other repeats the scan without the style.
class TreeLinesTest : public WinTest {
 protected:
  void Build(DWORD style) {
    // The borderless host sits at the screen origin and the tree fills it from 0,0, so item
    // rectangles in client coordinates double as the screen coordinates that Line reads.
    host_.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr);
    ASSERT_TRUE(tree_.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | style, CRect(0, 0, 200, 200), &host_, 81));
    a_ = tree_.InsertItem(L"甲");
    a1_ = tree_.InsertItem(L"甲一", a_);
    a2_ = tree_.InsertItem(L"甲二", a_);
    b_ = tree_.InsertItem(L"乙");
    tree_.Expand(a_, TVE_EXPAND);
    // Expanding changes the rows, so painting has to finish before any pixel is sampled.
    pw::PaintPending();
  }
  // Whether any pixel of the run (inclusive) has the line colour.
  bool Line(int x0, int y0, int x1, int y1) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        if (pw::ScreenPixel(Pt(x, y)) == GetSysColor(COLOR_GRAYTEXT)) return true;
    return false;
  }
  CRect Row(HTREEITEM item) {
    CRect r;
    tree_.GetItemRect(item, &r, FALSE);
    return r;
  }
  CWnd host_;
  CTreeCtrl tree_;
  HTREEITEM a_, a1_, a2_, b_;
};

TEST_F(TreeLinesTest, LinesJoinChildrenToParentsAndSiblings) {
  Build(TVS_HASLINES);
  const int rootColumn = 9, childColumn = 19 + 9;
  const CRect a1 = Row(a1_), a2 = Row(a2_), b = Row(b_);
  struct Case {
    const char* name;
    RECT run;
    bool drawn;
  };
  const Case cases[] = {
      {"root column passes the children on to the next root", {rootColumn, a1.top, rootColumn, a2.bottom - 1}, true},
      {"nothing below the last root", {rootColumn, b.CenterPoint().y + 2, rootColumn, b.bottom + 20}, false},
      {"a child's arm reaches its label", {childColumn + 2, a1.CenterPoint().y, 19 * 2 - 1, a1.CenterPoint().y}, true},
      {"the child column joins the first child to the second",
       {childColumn, a1.CenterPoint().y + 1, childColumn, a2.top}, true},
      {"the child column ends at the last child",
       {childColumn, a2.CenterPoint().y + 2, childColumn, a2.bottom - 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.run.left, c.run.top, c.run.right, c.run.bottom), c.drawn) << c.name;
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "platform" / "win" /
                                                  "tree-lines.png"));
}

TEST_F(TreeLinesTest, NoLinesWithoutTheStyle) {
  Build(0);
  const CRect a1 = Row(a1_), b = Row(b_);
  EXPECT_FALSE(Line(0, a1.top, 60, b.bottom));
}

}  // namespace
