// The editable group tree in a demo dialog, as a plug-in uses it: the tree sits in a frame inside
// a panel of the dialog, so that the dialog is the window three levels up that hears about new
// entries and clicks on the modify and delete pictures. Rows are driven with the mouse and keys.
#include <memory>
#include <vector>

#include "ControlsFixture.h"
#include "controls/CTreeCtrlEx.h"
#include "controls/SkinDraw.h"
#include "platform/win/CDialog.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_TREE_DEMO = 9930;
constexpr UINT kTreeId = 9931;
constexpr int kRowHeight = 28;

constexpr platform::win::DialogTemplate kTreeDemo{
    IDD_TREE_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 160, 200, L"分组演示", L"宋体", 9, nullptr, 0};

struct Sent {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// The dialog keeps what reaches it and answers with the reply a test chose.
class TreeDemo : public CDialog {
 public:
  TreeDemo() : CDialog(IDD_TREE_DEMO) {}

  CWnd panel, frame;
  CTreeCtrlEx tree;
  std::vector<Sent> sent;
  LRESULT reply = 0;
  CStringW entryAtNotice;
  HTREEITEM editedAtNotice = nullptr;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    MoveWindow(150, 120, 260, 320, FALSE);
    panel.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 260, 320), this, 1);
    frame.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 250, 310), &panel, 2);
    tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 300), &frame, kTreeId);
    tree.LoadItems();
    tree.SetItemHeight(kRowHeight);
    return TRUE;
  }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == UM_EDIT_BEGIN || msg == UM_EDIT_END || msg == UM_TREE_ITEM_MODIFY) {
      sent.push_back({msg, wParam, lParam});
      if (msg == UM_EDIT_BEGIN) editedAtNotice = tree.GetCurEditItem(entryAtNotice);
      return reply;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
  }
};

// Two groups of people and a group of another kind, each group with its own "新建" row.
struct Rows {
  HTREEITEM family, father, mother, familyNew;
  HTREEITEM friends, zhang, loose;
  HTREEITEM colleagues, li;
};

class GroupTreeTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterDialogTemplate(&kTreeDemo);
    demo_ = std::make_unique<TreeDemo>();
    ASSERT_TRUE(demo_->Create(IDD_TREE_DEMO, &host_));
    pw::PaintPending();
  }
  void TearDown() override {
    if (demo_->GetSafeHwnd()) demo_->DestroyWindow();
    demo_.reset();
    ControlsTest::TearDown();
  }

  CTreeCtrlEx& T() { return demo_->tree; }
  HTREEITEM Add(const wchar_t* text, HTREEITEM parent, int kind, int data) {
    records_.push_back(std::make_unique<TreeItemData>(TreeItemData{kind, data}));
    HTREEITEM item = T().InsertItem(text, parent);
    T().SetItemData(item, reinterpret_cast<DWORD_PTR>(records_.back().get()));
    return item;
  }
  // The groups: 亲人 (kind 1) and 朋友 (kind 1) hold people; 同事 is a group row of an ordinary
  // kind, so that it has modify and delete pictures. Optionally the top-level "新建" row last.
  Rows Fill(bool rootNewRow) {
    Rows r{};
    r.family = Add(L"亲人", TVI_ROOT, CTreeCtrlEx::kArrowKind, 1);
    r.father = Add(L"父亲", r.family, 0, 11);
    r.mother = Add(L"母亲", r.family, 0, 12);
    r.familyNew = T().AddBtnGroup(r.family);
    r.friends = Add(L"朋友", TVI_ROOT, CTreeCtrlEx::kArrowKind, 2);
    r.zhang = Add(L"张三", r.friends, 0, 21);
    r.loose = Add(L"未分组", r.friends, CTreeCtrlEx::kPlainKind, 22);
    r.colleagues = Add(L"同事", TVI_ROOT, 0, 3);
    r.li = Add(L"李四", r.colleagues, 0, 31);
    if (rootNewRow) rootNew_ = T().AddBtnGroup(TVI_ROOT);
    T().Expand(r.family, TVE_EXPAND);
    T().Expand(r.friends, TVE_EXPAND);
    T().Expand(r.colleagues, TVE_EXPAND);
    Pump();
    pw::PaintPending();
    return r;
  }
  CRect RowRect(HTREEITEM item) {
    CRect r;
    T().GetItemRect(item, &r, FALSE);
    return r;
  }
  CRect TextRect(HTREEITEM item) {
    CRect r;
    T().GetItemRect(item, &r, TRUE);
    return r;
  }
  // Moves onto the point (the row is drawn with its pictures for the pointer), then clicks there a
  // second after the last click.
  void ClickAt(CPoint p) {
    HoverOver(T(), p.x, p.y);
    pw::PaintPending();
    clock_->Set(clock_->NowMs() + 1000);
    pw::InjectClick(ScreenPoint(T(), p.x, p.y));
    Pump();
  }
  CPoint TextPoint(HTREEITEM item) { return CPoint(TextRect(item).left + 40, RowRect(item).CenterPoint().y); }
  // Hovers the row, then clicks the centre of the picture rectangle the drawing gave it.
  void ClickPicture(HTREEITEM item, CRect (CTreeCtrlEx::*rect)() const) {
    HoverOver(T(), 60, RowRect(item).CenterPoint().y);
    pw::PaintPending();
    const CRect picture = (T().*rect)();
    ASSERT_FALSE(picture.IsRectEmpty());
    ClickAt(picture.CenterPoint());
  }
  bool Expanded(HTREEITEM item) { return (T().GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }
  // Dark text pixels in a row, right of its text rectangle's start.
  int InkIn(HTREEITEM item) {
    const CRect row = RowRect(item);
    int ink = 0;
    for (int x = TextRect(item).left + 16; x < TextRect(item).left + 80; ++x)
      for (int y = row.top + 4; y < row.bottom - 4; ++y)
        if (Near(PixelAt(T(), x, y), RGB(0, 0, 0), 60)) ++ink;
    return ink;
  }
  std::vector<Sent> SentOf(UINT msg) const {
    std::vector<Sent> out;
    for (auto& s : demo_->sent)
      if (s.msg == msg) out.push_back(s);
    return out;
  }

  std::unique_ptr<TreeDemo> demo_;
  std::vector<std::unique_ptr<TreeItemData>> records_;
  HTREEITEM rootNew_ = nullptr;
};

TEST_F(GroupTreeTest, EveryVisibleRowIsDrawnTheLastOneToo) {
  const Rows r = Fill(false);
  // The last visible row is a member row, not a "新建" row: it is drawn like the others.
  EXPECT_EQ(T().GetNextVisibleItem(r.li), nullptr);
  for (HTREEITEM item : {r.family, r.father, r.zhang, r.colleagues, r.li})
    EXPECT_GT(InkIn(item), 10) << CStringA(T().GetItemText(item)).GetString();
  // The member icon stands before a member's name, the arrow before a group's.
  const COLORREF icon = PixelAt(T(), TextRect(r.li).left + 8, RowRect(r.li).CenterPoint().y);
  const COLORREF plainRow = PixelAt(T(), 200, RowRect(r.li).CenterPoint().y);
  EXPECT_FALSE(Near(icon, plainRow, 10));

  T().SelectItem(r.mother);
  HoverOver(T(), 60, RowRect(r.father).CenterPoint().y);
  pw::PaintPending();
  EXPECT_FALSE(T().DeleteRect().IsRectEmpty());
  EXPECT_EQ(T().DeleteRect().left, 240 - 25);
  EXPECT_EQ(T().ModifyRect().left, 240 - 48);
  ASSERT_TRUE(pw::SaveWindowPng(*demo_, Artifact("group-tree.png")));
}

