// Owner-drawn menus: conversion of a menu template, item sizes, tracking by keys and clicks, the
// checked and grayed items, the hook that takes the system border off menu windows, SetItemMenu's
// index checks and the GDI objects a tracked menu leaves behind.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ControlsFixture.h"
#include "controls/CMenuEx.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"

using namespace controlstest;
using wintest::Pt;
namespace pw = platform::win;

namespace {

const pw::MenuItemDef kSkins[] = {{MF_STRING, 301, L"蓝色"}, {MF_STRING, 302, L"红色"}};
const pw::MenuItemDef kMain[] = {
    {MF_STRING, 201, L"设置"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_GRAYED, 202, L"登录"},
    {MF_STRING | MF_CHECKED, 204, L"开机启动"},
    {MF_POPUP, 0, L"皮肤", kSkins, std::size(kSkins)},
    {MF_STRING, 203, L"退出"},
};
const pw::MenuItemDef kThree[] = {{MF_STRING, 401, L"今天"}, {MF_STRING, 402, L"明天"}, {MF_STRING, 403, L"后天"}};
const pw::MenuItemDef kOne[] = {{MF_STRING, 501, L"关于"}};
const pw::MenuItemDef kBarMain[] = {{MF_POPUP, 0, L"menu", kMain, std::size(kMain)}};
const pw::MenuItemDef kBarThree[] = {{MF_POPUP, 0, L"menu", kThree, std::size(kThree)}};
const pw::MenuItemDef kBarOne[] = {{MF_POPUP, 0, L"menu", kOne, std::size(kOne)}};
// The calendar window's menu as it reads with a grayed login.
const pw::MenuItemDef kCalendar[] = {
    {MF_STRING, 801, L"关闭Dorrin"},   {MF_STRING, 802, L"设置"},          {MF_STRING | MF_GRAYED, 803, L"登录"},
    {MF_STRING, 804, L"登录"},         {MF_STRING, 805, L"悬赏或建议..."}, {MF_STRING, 806, L"退出"},
};
const pw::MenuItemDef kBarCalendar[] = {{MF_POPUP, 0, L"menu", kCalendar, std::size(kCalendar)}};
pw::MenuItemDef kTooWide[20];
const pw::MenuTemplate kTemplates[] = {{10016, kBarMain, std::size(kBarMain)},
                                       {10017, kBarThree, std::size(kBarThree)},
                                       {10018, kBarOne, std::size(kBarOne)},
                                       {10019, kTooWide, std::size(kTooWide)},
                                       {10020, kBarCalendar, std::size(kBarCalendar)}};

// The rows of a menu window's text column that hold pixels near a colour, from y0 to y1, and the
// rightmost column holding one.
struct Ink {
  int top = -1, bottom = -1, right = -1;
  int Rows() const { return top < 0 ? 0 : bottom - top + 1; }
};
Ink InkOf(HWND menuWnd, COLORREF colour, int y0, int y1) {
  constexpr int kTextLeft = 34;  // left of it: the frame and the state icons
  RECT client;
  GetClientRect(menuWnd, &client);
  Ink ink;
  for (int y = y0; y < y1; ++y)
    for (int x = kTextLeft; x < client.right; ++x) {
      POINT p{x, y};
      ClientToScreen(menuWnd, &p);
      const COLORREF c = pw::ScreenPixel(p);
      const int d = std::abs(GetRValue(c) - GetRValue(colour)) + std::abs(GetGValue(c) - GetGValue(colour)) +
                    std::abs(GetBValue(c) - GetBValue(colour));
      if (d > 40) continue;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
      ink.right = std::max(ink.right, x);
    }
  return ink;
}

class MenuExTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    for (std::size_t i = 0; i < std::size(kTooWide); ++i) kTooWide[i] = {MF_STRING, static_cast<UINT>(600 + i), L"项"};
    for (const auto& t : kTemplates) pw::RegisterMenuTemplate(&t);
  }
  void Hook() { hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &CMenuEx::WindowsHook, nullptr, GetCurrentThreadId()); }
  void TearDown() override {
    if (hook_) UnhookWindowsHookEx(hook_);
    ControlsTest::TearDown();
  }
  // Runs the menu's first pop-up at (100, 100) after the keys; inspect sees its window at the
  // first selection change by the mouse. Returns the command chosen.
  UINT Track(CMenuEx& menu, std::initializer_list<UINT> keys, const std::function<void(HWND)>& inspect) {
    bool seen = false;
    host_.onMessage = [&](UINT msg, WPARAM, LPARAM, bool*) -> LRESULT {
      if (msg == WM_MENUSELECT && !seen) {
        seen = true;
        pw::PaintPending();
        if (inspect) inspect(OpenMenuWindow());
      }
      return 0;
    };
    for (UINT k : keys) pw::InjectKeyPress(k);
    const UINT chosen = static_cast<UINT>(
        ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_RETURNCMD, 100, 100, 0, host_, nullptr));
    host_.onMessage = nullptr;
    return chosen;
  }
  HHOOK hook_ = nullptr;
};

