// Menu buttons in a demo dialog, as a plug-in places them: a menu bar of pop buttons made from a
// menu template, a pop button with a menu of its own in check mode, and the split button; each
// drops its menu on a click and takes the command chosen in it. The brushes and bitmaps made for
// the menus' backgrounds are all given back.
#include <functional>
#include <memory>

#include "ControlsFixture.h"
#include "controls/CEngDownButton.h"
#include "controls/CEngPopButton.h"
#include "controls/CMenuGroup.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/win/CDialog.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/Input.h"
#include "platform/win/Menu.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_MENU_DEMO = 9950;
constexpr int IDM_BAR = 9951;
constexpr int IDC_POP = 9952;
constexpr int IDC_DOWN = 9953;
const pw::MenuItemDef kFile[] = {{MF_STRING, 701, L"新建"}, {MF_STRING, 702, L"打开"}};
const pw::MenuItemDef kView[] = {{MF_STRING, 711, L"月历"}, {MF_STRING, 712, L"年历"}, {MF_STRING, 713, L"黄历"}};
const pw::MenuItemDef kBar[] = {
    {MF_POPUP, 0, L"文件", kFile, std::size(kFile)},
    {MF_POPUP, 0, L"查看方式", kView, std::size(kView)},
    {MF_STRING, 720, L"帮助"},
};
const pw::MenuTemplate kBarTemplate{IDM_BAR, kBar, std::size(kBar)};
constexpr pw::DialogTemplate kMenuDemo{IDD_MENU_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 220, 90,
                                       L"菜单按钮演示", L"宋体", 9, nullptr, 0};

HMENU CityMenu() {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 801, L"北京");
  AppendMenuW(menu, MF_STRING, 802, L"上海");
  AppendMenuW(menu, MF_STRING, 803, L"广州");
  return menu;
}

class MenuDemoDialog : public CDialog {
 public:
  MenuDemoDialog() : CDialog(IDD_MENU_DEMO), pop(nullptr, 0) {}
  ~MenuDemoDialog() override {
    DestroyMenu(popMenu);
    DestroyMenu(downMenu);
  }
  CMenuGroup bar;
  CEngPopButton pop;
  CEngDownButton down;
  HMENU popMenu = CityMenu();
  HMENU downMenu = CityMenu();
  std::vector<std::pair<int, int>> commands;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CRect band(10, 10, 0, 34);
    bar.Create(IDM_BAR, band, this);
    pop.Create(L"城市", WS_CHILD | WS_VISIBLE, CRect(10, 60, 90, 84), this, IDC_POP);
    pop.m_hMenu = popMenu;
    pop.IsLog(true);
    down.Create(L"", WS_CHILD | WS_VISIBLE, CRect(120, 60, 220, 82), this, IDC_DOWN);
    down.m_hMenu = downMenu;
    down.IsLog(true);
    down.SetTextColor(RGB(0x46, 0x18, 0x0B));  // dark ink on the paper-coloured left part
    CStringW none;
    down.SetPic(none, none, none, none, none, none, none, none);  // sized to its two parts
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
};

