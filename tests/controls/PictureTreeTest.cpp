// The picture tree in the demo dialog: the background picture under the rows, expanding and
// selecting with the mouse and keys, plain colours after Init, a picture that cannot be read, and
// the disabled look.
#include "ControlsFixture.h"
#include "PictureDemoDialog.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr const wchar_t* kTreePicture = L"Image/Normal/Controls/SkinTree/tree_bk.png";

class PictureTreeTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(demo_.Create(IDD_PICTURE_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pw::PaintPending();
  }
  void TearDown() override {
    demo_.DestroyWindow();
    ControlsTest::TearDown();
  }
  // A click a second after the last one, so that none is taken for a double click.
  void ClickAt(CWnd& wnd, int x, int y) {
    pw::AdvanceTime(1000);
    pw::InjectClick(ScreenPoint(wnd, x, y));
    Pump();
  }
  // The centre of an item's text, or of its expand button.
  CPoint LabelOf(HTREEITEM item) {
    CRect r;
    EXPECT_TRUE(demo_.tree.GetItemRect(item, &r, TRUE));
    return r.CenterPoint();
  }
  CPoint ButtonOf(HTREEITEM item) {
    CRect r;
    EXPECT_TRUE(demo_.tree.GetItemRect(item, &r, TRUE));
    return CPoint(r.left - demo_.tree.SendMessage(TVM_GETINDENT) / 2, r.CenterPoint().y);
  }
  bool Expanded(HTREEITEM item) { return (demo_.tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }
  PictureDemoDialog demo_;
};

TEST_F(PictureTreeTest, ThePictureLiesUnderTheRowsAndTheTreeHasButtonsAndLinesButNoFrame) {
  CEngComTree& tree = demo_.tree;
  ASSERT_NE(tree.BackgroundPicture(), nullptr);
  const DWORD style = tree.GetStyle();
  EXPECT_FALSE(style & WS_BORDER);
  EXPECT_TRUE(style & TVS_HASBUTTONS);
  EXPECT_TRUE(style & TVS_HASLINES);
  // Below the last row the picture (plain paper, 64 x 64 stretched over 180 x 200) shows, not the
  // tree's white background.
  const COLORREF paper = PictureOver(kTreePicture, 60, 60, kHostBackground);
  const COLORREF below = PixelAt(tree, 170, 190);
  EXPECT_TRUE(Near(below, paper, 12)) << std::hex << below << " " << paper;
  EXPECT_FALSE(Near(below, RGB(255, 255, 255), 4));
  // A row's text is drawn over the picture: dark ink inside the first label.
  CRect label;
  ASSERT_TRUE(tree.GetItemRect(demo_.terms, &label, TRUE));
  bool ink = false;
  for (int x = label.left; x < label.right && !ink; ++x)
    for (int y = label.top; y < label.bottom && !ink; ++y) ink = GetRValue(PixelAt(tree, x, y)) < 90;
  EXPECT_TRUE(ink);
}

TEST_F(PictureTreeTest, ClicksExpandAndSelectAndKeysWalkTheRows) {
  CEngComTree& tree = demo_.tree;
  const CPoint button = ButtonOf(demo_.festivals);
  ClickAt(tree, button.x, button.y);
  EXPECT_TRUE(Expanded(demo_.festivals));
  EXPECT_FALSE(Expanded(demo_.terms));
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);  // the button expands without selecting
  ClickAt(tree, ButtonOf(demo_.springFestival).x, ButtonOf(demo_.springFestival).y);
  EXPECT_TRUE(Expanded(demo_.springFestival));

  ClickAt(tree, LabelOf(demo_.springFestival).x, LabelOf(demo_.springFestival).y);
  EXPECT_EQ(tree.GetSelectedItem(), demo_.springFestival);
  EXPECT_EQ(CWnd::GetFocus(), &tree);
  EXPECT_EQ(demo_.treeNotes, (std::vector<int>{TVN_ITEMEXPANDEDW, NM_CLICK, TVN_ITEMEXPANDEDW, NM_CLICK,
                                                TVN_SELCHANGEDW, NM_CLICK}));
  // Down walks to the grandchild, Left on a leaf does nothing, Up and Left collapse 春节.
  pw::InjectKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), L"除夕守岁");
  pw::InjectKeyPress(VK_UP);
  pw::InjectKeyPress(VK_LEFT);
  Pump();
  EXPECT_EQ(tree.GetSelectedItem(), demo_.springFestival);
  EXPECT_FALSE(Expanded(demo_.springFestival));
  // A double click on a label toggles its item.
  pw::AdvanceTime(1000);
  const CPoint zodiac = LabelOf(demo_.terms);
  pw::InjectClick(ScreenPoint(tree, zodiac.x, zodiac.y));
  pw::InjectClick(ScreenPoint(tree, zodiac.x, zodiac.y));
  Pump();
  EXPECT_TRUE(Expanded(demo_.terms));
  EXPECT_EQ(tree.GetSelectedItem(), demo_.terms);
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("picture-tree.png")));
}