TEST_F(GroupTreeTest, ClickingARowsTextTogglesAndSelectsItAndItsArrowOnlyToggles) {
  const Rows r = Fill(true);
  ClickAt(TextPoint(r.family));
  EXPECT_FALSE(Expanded(r.family));
  EXPECT_EQ(T().GetSelectedItem(), r.family);
  ClickAt(TextPoint(r.family));
  EXPECT_TRUE(Expanded(r.family));

  HoverOver(T(), 60, RowRect(r.friends).CenterPoint().y);
  pw::PaintPending();
  const CRect arrow = T().ArrowRect();
  ASSERT_FALSE(arrow.IsRectEmpty());
  EXPECT_EQ(arrow.left, TextRect(r.friends).left);
  ClickAt(arrow.CenterPoint());
  EXPECT_FALSE(Expanded(r.friends));
  EXPECT_EQ(T().GetSelectedItem(), r.family);  // the arrow does not select
  EXPECT_TRUE(demo_->sent.empty());

  // A double click on a group toggles it once more.
  const POINT p = ScreenPoint(T(), TextPoint(r.colleagues).x, TextPoint(r.colleagues).y);
  clock_->Set(clock_->NowMs() + 1000);
  pw::InjectClick(p);
  pw::InjectClick(p);
  Pump();
  EXPECT_TRUE(Expanded(r.colleagues));
}

TEST_F(GroupTreeTest, TypingANewEntryAndPressingEnterTellsTheDialog) {
  Fill(true);
  ASSERT_NE(rootNew_, nullptr);
  EXPECT_EQ(T().GetNextVisibleItem(rootNew_), nullptr);
  EXPECT_GT(InkIn(rootNew_), 10);  // "新建" after its mark
  ClickAt(TextPoint(rootNew_));
  ASSERT_TRUE(T().Edit().GetSafeHwnd());
  EXPECT_TRUE(T().Edit().IsWindowVisible());
  EXPECT_EQ(CWnd::GetFocus(), &T().Edit());
  CRect edit;
  T().Edit().GetWindowRect(&edit);
  T().ScreenToClient(&edit);
  EXPECT_EQ(edit, CRect(TextRect(rootNew_).left + 16, RowRect(rootNew_).top, 240 - 20, RowRect(rootNew_).bottom));

  pw::InjectText(L"王五");
  Pump();
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(*demo_, Artifact("group-tree-editing.png")));
  pw::InjectKeyPress(VK_RETURN);
  Pump();
  ASSERT_EQ(SentOf(UM_EDIT_BEGIN).size(), 1U);
  EXPECT_EQ(demo_->editedAtNotice, rootNew_);
  EXPECT_EQ(demo_->entryAtNotice, CStringW(L"王五"));
  CStringW text;
  EXPECT_EQ(T().GetCurEditItem(text), rootNew_);
  EXPECT_EQ(text, CStringW(L"王五"));
  T().GetStrNewAddItem(text);
  EXPECT_EQ(text, CStringW(L"王五"));
  EXPECT_FALSE(T().Edit().IsWindowVisible());
  CStringW left;
  T().Edit().GetWindowText(left);
  EXPECT_TRUE(left.IsEmpty());
  EXPECT_TRUE(demo_->sent.size() == 1U);
}

TEST_F(GroupTreeTest, AnEmptyEntryEndsWithoutANotice) {
  const Rows r = Fill(true);
  ClickAt(TextPoint(r.familyNew));
  ASSERT_TRUE(T().Edit().IsWindowVisible());
  ClickAt(TextPoint(r.father));  // the edit loses the focus with nothing typed
  EXPECT_FALSE(T().Edit().IsWindowVisible());
  EXPECT_TRUE(SentOf(UM_EDIT_BEGIN).empty());

  // A dialog that declines the entry (non-zero) leaves it ended too.
  demo_->reply = 1;
  ClickAt(TextPoint(r.familyNew));
  pw::InjectText(L"表哥");
  pw::InjectKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(SentOf(UM_EDIT_BEGIN).size(), 1U);
  EXPECT_FALSE(T().Edit().IsWindowVisible());
  CStringW text;
  EXPECT_EQ(T().GetCurEditItem(text), r.familyNew);
}

