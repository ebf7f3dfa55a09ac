// Tool tips shown after the initial delay and popped by leave, press or time; the tray icon's
// callback message.
#include "platform/win/ToolTip.h"
#include "platform/win/TrayIcon.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class ToolTipTrayTest : public WinTest {};

// A tool's parent window that records the notification codes it receives, in order.
class Host : public CWnd {
 public:
  std::vector<int> notes;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    // NMHDR holds the code as unsigned while the TTN_ values are negative, hence the cast before
    // comparing.
    notes.push_back(static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code));
    return TRUE;
  }
};

TEST_F(ToolTipTrayTest, TipShowsAfterTheDelayAndPopsWhenTheMouseLeavesTheTool) {
  Host host;
  host.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr);
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&host, TTS_ALWAYSTIP));
  // Relative to the host, whose corner is at (100, 100): screen point (150, 150) is (50, 50) here
  // and inside, while (250, 150) is (150, 50), outside the tool but still over the host.
  CRect left(0, 0, 100, 100);
  ASSERT_TRUE(tip.AddTool(&host, L"左边", &left, 1));
  tip.SetMaxTipWidth(300);
  EXPECT_EQ(tip.GetToolCount(), 1);
  pw::InjectMouseMove(Pt(150, 150));  // inside the tool rectangle
  // Stops one millisecond short of the 500 ms delay, so the next step pins the exact moment the
  // tip appears.
  pw::AdvanceTime(499);
  EXPECT_FALSE(tip.IsWindowVisible());
  pw::AdvanceTime(1);
  EXPECT_TRUE(tip.IsWindowVisible());
  RECT r;
  tip.GetWindowRect(&r);
  EXPECT_GT(r.top, 150);  // below the cursor
  EXPECT_EQ(host.notes, (std::vector<int>{TTN_SHOW}));
  pw::InjectMouseMove(Pt(250, 150));  // out of the tool rectangle
  Pump();
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_EQ(host.notes, (std::vector<int>{TTN_SHOW, TTN_POP}));
  // Back in: shows again, then pops by itself after the automatic pop time.
  pw::InjectMouseMove(Pt(160, 150));
  pw::AdvanceTime(500);
  EXPECT_TRUE(tip.IsWindowVisible());
  pw::AdvanceTime(5000);
  EXPECT_FALSE(tip.IsWindowVisible());
  // The tool is found by the same pair of window and id that AddTool was given.
  tip.UpdateTipText(L"新", &host, 1);
  CStringW text;
  tip.GetText(text, &host, 1);
  EXPECT_EQ(text.str(), L"新");
  tip.Activate(FALSE);
  // The point lies inside the tool and the wait is twice the delay, yet a deactivated tip stays
  // hidden.
  pw::InjectMouseMove(Pt(150, 160));
  pw::AdvanceTime(1000);
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(ToolTipTrayTest, RelayedEventsDriveATipWithoutSubclassing) {
  HWND owner = Make({300, 300, 400, 400});
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"", WS_POPUP, 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
  // The flags stay zero, without TTF_SUBCLASS, so the tip does not watch the owner itself and has
  // to be handed each mouse message through TTM_RELAYEVENT.
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = owner;
  ti.uId = 5;
  ti.rect = RECT{0, 0, 100, 100};
  ti.lpszText = const_cast<LPWSTR>(L"tip");
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  // Puts the real cursor where the relayed message claims it is: screen (310, 310) is (10, 10) in
  // the owner at (300, 300).
  SetCursorPos(310, 310);
  Pump();
  MSG m{owner, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, {310, 310}, 0};
  SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  pw::AdvanceTime(500);
  EXPECT_TRUE(IsWindowVisible(tip));
  // Reuses the same message as a button press. The tip pops during the call, with no clock step.
  m.message = WM_LBUTTONDOWN;
  SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolTipTrayTest, AHandlerAnsweringTtnShowPlacesTheTipItself) {
  HWND owner = Make({300, 300, 400, 400});
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"", WS_POPUP, 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
  std::wstring textAtShow;
  // Starts as true so that the later check fails if the handler never runs.
  bool visibleAtShow = true;
  On(owner, [&](HWND, UINT msg, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
    // Anything but TTN_SHOW is left unhandled and takes its normal course.
    if (msg != WM_NOTIFY || static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code) != TTN_SHOW) return 0;
    textAtShow = TextOfWindow(tip);
    visibleAtShow = IsWindowVisible(tip) != FALSE;
    // Moves the tip while it is still hidden. Answering TRUE tells it to keep this place instead
    // of choosing one near the cursor.
    SetWindowPos(tip, nullptr, 20, 30, 70, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    *handled = true;
    return TRUE;
  });
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  // With this flag the injected mouse move reaches the tool without being relayed.
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = owner;
  ti.uId = 6;
  ti.rect = RECT{0, 0, 100, 100};
  ti.lpszText = const_cast<LPWSTR>(L"两行\n提示");
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  pw::InjectMouseMove(Pt(320, 320));
  pw::AdvanceTime(500);
  ASSERT_TRUE(IsWindowVisible(tip));
  EXPECT_FALSE(visibleAtShow);  // asked before it appears
  EXPECT_EQ(textAtShow, L"两行\n提示");
  RECT r;
  GetWindowRect(tip, &r);
  // The cursor is at (320, 320), so a tip placed by default would not end up at these coordinates.
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 70);
  EXPECT_EQ(r.bottom - r.top, 40);
}

TEST_F(ToolTipTrayTest, TrayIconDeliversItsCallbackMessage) {
  constexpr UINT UM_TRAY = WM_USER + 901;
  HWND h = Make({0, 0, 1, 1}, nullptr, 0);
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof nid;
  nid.hWnd = h;
  // Window and id together identify the icon, which is why adding the same pair again is refused
  // and why the click below names both.
  nid.uID = 128;
  nid.uFlags = NIF_TIP | NIF_ICON | NIF_MESSAGE;
  nid.uCallbackMessage = UM_TRAY;
  wcscpy(nid.szTip, L"Movo每日Kelvaro");
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &nid));
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &nid));
  auto icons = pw::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].tip, L"Movo每日Kelvaro");
  ClearLog();
  EXPECT_TRUE(pw::ClickTrayIcon(h, 128, WM_RBUTTONDOWN));
  Pump();
  auto got = Messages(h, {UM_TRAY});
  ASSERT_EQ(got.size(), 1u);
  // The callback carries the icon's id in wParam and the mouse message in lParam.
  EXPECT_EQ(got[0].wParam, 128u);
  EXPECT_EQ(got[0].lParam, static_cast<LPARAM>(WM_RBUTTONDOWN));
  EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &nid));
  // Once the icon is deleted, a click on the same window and id finds nothing to deliver to.
  EXPECT_FALSE(pw::ClickTrayIcon(h, 128, WM_LBUTTONDOWN));
}

}  // namespace
