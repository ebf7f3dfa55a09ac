// Menus: building and changing them, templates, the popup menu loop by mouse and keyboard,
// owner-drawn items through CMenu, and the menu window seen by a thread hook.
#include "platform/win/CMenu.h"
#include "platform/win/CWnd.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

const pw::MenuItemDef kSkins[] = {{MF_STRING, 301, L"蓝色"}, {MF_STRING, 302, L"红色"}};
const pw::MenuItemDef kPopup[] = {
    {MF_STRING, 201, L"设置"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_GRAYED, 202, L"灰色"},
    {MF_POPUP, 0, L"皮肤", kSkins, std::size(kSkins)},
    {MF_STRING, 203, L"退出"},
};
const pw::MenuItemDef kBar[] = {{MF_POPUP, 0, L"menu", kPopup, std::size(kPopup)}};
const pw::MenuTemplate kMenu{10016, kBar, std::size(kBar)};

class MenuTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    pw::RegisterMenuTemplate(&kMenu);
    owner_ = Make({0, 0, 50, 50});
  }
  HWND owner_;
};

TEST_F(MenuTest, TemplatesBuildMenusThatCanBeChanged) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(10016));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetMenuItemCount(), 5);
  CStringW text;
  popup->GetMenuString(3, text, MF_BYPOSITION);
  EXPECT_EQ(text.str(), L"皮肤");
  EXPECT_EQ(popup->GetMenuItemID(3), static_cast<UINT>(-1));
  EXPECT_EQ(popup->GetSubMenu(3)->GetMenuItemCount(), 2);
  EXPECT_TRUE(popup->GetMenuState(202, MF_BYCOMMAND) & MF_GRAYED);
  popup->CheckMenuItem(301, MF_CHECKED | MF_BYCOMMAND);  // found in the sub-menu
  EXPECT_TRUE(popup->GetSubMenu(3)->GetMenuState(301, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(popup->RemoveMenu(202, MF_BYCOMMAND));
  EXPECT_EQ(popup->GetMenuItemCount(), 4);
  EXPECT_TRUE(popup->InsertMenu(0, MF_BYPOSITION | MF_STRING, 200, L"第一"));
  EXPECT_EQ(popup->GetMenuItemID(0), 200u);
  EXPECT_EQ(::GetMenuState(*popup, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(::LoadMenuW(nullptr, MAKEINTRESOURCEW(4242)), nullptr);
}

TEST_F(MenuTest, KeyboardChoosesSkippingSeparatorsAndGreyedItemsCannotBeChosen) {
  CMenu menu;
  menu.LoadMenu(10016);
  HMENU popup = ::GetSubMenu(menu, 0);
  // 201, then 202 (greyed): Return does nothing there, Escape leaves.
  for (UINT k : {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}) pw::InjectKeyPress(k);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 100, 100, 0, owner_, nullptr), 0);
  for (UINT k : {VK_DOWN, VK_RETURN}) pw::InjectKeyPress(k);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 100, 100, 0, owner_, nullptr), 201);
  // Into the sub-menu with the right arrow.
  for (UINT k : {VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}) pw::InjectKeyPress(k);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 100, 100, 0, owner_, nullptr), 302);
}

TEST_F(MenuTest, AMouseClickSendsTheCommandToTheOwnerAndAPressOutsideCancels) {
  CMenu menu;
  menu.LoadMenu(10016);
  HMENU popup = ::GetSubMenu(menu, 0);
  // The first item lies just inside the menu window's frame.
  pw::InjectMouseMove(Pt(110, 108));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, Pt(110, 108));
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(110, 108));
  ClearLog();
  EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTBUTTON, 100, 100, 0, owner_, nullptr));
  Pump();
  auto cmds = Messages(owner_, {WM_COMMAND});
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(LOWORD(cmds[0].wParam), 201);
  EXPECT_EQ(Kinds(owner_, {WM_INITMENUPOPUP}).size(), 1u);
  EXPECT_EQ(Kinds(owner_, {WM_UNINITMENUPOPUP}).size(), 1u);
  ClearLog();
  pw::InjectClick(Pt(600, 600));
  EXPECT_FALSE(TrackPopupMenu(popup, TPM_LEFTBUTTON, 100, 100, 0, owner_, nullptr));
  Pump();
  EXPECT_TRUE(Messages(owner_, {WM_COMMAND}).empty());
}

