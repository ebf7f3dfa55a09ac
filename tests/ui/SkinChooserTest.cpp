// The skin chooser: which files of the skin folder become tiles, the tiles and the selection, an
// index that is no background, a picture whose file cannot be deleted, own pictures in the user's
// folder when the program folder is read-only, titles legible in every state, and a snapshot.
// Tiles chosen, pictures added and deleted, and the close button under a person's pointer:
// SkinChooserOnScreenTest.cpp.
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

#include "SkinChooserFixture.h"
#include "core/AstroContextHelpers.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "support/Contrast.h"
#include "support/DialogFoot.h"
#include "ui/CSkinSetDlg.h"
#include "ui/CSkinSetDlgTemplate.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace fs = std::filesystem;
namespace pw = platform::win;

namespace {

class SkinChooserTest : public SkinChooserFixture {
 protected:
  void Open(CSkinSetDlg& dlg) {
    ASSERT_TRUE(dlg.Create(IDD_SKIN_SET, nullptr));
    dlg.SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    Pump();
  }
  static LRESULT Add(CSkinSetDlg& dlg) {
    return dlg.SendMessage(ui::UM_ITEM_DELETE, dlg.Entries().size(), 0);
  }
};

TEST_F(SkinChooserTest, OnlyPictureFilesBesideTheBuiltInOnesBecomeTiles) {
  for (const char* name : {"mine.png", "b.JPG", "c.jpeg", "d.bmp", "e.gif", "f.png.txt", "noext", "BG9.jpg"})
    std::ofstream(program_ / "skin" / name) << "x";
  fs::create_directory(program_ / "skin" / "folder.png");
  std::vector<CStringW> names;
  CSkinSetDlg::ListSkinFiles(program_, names);
  std::vector<std::wstring> got;
  for (const auto& n : names) got.push_back(n.GetString());
  EXPECT_EQ(got, (std::vector<std::wstring>{L"skin/BG3.jpg", L"skin/BG2.jpg", L"skin/BG1.jpg", L"skin/BG9.jpg",
                                            L"skin/c.jpeg", L"skin/d.bmp", L"skin/mine.png"}));
  // Without a skin folder only the built-in names remain.
  CSkinSetDlg::ListSkinFiles(root_ / "nowhere", names);
  EXPECT_EQ(names.size(), 3u);
}

TEST_F(SkinChooserTest, TilesShowBuiltInAndOwnPicturesWithTheStoredOneSelected) {
  Own("a.png");
  Own("b.jpg");
  Store(L"skin_Bk", L"skin/b.jpg");
  CSkinSetDlg dlg;
  Open(dlg);
  EXPECT_EQ(Titles(dlg), (std::vector<std::wstring>{L"皮肤1", L"皮肤2", L"皮肤3", L"自定义皮肤1", L"自定义皮肤2",
                                                     L"添加自定义背景"}));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    void* data = nullptr;
    ASSERT_TRUE(dlg.List().GetDataPtr(i, &data));
    EXPECT_EQ(data, dlg.Entries()[static_cast<std::size_t>(i)].picture);
    EXPECT_GT(static_cast<Gdiplus::Image*>(data)->GetWidth(), 0u);
    EXPECT_EQ(dlg.List().Item(i)->showDelete, i > 2);
  }
  EXPECT_EQ(dlg.List().GetCurSel(), 4);
  EXPECT_EQ(dlg.Entries()[3].path, L"skin/a.png");
  EXPECT_EQ(dlg.m_title, L"换肤");
}

// What a click on a tile chooses is tested on the display (SkinChooserOnScreenTest.cpp); here the
// chooser's answer to an index that is no background.
TEST_F(SkinChooserTest, TheAddTileAndIndexesPastItChooseNoBackground) {
  CSkinSetDlg dlg;
  Open(dlg);
  for (WPARAM index : {3u, 9u}) {
    EXPECT_EQ(dlg.SendMessage(ui::UM_ITEM_CHOSEN, index, 0), 1);
    EXPECT_EQ(Stored(L"skin_Bk"), L"skin/BG3.jpg");
    EXPECT_EQ(dialogsContext_->GetBackgroundImage(), L"skin/BG3.jpg");
  }
}

TEST_F(SkinChooserTest, AFileThatCannotBeDeletedKeepsItsTileAndPicture) {
  Own("gone.png");
  CSkinSetDlg dlg;
  Open(dlg);
  ASSERT_EQ(dlg.Entries().size(), 4u);
  fs::remove(program_ / "skin" / "gone.png");  // taken away behind the chooser's back
  EXPECT_EQ(dlg.SendMessage(ui::UM_ITEM_DELETE, 3, 0), 0);
  ASSERT_EQ(dlg.Entries().size(), 4u);
  void* data = nullptr;
  ASSERT_TRUE(dlg.List().GetDataPtr(3, &data));
  EXPECT_EQ(data, dlg.Entries()[3].picture);
  EXPECT_GT(dlg.Entries()[3].picture->GetWidth(), 0u);
  // The tile still draws its picture (a freed one would be caught here).
  dlg.List().SetCurSel(3);
  dlg.List().Invalidate();
  pw::PaintPending();
}

