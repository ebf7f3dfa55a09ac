// The skin chooser under a person's pointer, on a display of its own: a click on a tile makes it
// the background and stores it; the add tile's button adds an own picture through the file dialog
// (up to three mebibytes, a name already there changes nothing); the delete button a hovered own
// tile shows deletes its picture (the one in use gives the background back to the first); the
// close button hides the chooser.
#include <algorithm>
#include <fstream>

#include "OnScreen.h"
#include "SkinChooserFixture.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "support/FolderLimits.h"
#include "ui/CSkinSetDlg.h"
#include "ui/CSkinSetDlgTemplate.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class SkinChooserOnScreen : public OnScreen<SkinChooserFixture> {
 protected:
  void Open(CSkinSetDlg& dlg) {
    ASSERT_TRUE(dlg.Create(IDD_SKIN_SET, nullptr));
    dlg.SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    ASSERT_TRUE(input_->WaitShown(dlg.m_hWnd));
  }

  // Clicks the scroll bar's arrows until the whole tile shows in the list.
  void ScrollToShow(CFxListCtrl& list, int index) {
    RECT client;
    ::GetClientRect(list.m_hWnd, &client);
    const RECT first = list.Item(0)->itemRect;  // every tile is as high as the first
    const int rows = client.bottom / std::max<int>(first.bottom - first.top, 1);
    auto whole = [&] { return index >= list.GetTopIndex() && index < list.GetTopIndex() + rows; };
    HWND bar = list.ScrollBar().m_hWnd;
    for (int turn = 0; turn < list.GetCount() && !whole(); ++turn) {
      RECT r;
      ::GetClientRect(bar, &r);
      const int top = list.GetTopIndex();
      const bool down = index > top;
      // The arrow's middle, a few pixels from the last click (no double click).
      const int y = down ? r.bottom - 5 - (turn % 2) * 4 : r.top + 5 + (turn % 2) * 4;
      input_->ClickAt(bar, POINT{r.right / 2, y});
      if (!input_->ServeUntil([&] { return list.GetTopIndex() != top; }, "the list scrolled by its arrow")) return;
    }
  }
  // Clicks the middle of a tile and waits until the stored background is `expected`.
  void ClickTile(CSkinSetDlg& dlg, int index, const std::wstring& expected) {
    ScrollToShow(dlg.List(), index);
    input_->ClickAt(dlg.List().m_hWnd, Middle(dlg.List().Item(index)->itemRect));
    input_->ServeUntil([&] { return Stored(L"skin_Bk") == expected; },
                       "the background " + platform::WideToUtf8(expected) + " after a click on tile " + std::to_string(index));
  }
  // Moves the pointer onto a tile, waits for the button it shows at its right (delete, or add on
  // the add tile) and clicks that.
  void ClickTileButton(CSkinSetDlg& dlg, int index) {
    CFxListCtrl& list = dlg.List();
    ScrollToShow(list, index);
    POINT body = Middle(list.Item(index)->itemRect);
    ::ClientToScreen(list.m_hWnd, &body);
    input_->View().MovePointer(body.x, body.y);
    if (!input_->ServeUntil(
            [&] { return list.HoverIndex() == index && !::IsRectEmpty(&list.Item(index)->deleteRect); },
            "the button of the hovered tile " + std::to_string(index)))
      return;
    // Clicks come a few pixels apart, as a hand's do: two at one spot within the double-click
    // time would be a double click, which presses no button.
    POINT at = Middle(list.Item(index)->deleteRect);
    at.x += (++buttonClicks_ % 2 == 0) ? 3 : -3;
    input_->ClickAt(list.m_hWnd, at);
  }
  int buttonClicks_ = 0;
  // Clicks the add tile's button with the file dialog's answer given, and waits until a file
  // dialog took it (what the answer starts, a box too, runs before the click's handling returns).
  void AddThroughTheButton(CSkinSetDlg& dlg, const std::wstring& path) {
    ChooseFileNext(path);
    ClickTileButton(dlg, dlg.List().GetCount() - 1);
    input_->ServeUntil([&] { return FileAnswersTaken(); }, "the file dialog of the add button");
  }
};

TEST_F(SkinChooserOnScreen, ClickingATileMakesItTheBackgroundAndStoresIt) {
  ON_SCREEN_ONLY();
  CSkinSetDlg dlg;
  Open(dlg);
  ClickTile(dlg, 1, L"skin/BG2.jpg");
  EXPECT_EQ(dialogsContext_->GetBackgroundImage(), L"skin/BG2.jpg");
  EXPECT_EQ(dlg.List().GetCurSel(), 1);
  ClickTile(dlg, 2, L"skin/BG1.jpg");
  EXPECT_EQ(dialogsContext_->GetBackgroundImage(), L"skin/BG1.jpg");
  EXPECT_EQ(dlg.List().GetCurSel(), 2);
}