TEST_F(GroupTreeTest, DeleteAndModifyPicturesReportTheRowAndOnlyAGroupIsDeletedOnAYes) {
  const Rows r = Fill(true);
  CStringW text;
  EXPECT_EQ(T().GetCuOptItem(text), nullptr);

  ClickPicture(r.father, &CTreeCtrlEx::DeleteRect);
  ASSERT_EQ(SentOf(UM_EDIT_END).size(), 1U);
  EXPECT_EQ(SentOf(UM_EDIT_END)[0].wParam, 1U);  // a member row
  EXPECT_EQ(SentOf(UM_EDIT_END)[0].lParam, 11);
  EXPECT_EQ(T().GetCuOptItem(text), r.father);
  EXPECT_EQ(text, CStringW(L"父亲"));
  EXPECT_NE(T().FindItem(T().GetRootItem(), L"父亲"), nullptr);  // still there

  ClickPicture(r.mother, &CTreeCtrlEx::ModifyRect);
  ASSERT_EQ(SentOf(UM_TREE_ITEM_MODIFY).size(), 1U);
  EXPECT_EQ(SentOf(UM_TREE_ITEM_MODIFY)[0].wParam, 1U);
  EXPECT_EQ(SentOf(UM_TREE_ITEM_MODIFY)[0].lParam, 12);
  EXPECT_EQ(T().GetCuOptItem(text), r.mother);

  // A group row of an ordinary kind: wParam 0, and the reply decides.
  ClickPicture(r.colleagues, &CTreeCtrlEx::ModifyRect);
  EXPECT_EQ(SentOf(UM_TREE_ITEM_MODIFY).back().wParam, 0U);
  EXPECT_EQ(SentOf(UM_TREE_ITEM_MODIFY).back().lParam, 3);
  demo_->reply = 0;
  ClickPicture(r.colleagues, &CTreeCtrlEx::DeleteRect);
  EXPECT_EQ(SentOf(UM_EDIT_END).back().wParam, 0U);
  EXPECT_EQ(SentOf(UM_EDIT_END).back().lParam, 3);
  EXPECT_EQ(T().FindItem(T().GetRootItem(), 3, 1), r.colleagues);
  demo_->reply = 1;
  ClickPicture(r.colleagues, &CTreeCtrlEx::DeleteRect);
  EXPECT_EQ(T().FindItem(T().GetRootItem(), 3, 1), nullptr);
  EXPECT_EQ(T().FindItem(T().GetRootItem(), L"李四"), nullptr);
  EXPECT_EQ(T().GetCuOptItem(text), nullptr);  // the operated row went with the deletion
  // Groups of kind 1 carry no pictures.
  HoverOver(T(), 60, RowRect(r.family).CenterPoint().y);
  pw::PaintPending();
  EXPECT_TRUE(T().DeleteRect().IsRectEmpty());
  EXPECT_TRUE(T().ModifyRect().IsRectEmpty());
}

TEST_F(GroupTreeTest, FindingRowsByDataTextAndFirstChild) {
  const Rows r = Fill(true);
  const HTREEITEM root = T().GetRootItem();
  const struct {
    int data, topLevel;
    HTREEITEM expected;
  } byData[] = {
      {1, 1, r.family},   {2, 1, r.friends}, {11, 1, nullptr}, {11, 0, r.father}, {31, 0, r.li},
      {1, 0, nullptr},    {22, 0, nullptr},  // kind -2 is skipped among child rows
      {-10, 0, r.familyNew}, {-10, 1, rootNew_}, {-1, 0, nullptr}, {99, 0, nullptr},
  };
  for (const auto& c : byData) EXPECT_EQ(T().FindItem(root, c.data, c.topLevel), c.expected) << c.data << "/" << c.topLevel;
  EXPECT_EQ(T().FindItem(root, CStringW(L"张三")), r.zhang);
  EXPECT_EQ(T().FindItem(root, CStringW(L"朋友")), nullptr);  // top-level rows have no parent
  EXPECT_EQ(T().FindFirstSunItem(root), r.father);
  EXPECT_EQ(T().FindFirstSunItem(r.zhang), r.zhang);
  EXPECT_EQ(T().FindFirstSunItem(r.friends), r.zhang);
  EXPECT_EQ(T().FindFirstSunItem(rootNew_), nullptr);

  // A row without item data ends the search of its run of siblings.
  HTREEITEM bare = T().InsertItem(L"无数据", r.friends, TVI_FIRST);
  EXPECT_EQ(T().FindItem(root, 21, 0), nullptr);
  EXPECT_EQ(T().FindItem(root, 31, 0), r.li);  // other runs are still searched
  T().DeleteItem(bare);
  EXPECT_EQ(T().FindItem(root, 21, 0), r.zhang);
}