TEST_F(PictureTreeTest, InitSwitchesToWhiteOnBlackForGood) {
  CEngComTree& plain = demo_.plainTree;
  EXPECT_EQ(plain.BackgroundPicture(), nullptr);
  EXPECT_EQ(static_cast<COLORREF>(plain.SendMessage(TVM_GETTEXTCOLOR)), RGB(255, 255, 255));
  EXPECT_EQ(static_cast<COLORREF>(plain.SendMessage(TVM_GETBKCOLOR)), RGB(0, 0, 0));
  EXPECT_EQ(PixelAt(plain, 140, 190), RGB(0, 0, 0));
  // Style hooks do nothing: the picture does not come back.
  CStringW style = L"normal";
  plain.SetStyle(style, 0);
  plain.SetPic(style);
  plain.Invalidate();
  EXPECT_EQ(plain.BackgroundPicture(), nullptr);
  EXPECT_EQ(PixelAt(plain, 140, 190), RGB(0, 0, 0));
  // SetBKPicNull on the picture tree: it erases with its background colour from then on.
  demo_.tree.SetBkColor(RGB(30, 60, 90));
  demo_.tree.SetBKPicNull();
  EXPECT_EQ(demo_.tree.BackgroundPicture(), nullptr);
  EXPECT_EQ(PixelAt(demo_.tree, 170, 190), RGB(30, 60, 90));
}

TEST_F(PictureTreeTest, APictureThatCannotBeReadErasesWithTheBackgroundColour) {
  const std::filesystem::path empty = std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "controls-no-skin";
  std::filesystem::create_directories(empty);
  platform::SetProgramFolderForTesting(empty);
  CEngComTree tree;
  platform::SetProgramFolderForTesting(ALMANAC_APP_DIR);
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(200, 220, 350, 290), &demo_, 9960));
  tree.SetBkColor(RGB(10, 120, 10));
  tree.InsertItem(L"无图");
  EXPECT_EQ(PixelAt(tree, 140, 60), RGB(10, 120, 10));
  tree.DestroyWindow();
}

TEST_F(PictureTreeTest, ADisabledTreeDrawsItsTextsGrey) {
  demo_.tree.Expand(demo_.terms, TVE_EXPAND);
  demo_.tree.SelectItem(demo_.terms);
  demo_.tree.EnableWindow(FALSE);
  demo_.plainTree.EnableWindow(FALSE);
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("picture-tree-disabled.png")));
  CRect label;
  ASSERT_TRUE(demo_.plainTree.GetItemRect(demo_.plainTree.GetRootItem(), &label, TRUE));
  // No white text left on the black tree: the brightest ink is the grey text colour.
  int brightest = 0;
  for (int x = label.left; x < label.right; ++x)
    for (int y = label.top; y < label.bottom; ++y)
      brightest = std::max(brightest, static_cast<int>(GetRValue(PixelAt(demo_.plainTree, x, y))));
  EXPECT_GT(brightest, 60);
  EXPECT_LT(brightest, 200);
}

}  // namespace