// Counts the menus dropped (WM_INITMENUPOPUP sent to any window of the thread) and runs a check
// while the first is open.
struct MenuWatch {
  static inline int dropped = 0;
  static inline std::function<void()> whileOpen;
  static LRESULT Proc(int code, WPARAM wParam, LPARAM lParam) {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (cwp && cwp->message == WM_INITMENUPOPUP) ++dropped;
    if (cwp && cwp->message == WM_MENUSELECT && whileOpen) {
      auto run = std::move(whileOpen);
      whileOpen = nullptr;
      run();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
};

class MenuButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterMenuTemplate(&kBarTemplate);
    pw::RegisterDialogTemplate(&kMenuDemo);
    MenuWatch::dropped = 0;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &MenuWatch::Proc, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(demo_.Create(IDD_MENU_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 120, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pw::PaintPending();
  }
  void TearDown() override {
    UnhookWindowsHookEx(hook_);
    MenuWatch::whileOpen = nullptr;
    demo_.DestroyWindow();
    ControlsTest::TearDown();
  }
  // A click at a point of the window, then the keys, all served by the menu loop it opens. The
  // pointer leaves the button meanwhile (as it does when an item is chosen with the mouse), so
  // that the next click opens the menu again.
  void ClickThenKeys(CWnd& wnd, CPoint at, std::initializer_list<UINT> keys) {
    pw::AdvanceTime(1000);
    pw::InjectClick(ScreenPoint(wnd, at.x, at.y));
    pw::InjectMouseMove(ScreenPoint(wnd, -3, -3));
    for (UINT k : keys) pw::InjectKeyPress(k);
    Pump();
  }
  CPoint Centre(CWnd& wnd) {
    CRect r;
    wnd.GetClientRect(&r);
    return r.CenterPoint();
  }
  HHOOK hook_ = nullptr;
  MenuDemoDialog demo_;
};

TEST_F(MenuButtonTest, TheGroupPlacesAButtonPerTopLevelItemAndEachDropsItsPopup) {
  const auto& buttons = demo_.bar.Buttons();
  ASSERT_EQ(buttons.size(), 3u);
  int left = 10;
  const int widths[] = {2 * 10 + 10, 4 * 10 + 10, 2 * 10 + 10};
  const wchar_t* captions[] = {L"文件", L"查看方式", L"帮助"};
  for (int i = 0; i < 3; ++i) {
    CRect r;
    buttons[i]->GetWindowRect(&r);
    demo_.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(left, 10, left + widths[i], 34)) << i;
    CStringW caption;
    buttons[i]->GetWindowText(caption);
    EXPECT_EQ(caption, captions[i]);
    left += widths[i];
  }
  // The group's pop-ups carry the buttons' background picture.
  MENUINFO info{sizeof(MENUINFO), MIM_BACKGROUND, 0, 0, nullptr, 0, 0};
  ASSERT_TRUE(GetMenuInfo(GetSubMenu(demo_.bar, 1), &info));
  EXPECT_NE(info.hbrBack, nullptr);

  HWND menuWindow = nullptr;
  CRect menuRect;
  MenuWatch::whileOpen = [&] {
    pw::PaintPending();
    menuWindow = OpenMenuWindow();
    if (!menuWindow) return;
    GetWindowRect(menuWindow, &menuRect);
    EXPECT_TRUE(pw::SaveWindowPng(menuWindow, Artifact("menu-button-group.png")));
  };
  CRect button;
  buttons[1]->GetWindowRect(&button);
  pw::AdvanceTime(1000);
  pw::InjectClick(ScreenPoint(*buttons[1], 5, 5));
  pw::InjectMouseMove(CPoint(button.left + 10, button.bottom + 8));  // over the first item
  for (UINT k : {VK_DOWN, VK_RETURN}) pw::InjectKeyPress(k);
  Pump();
  EXPECT_EQ(MenuWatch::dropped, 1);
  ASSERT_NE(menuWindow, nullptr);
  EXPECT_EQ(menuRect.TopLeft(), CPoint(button.left, button.bottom));  // under the button
  EXPECT_EQ(buttons[1]->Selection(), 712u);
  // The plain item's button has no menu to drop.
  ClickThenKeys(*buttons[2], Centre(*buttons[2]), {});
  EXPECT_EQ(MenuWatch::dropped, 1);
  // A template that is not there gives no buttons.
  CMenuGroup missing;
  CRect band(0, 0, 0, 20);
  missing.Create(12345u, band, &demo_);
  EXPECT_TRUE(missing.Buttons().empty());
}

TEST_F(MenuButtonTest, ASecondClickWhileTheMenuIsOpenClosesItWithoutOpeningItAgain) {
  CEngPopButton& pop = demo_.pop;
  pw::AdvanceTime(1000);
  // Both clicks are queued before the first opens the menu: the menu loop serves the second.
  pw::InjectClick(ScreenPoint(pop, 10, 10));
  pw::InjectClick(ScreenPoint(pop, 12, 10));
  Pump();
  EXPECT_EQ(MenuWatch::dropped, 1);
  EXPECT_EQ(OpenMenuWindow(), nullptr);
  EXPECT_EQ(pop.Selection(), static_cast<UINT>(-1));
}

TEST_F(MenuButtonTest, InCheckModeTheChosenItemIsCheckedAndChoosingItAgainClearsIt) {
  CEngPopButton& pop = demo_.pop;
  ASSERT_TRUE(pop.IsCheckMode());
  ClickThenKeys(pop, CPoint(10, 10), {VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_EQ(pop.Selection(), 802u);
  EXPECT_TRUE(GetMenuState(demo_.popMenu, 802, MF_BYCOMMAND) & MF_CHECKED);
  // The parent hears of it as a click of the button.
  ASSERT_FALSE(demo_.commands.empty());
  EXPECT_EQ(demo_.commands.back(), std::make_pair(IDC_POP, 0));
  ClickThenKeys(pop, CPoint(10, 10), {VK_DOWN, VK_RETURN});
  EXPECT_EQ(pop.Selection(), 801u);
  EXPECT_FALSE(GetMenuState(demo_.popMenu, 802, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(demo_.popMenu, 801, MF_BYCOMMAND) & MF_CHECKED);
  ClickThenKeys(pop, CPoint(10, 10), {VK_DOWN, VK_RETURN});
  EXPECT_EQ(pop.Selection(), static_cast<UINT>(-1));
  EXPECT_FALSE(GetMenuState(demo_.popMenu, 801, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(MenuWatch::dropped, 3);
  // Check mode needs a menu of the button's own.
  CEngPopButton bare(nullptr, 0);
  bare.IsLog(true);
  EXPECT_FALSE(bare.IsCheckMode());
}

TEST_F(MenuButtonTest, TheSplitButtonShowsItsDefaultUntilAnItemIsChosen) {
  CEngDownButton& down = demo_.down;
  CRect window;
  down.GetWindowRect(&window);
  EXPECT_EQ(window.Size(), CSize(80 + 18, 22));  // the left and right parts
  EXPECT_EQ(down.LeftRect(), CRect(0, 0, 80, 22));
  EXPECT_EQ(down.RightRect(), CRect(81, 0, 98, 22));
  EXPECT_TRUE(down.IsShowingDefault());
  EXPECT_EQ(down.CurrentText(), L"未选中");
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("menu-buttons-default.png")));
  // The left part does not react while the default shows.
  ClickThenKeys(down, CPoint(20, 10), {});
  EXPECT_TRUE(demo_.commands.empty());
  EXPECT_EQ(MenuWatch::dropped, 0);
  // The arrow drops the menu; the chosen item becomes the text.
  ClickThenKeys(down, CPoint(90, 10), {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_EQ(MenuWatch::dropped, 1);
  EXPECT_FALSE(down.IsShowingDefault());
  EXPECT_EQ(down.CurrentText(), L"广州");
  CStringW shown;
  down.GetWindowText(shown);
  EXPECT_EQ(shown, L"广州");
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("menu-buttons-chosen.png")));
  // Now the left part clicks like a button.
  demo_.commands.clear();
  ClickThenKeys(down, CPoint(20, 10), {});
  ASSERT_FALSE(demo_.commands.empty());
  EXPECT_EQ(demo_.commands.back(), std::make_pair(IDC_DOWN, static_cast<int>(BN_CLICKED)));
  // Choosing the checked item again brings the default text back.
  ClickThenKeys(down, CPoint(90, 10), {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_TRUE(down.IsShowingDefault());
  EXPECT_EQ(down.CurrentText(), L"未选中");
}

TEST_F(MenuButtonTest, AfterSetSelTheFirstMenuCommandKeepsTheTextSetByTheProgram) {
  CEngDownButton& down = demo_.down;
  down.SetDefaultText(L"请选择");
  EXPECT_EQ(down.CurrentText(), L"请选择");
  down.SetSel(1);
  EXPECT_EQ(down.CurrentText(), L"上海");
  EXPECT_EQ(down.Selection(), 802u);
  EXPECT_TRUE(GetMenuState(demo_.downMenu, 1, MF_BYPOSITION) & MF_CHECKED);
  ClickThenKeys(down, CPoint(90, 10), {VK_DOWN, VK_RETURN});
  EXPECT_EQ(down.Selection(), 801u);
  EXPECT_EQ(down.CurrentText(), L"上海");
  ClickThenKeys(down, CPoint(90, 10), {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_EQ(down.CurrentText(), L"广州");
  // A default text given while something is selected waits until nothing is.
  down.SetDefaultText(L"未定");
  EXPECT_EQ(down.CurrentText(), L"广州");
}

TEST_F(MenuButtonTest, MenuButtonsGiveBackTheirBrushesAndBitmaps) {
  demo_.DestroyWindow();
  Pump();
  const auto before = platform::gdi::LiveGdiObjects();
  {
    MenuDemoDialog other;
    ASSERT_TRUE(other.Create(IDD_MENU_DEMO, &host_));
    for (CEngPopButton* b : other.bar.Buttons()) b->SetMenuPic(CStringW(L"/controls/SkinButton/skin_popbutton.png"));
    ClickThenKeys(*other.bar.Buttons()[0], CPoint(5, 5), {VK_ESCAPE});
    ClickThenKeys(other.pop, CPoint(5, 5), {VK_ESCAPE});
    ClickThenKeys(other.down, CPoint(90, 10), {VK_ESCAPE});
    // Without a background picture the menu is tracked on a plain brush.
    other.pop.SetMenuPic(CStringW(L"/controls/SkinButton/none.png"));
    ClickThenKeys(other.pop, CPoint(5, 5), {VK_ESCAPE});
    EXPECT_EQ(MenuWatch::dropped, 4);
    pw::PaintPending();
    other.DestroyWindow();
  }
  Pump();
  EXPECT_EQ(Describe(platform::gdi::LiveGdiObjects()), Describe(before));
}

}  // namespace