// A full disk: a tile clicked is not kept, so the background and the selection go back to the
// stored ones and the person is told; a picture that cannot be copied is said too. Once the disk
// has room, the same click is kept.
TEST_F(SkinChooserOnScreen, OnAFullDiskNothingChosenIsShownAsKeptAndThePersonIsTold) {
  ON_SCREEN_ONLY();
  CSkinSetDlg dlg;
  Open(dlg);
  const fs::path picture = Pick("full.jpg");
  {
    testsupport::FullDisk full(program_);
    input_->ClickAt(dlg.List().m_hWnd, Middle(dlg.List().Item(1)->itemRect));
    std::vector<Box> boxes;
    input_->ServeUntil([&] { return !(boxes = TakeBoxes()).empty(); }, "a box after the click on a tile");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"错误");
    EXPECT_EQ(boxes[0].text, L"背景没有保存：无法写入设置文件。请检查磁盘空间和文件夹权限后再选一次。");
    EXPECT_EQ(Stored(L"skin_Bk"), L"skin/BG3.jpg");
    EXPECT_EQ(dialogsContext_->GetBackgroundImage(), L"skin/BG3.jpg");
    EXPECT_EQ(dlg.List().GetCurSel(), 0);

    AddThroughTheButton(dlg, platform::PathToWide(picture));
    boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"图片没有添加：无法把它复制到皮肤文件夹。请检查磁盘空间和文件夹权限后再试。");
    EXPECT_FALSE(fs::exists(program_ / "skin" / "full.jpg"));
    EXPECT_EQ(dlg.Entries().size(), 3u);
  }
  ClickTile(dlg, 1, L"skin/BG2.jpg");
  EXPECT_EQ(dialogsContext_->GetBackgroundImage(), L"skin/BG2.jpg");
}

TEST_F(SkinChooserOnScreen, TheAddButtonAddsAnOwnPictureUpToThreeMebibytes) {
  ON_SCREEN_ONLY();
  CSkinSetDlg dlg;
  Open(dlg);
  // Cancelled: nothing.
  AddThroughTheButton(dlg, L"");
  EXPECT_EQ(dlg.Entries().size(), 3u);
  EXPECT_TRUE(TakeBoxes().empty());

  AddThroughTheButton(dlg, platform::PathToWide(Pick("big.png", kMaxSkinPictureBytes + 1)));
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"对不起，您上传的图片太大，请上传小于3M的图片！");
  EXPECT_EQ(boxes[0].caption, L"提示");
  EXPECT_FALSE(fs::exists(program_ / "skin" / "big.png"));
  EXPECT_EQ(Stored(L"skin_Bk"), L"skin/BG3.jpg");

  AddThroughTheButton(dlg, platform::PathToWide(Pick("exact.png", kMaxSkinPictureBytes)));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(fs::file_size(program_ / "skin" / "exact.png"), kMaxSkinPictureBytes);

  AddThroughTheButton(dlg, platform::PathToWide(Pick(fs::path(u8"新图.jpg"))));
  EXPECT_TRUE(fs::exists(program_ / "skin" / fs::path(u8"新图.jpg")));
  EXPECT_EQ(Stored(L"skin_Bk"), L"skin/新图.jpg");
  EXPECT_EQ(dialogsContext_->GetBackgroundImage(), L"skin/新图.jpg");
  EXPECT_EQ(Titles(dlg).back(), L"添加自定义背景");
  ASSERT_EQ(dlg.Entries().size(), 5u);
  EXPECT_EQ(dlg.Entries()[4].path, L"skin/新图.jpg");
  EXPECT_EQ(dlg.List().GetCurSel(), 4);

  // A picture of a name already in the skin folder changes nothing.
  ClickTile(dlg, 2, L"skin/BG1.jpg");
  AddThroughTheButton(dlg, platform::PathToWide(Pick("BG2.jpg")));
  EXPECT_EQ(Stored(L"skin_Bk"), L"skin/BG1.jpg");
  EXPECT_EQ(dlg.Entries().size(), 5u);
}

TEST_F(SkinChooserOnScreen, TheDeleteButtonOfAHoveredOwnTileRemovesFileEntryAndTile) {
  ON_SCREEN_ONLY();
  Own("a.png");
  Own("b.png");
  Store(L"skin_Bk", L"skin/b.png");
  CSkinSetDlg dlg;
  Open(dlg);
  ASSERT_EQ(dlg.List().GetCount(), 6);
  ClickTileButton(dlg, 3);
  input_->ServeUntil([&] { return dlg.Entries().size() == 4u; }, "the tile of a.png deleted");
  EXPECT_FALSE(fs::exists(program_ / "skin" / "a.png"));
  EXPECT_EQ(Titles(dlg), (std::vector<std::wstring>{L"皮肤1", L"皮肤2", L"皮肤3", L"自定义皮肤2", L"添加自定义背景"}));
  EXPECT_EQ(Stored(L"skin_Bk"), L"skin/b.png");

  // The picture in use: the background goes back to the first one.
  ClickTileButton(dlg, 3);
  input_->ServeUntil([&] { return dlg.Entries().size() == 3u; }, "the tile of b.png deleted");
  EXPECT_FALSE(fs::exists(program_ / "skin" / "b.png"));
  EXPECT_EQ(Stored(L"skin_Bk"), L"skin/BG3.jpg");
  EXPECT_EQ(dialogsContext_->GetBackgroundImage(), L"skin/BG3.jpg");
}

TEST_F(SkinChooserOnScreen, TheCloseButtonHidesTheChooser) {
  ON_SCREEN_ONLY();
  CSkinSetDlg dlg;
  Open(dlg);
  EXPECT_TRUE(input_->ClickToClose(dlg.GetDlgItem(IDC_SKIN_CLOSE)->m_hWnd));
  EXPECT_FALSE(dlg.IsWindowVisible());
}

}  // namespace
}  // namespace uitest