TEST_F(SkinChooserTest, AReadOnlyProgramFolderKeepsOwnPicturesInTheUsersFolder) {
  dialogsContext_->writable = false;
  const fs::path local = root_ / "data" / "KetraSolenHelp";
  fs::create_directories(local / "skin");
  for (const char* name : {"BG1.jpg", "BG2.jpg", "BG3.jpg"})
    fs::copy_file(program_ / "skin" / name, local / "skin" / name);
  fs::copy_file(program_ / "skin" / "BG2.jpg", local / "skin" / "own.jpg");
  EXPECT_EQ(CSkinSetDlg::SkinBaseFolder(), local);
  CSkinSetDlg dlg;
  Open(dlg);
  ASSERT_EQ(dlg.Entries().size(), 4u);
  for (const auto& entry : dlg.Entries()) EXPECT_GT(entry.picture->GetWidth(), 0u) << entry.path.GetString();
  ChooseFileNext(platform::PathToWide(Pick("added.jpg")));
  EXPECT_EQ(Add(dlg), 0);
  EXPECT_TRUE(fs::exists(local / "skin" / "added.jpg"));
  EXPECT_FALSE(fs::exists(program_ / "skin" / "added.jpg"));
  EXPECT_EQ(Stored(L"skin_Bk"), L"skin/added.jpg");
  ASSERT_EQ(dlg.Entries().size(), 5u);
  EXPECT_EQ(dlg.Entries()[3].path, L"skin/added.jpg");
  EXPECT_EQ(dlg.SendMessage(ui::UM_ITEM_DELETE, 3, 0), 1);
  EXPECT_FALSE(fs::exists(local / "skin" / "added.jpg"));
  EXPECT_EQ(Stored(L"skin_Bk"), L"skin/BG3.jpg");
}

// The average colour of a picture.
COLORREF Average(Gdiplus::Bitmap& picture) {
  double r = 0, g = 0, b = 0;
  const double n = static_cast<double>(picture.GetWidth()) * picture.GetHeight();
  for (UINT y = 0; y < picture.GetHeight(); ++y)
    for (UINT x = 0; x < picture.GetWidth(); ++x) {
      Gdiplus::Color c;
      picture.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &c);
      r += c.GetR(), g += c.GetG(), b += c.GetB();
    }
  return RGB(static_cast<BYTE>(r / n), static_cast<BYTE>(g / n), static_cast<BYTE>(b / n));
}

TEST_F(SkinChooserTest, EveryTitleReadsOnWhatItIsWrittenOn) {
  CSkinSetDlg dlg;
  Open(dlg);
  pw::PaintPending();
  // A built-in tile's title, chosen or not, on its background picture.
  for (const wchar_t* picture : {L"skin/BG1.jpg", L"skin/BG2.jpg", L"skin/BG3.jpg"}) {
    std::unique_ptr<Gdiplus::Bitmap> bitmap(SkinPicture(picture));
    ASSERT_NE(bitmap, nullptr);
    const COLORREF behind = Average(*bitmap);
    for (COLORREF title : {CSkinSetDlg::kTitleNormal, CSkinSetDlg::kTitleSelected})
      EXPECT_GE(wintest::ContrastRatio(title, behind), wintest::kLegibleContrast)
          << platform::WideToUtf8(picture) << std::hex << " title " << title;
  }
  // The add tile's title, its own colour, on the pop-up's surface behind the list.
  const int add = dlg.List().GetCount() - 1;
  const auto* tile = dlg.List().Item(add);
  ASSERT_NE(tile, nullptr);
  ASSERT_TRUE(tile->useOwnColor);
  EXPECT_EQ(tile->ownColor, CSkinSetDlg::kAddTileTitle);
  RECT text = tile->textRect;
  dlg.List().MapWindowPoints(&dlg, reinterpret_cast<LPPOINT>(&text), 2);
  ASSERT_GT(text.right - text.left, 20);
  EXPECT_GE(wintest::ContrastRatio(tile->ownColor, wintest::AverageColour(dlg.GetMemoryDC()->GetSafeHdc(), text)), wintest::kLegibleContrast);
}

TEST_F(SkinChooserTest, TheHoveredAddTileReadsOnItsHoverRow) {
  CSkinSetDlg dlg;
  Open(dlg);
  CFxListCtrl& list = dlg.List();
  const int add = list.GetCount() - 1;
  RECT item = list.Item(add)->itemRect;
  POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ::ClientToScreen(list.m_hWnd, &at);
  pw::InjectMouseMove(at);
  Pump();
  ASSERT_EQ(list.HoverIndex(), add);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(dlg.m_hWnd, Artifact("skin-chooser-add-hovered.png")));
  // The title's part of the row, left of the add button: its commonest colour is the row, its
  // colour farthest from that the title's ink.
  const auto* tile = list.Item(add);
  RECT text = tile->textRect;
  text.right = std::min<LONG>(tile->deleteRect.left, text.left + 100);
  ::MapWindowPoints(list.m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&text), 2);
  std::map<COLORREF, int> counts;
  for (int y = text.top; y < text.bottom; ++y)
    for (int x = text.left; x < text.right; ++x) ++counts[pw::ScreenPixel(POINT{x, y})];
  ASSERT_FALSE(counts.empty());
  const COLORREF row = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                         return a.second < b.second;
                       })->first;
  double best = 1;
  for (const auto& [colour, n] : counts) best = std::max(best, wintest::ContrastRatio(colour, row));
  EXPECT_GE(best, wintest::kLegibleContrast) << std::hex << "row " << row;
}

TEST_F(SkinChooserTest, SnapshotWithAnOwnPictureSelected) {
  Own("mine.jpg");
  Store(L"skin_Bk", L"skin/mine.jpg");
  CSkinSetDlg dlg;
  Open(dlg);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(dlg.m_hWnd, Artifact("skin-chooser.png")));
  EXPECT_EQ(FootFaults(dlg.m_hWnd), "");
}

}  // namespace