// A tree with no window three levels up: its notices have nowhere to go.
TEST_F(GroupTreeTest, WithoutAGreatGrandparentNothingIsSentAndNothingDeleted) {
  CWnd frame;
  ASSERT_TRUE(frame.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(270, 10, 470, 300), &host_, 5));
  CTreeCtrlEx lone;
  ASSERT_TRUE(lone.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 280), &frame, kTreeId));
  lone.LoadItems();
  lone.SetItemHeight(kRowHeight);
  TreeItemData group{0, 7}, member{0, 71};
  HTREEITEM g = lone.InsertItem(L"同学", TVI_ROOT);
  lone.SetItemData(g, reinterpret_cast<DWORD_PTR>(&group));
  lone.SetItemData(lone.InsertItem(L"赵六", g), reinterpret_cast<DWORD_PTR>(&member));
  HTREEITEM newRow = lone.AddBtnGroup(TVI_ROOT);
  Pump();
  pw::PaintPending();

  CRect row;
  lone.GetItemRect(g, &row, FALSE);
  HoverOver(lone, 60, row.CenterPoint().y);
  pw::PaintPending();
  const CRect del = lone.DeleteRect();
  ASSERT_FALSE(del.IsRectEmpty());
  clock_->Set(clock_->NowMs() + 1000);
  pw::InjectClick(ScreenPoint(lone, del.CenterPoint().x, del.CenterPoint().y));
  Pump();
  EXPECT_EQ(lone.FindItem(lone.GetRootItem(), 7, 1), g);

  lone.GetItemRect(newRow, &row, TRUE);
  HoverOver(lone, row.left + 40, row.CenterPoint().y);
  clock_->Set(clock_->NowMs() + 1000);
  pw::InjectClick(ScreenPoint(lone, row.left + 40, row.CenterPoint().y));
  Pump();
  ASSERT_TRUE(lone.Edit().IsWindowVisible());
  pw::InjectText(L"新同学");
  pw::InjectKeyPress(VK_RETURN);
  Pump();
  EXPECT_FALSE(lone.Edit().IsWindowVisible());
  CStringW text;
  EXPECT_EQ(lone.GetCurEditItem(text), newRow);
  EXPECT_EQ(text, CStringW(L"新同学"));
  EXPECT_TRUE(demo_->sent.empty());
  lone.DestroyWindow();
}

// A skin without the collapsed arrow: the tree shows its background only.
class ArrowlessTree : public CTreeCtrlEx {
 public:
  void ImageFromIDResource() override {
    CTreeCtrlEx::ImageFromIDResource();
    skindraw::Replace(m_pictures[kCollapsed1], nullptr);
  }
};

TEST_F(GroupTreeTest, WithoutTheCollapsedArrowOnlyTheBackgroundIsDrawn) {
  ArrowlessTree bare;
  ASSERT_TRUE(bare.Create(WS_CHILD | WS_VISIBLE, CRect(270, 10, 470, 300), &host_, kTreeId));
  bare.LoadItems();
  bare.SetItemHeight(kRowHeight);
  TreeItemData group{CTreeCtrlEx::kArrowKind, 1};
  bare.SetItemData(bare.InsertItem(L"亲人", TVI_ROOT), reinterpret_cast<DWORD_PTR>(&group));
  Pump();
  const COLORREF top = PixelAt(bare, 40, kRowHeight / 2);
  for (int x = 20; x < 120; x += 7) EXPECT_TRUE(Near(PixelAt(bare, x, kRowHeight / 2), top, 40)) << x;
  bare.DestroyWindow();
}

}  // namespace