TEST_F(MenuExTest, KeysChooseConvertedCommandsAndTheCheckAndGrayStateStay) {
  Hook();
  CMenuEx menu;
  ASSERT_TRUE(menu.LoadMenuW(10016));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->GetMenuItemCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(popup->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_OWNERDRAW) << i;
  EXPECT_TRUE(popup->GetMenuState(204, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(popup->GetMenuState(202, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(Track(menu, {VK_DOWN, VK_RETURN}, nullptr), 201u);
  // Down past the separator: the grayed item cannot be chosen, the checked one can.
  EXPECT_EQ(Track(menu, {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, nullptr), 0u);
  EXPECT_EQ(Track(menu, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, nullptr), 204u);
  EXPECT_EQ(Track(menu, {VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}, nullptr), 302u);
}

TEST_F(MenuExTest, AClickOnAnItemSendsItsCommandToTheOwner) {
  Hook();
  CMenuEx menu;
  ASSERT_TRUE(menu.LoadMenuW(10017));
  // Without a border the first item (28 high) starts at the window's top-left.
  pw::InjectMouseMove(Pt(140, 114));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, Pt(140, 114));
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(140, 114));
  EXPECT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTBUTTON, 100, 100, &host_));
  Pump();
  ASSERT_FALSE(host_.commands.empty());
  EXPECT_EQ(host_.commands.back().first, 401);
}

TEST_F(MenuExTest, ItemHeightsFollowTheirPlaceAndTheHookTakesTheBorderOff) {
  const struct {
    UINT id;
    int height;  // of the items together
  } cases[] = {{10017, 28 + 24 + 28}, {10018, 32}, {10016, 28 + 10 + 24 + 24 + 24 + 28}};
  for (const auto& c : cases) {
    RECT plain{}, hooked{};
    DWORD style = 0, ex = 0;
    {
      CMenuEx menu;
      ASSERT_TRUE(menu.LoadMenuW(c.id));
      pw::InjectMouseMove(Pt(110, 105));  // a hot item: the owner hears WM_MENUSELECT
      Track(menu, {VK_ESCAPE}, [&](HWND w) { GetWindowRect(w, &plain); });
    }
    Hook();
    {
      CMenuEx menu;
      ASSERT_TRUE(menu.LoadMenuW(c.id));
      pw::InjectMouseMove(Pt(110, 105));
      Track(menu, {VK_ESCAPE}, [&](HWND w) {
        GetWindowRect(w, &hooked);
        style = static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE));
        ex = static_cast<DWORD>(GetWindowLongW(w, GWL_EXSTYLE));
        const std::string name = "menu-" + std::to_string(c.id) + ".png";
        pw::SaveWindowPng(w, Artifact(name.c_str()));
      });
    }
    UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
    EXPECT_EQ(hooked.bottom - hooked.top, c.height) << c.id;
    EXPECT_EQ((plain.right - plain.left) - (hooked.right - hooked.left), 2 * GetSystemMetrics(SM_CXBORDER) + 4) << c.id;
    EXPECT_EQ((plain.bottom - plain.top) - (hooked.bottom - hooked.top), 2 * GetSystemMetrics(SM_CYBORDER) + 4) << c.id;
    EXPECT_FALSE(style & WS_BORDER);
    EXPECT_FALSE(ex & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE));
  }
}