class OwnerDrawnMenu : public CMenu {
 public:
  std::vector<ULONG_PTR> measured, drawn;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    measured.push_back(mis->itemData);
    mis->itemWidth = 120;
    mis->itemHeight = 30;
  }
  void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemData); }
};

std::vector<std::pair<UINT, std::wstring>>* g_menuHookLog;
LRESULT MenuHook(int code, WPARAM w, LPARAM l) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
  wchar_t cls[32] = {0};
  GetClassNameW(cwp->hwnd, cls, 32);
  if (std::wstring(cls) == L"#32768" && (cwp->message == WM_CREATE || cwp->message == MN_SIZEWINDOW))
    g_menuHookLog->emplace_back(cwp->message, cls);
  return CallNextHookEx(nullptr, code, w, l);
}

TEST_F(MenuTest, OwnerDrawnItemsReachTheirMenuObjectAndHooksSeeTheMenuWindow) {
  std::vector<std::pair<UINT, std::wstring>> hookLog;
  g_menuHookLog = &hookLog;
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, MenuHook, nullptr, GetCurrentThreadId());
  CWnd owner;
  owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr);
  OwnerDrawnMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_OWNERDRAW, 1, reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(0xAB)));
  menu.AppendMenu(MF_OWNERDRAW, 2, reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(0xCD)));
  pw::InjectKeyPress(VK_ESCAPE);
  EXPECT_FALSE(menu.TrackPopupMenu(TPM_LEFTBUTTON, 50, 50, &owner));
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(menu.measured, (std::vector<ULONG_PTR>{0xAB, 0xCD}));
  ASSERT_EQ(hookLog.size(), 2u);
  EXPECT_EQ(hookLog[0].first, static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(hookLog[1].first, MN_SIZEWINDOW);
}

RECT* g_menuRect;
LRESULT MenuRectHook(int code, WPARAM w, LPARAM l) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
  wchar_t cls[32] = {0};
  GetClassNameW(cwp->hwnd, cls, 32);
  if (std::wstring(cls) == L"#32768" && cwp->message == MN_SIZEWINDOW) GetWindowRect(cwp->hwnd, g_menuRect);
  return CallNextHookEx(nullptr, code, w, l);
}

// A menu has a corner at its point: below and right of it where there is room, else on the
// other side of the point, so that it never lies over the point that opened it (a tray icon).
TEST_F(MenuTest, AMenuOpensAtItsPointOrFlipsOverItInsideTheWorkArea) {
  // The work area: 1920 x 1050 of the 1920 x 1080 monitor (a task bar below).
  pw::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1050}, true}});
  CMenu menu;
  menu.LoadMenu(10016);
  HMENU popup = ::GetSubMenu(menu, 0);
  RECT shown{};
  g_menuRect = &shown;
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, MenuRectHook, nullptr, GetCurrentThreadId());
  const struct {
    POINT at;
    UINT align;
    const char* where;  // which corner of the menu lies at the point
  } cases[] = {
      {{100, 100}, TPM_TOPALIGN, "top-left"},
      {{100, 1040}, TPM_TOPALIGN, "bottom-left"},      // no room below: above the point
      {{1915, 100}, TPM_TOPALIGN, "top-right"},        // no room on the right: left of it
      {{1915, 1045}, TPM_TOPALIGN, "bottom-right"},    // a tray's corner
      {{100, 1040}, TPM_BOTTOMALIGN, "bottom-left"},   // opened upwards
      {{100, 20}, TPM_BOTTOMALIGN, "top-left"},        // no room above: below the point
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    shown = RECT{};
    pw::InjectKeyPress(VK_ESCAPE);
    EXPECT_FALSE(TrackPopupMenu(popup, TPM_RETURNCMD | c.align, c.at.x, c.at.y, 0, owner_, nullptr));
    ASSERT_GT(shown.right, shown.left);
    const std::string where = c.where;
    EXPECT_EQ(where.find("top") == 0 ? shown.top : shown.bottom, c.at.y);
    EXPECT_EQ(where.find("left") != std::string::npos ? shown.left : shown.right, c.at.x);
    EXPECT_TRUE(shown.left >= 0 && shown.top >= 0 && shown.right <= 1920 && shown.bottom <= 1050);
  }
  UnhookWindowsHookEx(hook);
  pw::SetMonitors({});
}

}  // namespace
