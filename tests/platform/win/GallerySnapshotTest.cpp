// One window with each standard control, composed and saved, so the drawing can be looked at.
#include <filesystem>

#include "platform/win/ListView.h"
#include "platform/win/Screen.h"
#include "platform/win/StdControls.h"
#include "platform/win/Trackbar.h"
#include "platform/win/TreeView.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

class GallerySnapshotTest : public WinTest {};

TEST_F(GallerySnapshotTest, EveryControlDrawsInsideItsWindow) {
  HWND dlg = CreateWindowExW(0, L"#32770", L"控件", WS_POPUP | WS_VISIBLE | WS_CAPTION, 20, 20, 420, 330, nullptr,
                             nullptr, nullptr, nullptr);
  auto make = [&](const wchar_t* cls, DWORD style, RECT r, int id, const wchar_t* text = L"") {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, dlg, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                           nullptr);
  };
  HWND combo = make(L"ComboBox", CBS_DROPDOWNLIST | CBS_HASSTRINGS, {10, 10, 150, 200}, 1);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"安庆"));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  HWND list = make(L"ListBox", 0, {10, 40, 150, 110}, 2);
  for (const wchar_t* s : {L"一", L"二", L"三"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageW(list, LB_SETCURSEL, 1, 0);
  HWND lv = make(WC_LISTVIEWW, LVS_REPORT | LVS_SHOWSELALWAYS, {160, 10, 400, 110}, 3);
  LVCOLUMNW col{LVCF_TEXT | LVCF_WIDTH, 0, 110, const_cast<LPWSTR>(L"名称"), 0, 0};
  SendMessageW(lv, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&col));
  col.pszText = const_cast<LPWSTR>(L"日期");
  SendMessageW(lv, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&col));
  LVITEMW item{LVIF_TEXT, 0, 0, 0, 0, const_cast<LPWSTR>(L"春节"), 0, 0, 0, 0};
  SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  item.iSubItem = 1;
  item.pszText = const_cast<LPWSTR>(L"正月初一");
  SendMessageW(lv, LVM_SETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
  HWND tree = make(WC_TREEVIEWW, TVS_HASBUTTONS | TVS_LINESATROOT, {10, 120, 150, 230}, 4);
  TVINSERTSTRUCTW ins{TVI_ROOT, TVI_LAST, TVITEMW{TVIF_TEXT, nullptr, 0, 0, const_cast<LPWSTR>(L"节气"), 0, 0, 0, 0, 0}};
  auto root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
  ins.hParent = root;
  ins.item.pszText = const_cast<LPWSTR>(L"立春");
  SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins));
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  HWND bar = make(TRACKBAR_CLASSW, TBS_AUTOTICKS, {160, 120, 400, 160}, 5);
  SendMessageW(bar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
  SendMessageW(bar, TBM_SETPOS, TRUE, 3);
  make(L"ScrollBar", SBS_VERT, {380, 170, 397, 280}, 6);
  make(L"Button", BS_PUSHBUTTON, {300, 250, 370, 275}, IDOK, L"确定");
  make(L"Edit", WS_BORDER | ES_AUTOHSCROLL, {160, 170, 370, 192}, 7, L"Edit 编辑");
  pw::PaintPending();
  const auto file = std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "platform" / "win" / "gallery.png";
  EXPECT_TRUE(pw::SaveWindowPng(dlg, file));
  // The selected list box row and the list view's window background are where they belong.
  RECT row;
  SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  POINT p{row.left + 60, row.top + 2};
  ClientToScreen(list, &p);
  EXPECT_EQ(pw::ScreenPixel(p), GetSysColor(COLOR_HIGHLIGHT));
  POINT q{230, 90};
  ClientToScreen(lv, &q);
  EXPECT_EQ(pw::ScreenPixel(q), GetSysColor(COLOR_WINDOW));
  DestroyWindow(dlg);
}

}  // namespace