// The menu's text is measured and placed with the font the menu is drawn in: the widest item ends
// inside the frame, a grayed item shows its text as whole as an enabled one, and the selected item
// of a one-item menu keeps its text on the highlight bar.
TEST_F(MenuExTest, TextFitsItsItemItsFrameAndItsHighlightBar) {
  constexpr COLORREF kNormal = 0x1E3E60, kGray = 0x7F7F7F, kSelected = 0xB8EAFE;
  constexpr int kFrameRight = 3, kHoverInset = 4;
  Hook();
  {
    CMenuEx menu;
    ASSERT_TRUE(menu.LoadMenuW(10020));
    auto* popup = dynamic_cast<CMenuEx*>(menu.GetSubMenu(0));
    ASSERT_NE(popup, nullptr);
    std::vector<int> tops;  // item rows, measured as the menu measures them
    int y = 0;
    for (CMenuExItem* item : menu.Items()) {
      MEASUREITEMSTRUCT mis{ODT_MENU, 0, item->m_id, 0, 0, reinterpret_cast<ULONG_PTR>(item)};
      popup->MeasureItem(&mis);
      tops.push_back(y);
      y += static_cast<int>(mis.itemHeight);
    }
    tops.push_back(y);
    pw::InjectMouseMove(Pt(110, 105));  // the first item is the selected one
    Track(menu, {VK_ESCAPE}, [&](HWND w) {
      ASSERT_TRUE(w);
      pw::SaveWindowPng(w, Artifact("menu-calendar.png"));
      RECT client;
      GetClientRect(w, &client);
      const Ink grayed = InkOf(w, kGray, tops[2], tops[3]);
      const Ink enabled = InkOf(w, kNormal, tops[3], tops[4]);
      EXPECT_GT(enabled.Rows(), 10);
      EXPECT_EQ(grayed.Rows(), enabled.Rows()) << "grayed text cut";
      // The widest item's right end looks as a short item's does: frame and gap, no text.
      int differing = 0;
      for (int dy = 0; dy < tops[5] - tops[4]; ++dy)
        for (int x = client.right - kFrameRight - 3; x < client.right; ++x) {
          POINT wide{x, tops[4] + dy}, shortItem{x, tops[1] + dy};
          ClientToScreen(w, &wide);
          ClientToScreen(w, &shortItem);
          differing += pw::ScreenPixel(wide) != pw::ScreenPixel(shortItem);
        }
      EXPECT_EQ(differing, 0) << "the widest item runs into the frame";
    });
  }
  {
    CMenuEx menu;
    ASSERT_TRUE(menu.LoadMenuW(10018));
    pw::InjectMouseMove(Pt(110, 105));
    Track(menu, {VK_ESCAPE}, [&](HWND w) {
      ASSERT_TRUE(w);
      pw::SaveWindowPng(w, Artifact("menu-one-selected.png"));
      RECT client;
      GetClientRect(w, &client);
      const Ink text = InkOf(w, kSelected, 0, client.bottom);
      EXPECT_GT(text.Rows(), 10);
      // The bar runs from 4 below the top to 8 above the bottom.
      EXPECT_GE(text.top, kHoverInset);
      EXPECT_LT(text.bottom, client.bottom - 2 * kHoverInset) << "the text falls off the highlight bar";
    });
  }
}

TEST_F(MenuExTest, APopupItemIsFifteenPixelsWiderThanACommandOfTheSameText) {
  CMenuEx menu;
  menu.CreatePopupMenu();
  menu.AppendMenuW(0, 701, L"皮肤");
  MEASUREITEMSTRUCT command{ODT_MENU, 0, 701, 0, 0, reinterpret_cast<ULONG_PTR>(menu.Items()[0])};
  menu.MeasureItem(&command);
  CMenuExItem popupItem(L"皮肤", 0xFFFFFFFF);
  MEASUREITEMSTRUCT popup{ODT_MENU, 0, 0, 0, 0, reinterpret_cast<ULONG_PTR>(&popupItem)};
  menu.MeasureItem(&popup);
  EXPECT_EQ(popup.itemWidth - command.itemWidth, 15u);
  EXPECT_EQ(command.itemHeight, 32u);  // the only item
}

TEST_F(MenuExTest, TooManyTopLevelItemsOrAMissingTemplateAreRefused) {
  CMenuEx menu;
  EXPECT_FALSE(menu.LoadMenuW(10019));
  EXPECT_EQ(menu.GetMenuItemCount(), 0);
  EXPECT_FALSE(menu.LoadMenuW(4242));
}

TEST_F(MenuExTest, SetItemMenuRefusesIndicesThatNameNoItem) {
  CMenuEx menu;
  ASSERT_TRUE(menu.LoadMenuW(10016));
  const UINT count = static_cast<UINT>(menu.Items().size());
  ASSERT_GT(count, 0u);
  for (UINT bad : {count, count + 1, 0xFFFFFFFFu}) EXPECT_FALSE(menu.SetItemMenu(bad, L"", L"")) << bad;
  EXPECT_TRUE(menu.SetItemMenu(count - 1, L"", L""));
  EXPECT_EQ(menu.Items()[count - 1]->m_index, static_cast<int>(count - 1));
}

TEST_F(MenuExTest, ATrackedMenuLeavesNoGdiObjectsBehind) {
  Hook();
  const auto before = platform::gdi::LiveGdiObjects();
  {
    CMenuEx menu;
    ASSERT_TRUE(menu.LoadMenuW(10016));
    Track(menu, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE}, nullptr);
  }
  Pump();
  const auto after = platform::gdi::LiveGdiObjects();
  EXPECT_EQ(after, before) << Describe(before) << " before, " << Describe(after) << " after";
}

}  // namespace
