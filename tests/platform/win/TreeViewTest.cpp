// The tree view: structure, expansion, the visible walk, rectangles, hit tests and selection.
#include "platform/win/TreeView.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// Checks a four-item tree through its API and through injected mouse and key input. The host
// window stores the code of each notification it receives, in arrival order, so a test can compare
// what the tree reported with the state it now holds. The fixture builds the tree collapsed, with
// two children under the first root, and the tests expand it when they need the children visible.
class Host : public CWnd {
 public:
  std::vector<int> codes;

 protected:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    codes.push_back(static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code));
    *result = 0;
    return TRUE;
  }
};

class TreeViewTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    host_.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr);
    ASSERT_TRUE(tree_.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 200), &host_, 80));
    a_ = tree_.InsertItem(L"甲");
    a1_ = tree_.InsertItem(L"甲一", a_);
    a2_ = tree_.InsertItem(L"甲二", a_);
    b_ = tree_.InsertItem(L"乙");
  }
  Host host_;
  CTreeCtrl tree_;
  HTREEITEM a_, a1_, a2_, b_;
};

TEST_F(TreeViewTest, StructureAndTheVisibleWalkFollowExpansion) {
  EXPECT_EQ(tree_.GetCount(), 4u);
  EXPECT_EQ(tree_.GetRootItem(), a_);
  EXPECT_EQ(tree_.GetChildItem(a_), a1_);
  EXPECT_EQ(tree_.GetNextSiblingItem(a1_), a2_);
  EXPECT_EQ(tree_.GetParentItem(a2_), a_);
  auto walk = [&] {
    std::vector<HTREEITEM> out;
    for (HTREEITEM i = tree_.GetFirstVisibleItem(); i; i = tree_.GetNextVisibleItem(i)) out.push_back(i);
    return out;
  };
  EXPECT_EQ(walk(), (std::vector<HTREEITEM>{a_, b_}));
  tree_.Expand(a_, TVE_EXPAND);
  EXPECT_EQ(walk(), (std::vector<HTREEITEM>{a_, a1_, a2_, b_}));
  EXPECT_TRUE(tree_.GetItemState(a_, TVIS_EXPANDED) & TVIS_EXPANDED);
  RECT r;
  ASSERT_TRUE(tree_.GetItemRect(a2_, &r, TRUE));
  // The visible rows are a, a1, a2, b, so two row heights lie above a2.
  EXPECT_EQ(r.top, 2 * tree_.GetItemHeight());
  EXPECT_EQ(r.left, 2 * 19);  // one level in, plus the root lines
  tree_.Expand(a_, TVE_TOGGLE);
  EXPECT_FALSE(tree_.GetItemRect(a2_, &r, TRUE));  // hidden again
  // Deleting a takes its two children along, leaving b alone of the four.
  EXPECT_TRUE(tree_.DeleteItem(a_));
  EXPECT_EQ(tree_.GetCount(), 1u);
}

TEST_F(TreeViewTest, ClicksSelectAndButtonsExpand) {
  RECT r;
  tree_.GetItemRect(b_, &r, TRUE);
  // Drops codes gathered during setup, so the comparison below sees the click alone.
  host_.codes.clear();
  pw::InjectClick(Pt(r.left + 3, r.top + 3));
  Pump();
  EXPECT_EQ(tree_.GetSelectedItem(), b_);
  // The selection change is reported before the click itself.
  EXPECT_EQ(host_.codes, (std::vector<int>{TVN_SELCHANGEDW, NM_CLICK}));
  tree_.GetItemRect(a_, &r, FALSE);
  UINT flags = 0;
  // With lines at the root, the first 19 pixels of a root row hold its button, and x = 8 falls
  // inside them.
  EXPECT_EQ(tree_.HitTest(CPoint(8, r.top + 9), &flags), a_);
  EXPECT_EQ(flags, TVHT_ONITEMBUTTON);
  pw::InjectClick(Pt(8, r.top + 9));
  Pump();
  EXPECT_TRUE(tree_.GetItemState(a_, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_NE(std::find(host_.codes.begin(), host_.codes.end(), TVN_ITEMEXPANDEDW), host_.codes.end());
  // Key presses go to the focused window, so the tree needs the focus before the arrow key.
  tree_.SetFocus();
  pw::InjectKeyPress(VK_UP);
  Pump();
  // The button click left b selected. Since a is now expanded, the row above b is a2; with a
  // collapsed it would have been a itself.
  EXPECT_EQ(tree_.GetSelectedItem(), a2_);
  EXPECT_EQ(tree_.GetItemText(a2_).str(), L"甲二");
}

}  // namespace
