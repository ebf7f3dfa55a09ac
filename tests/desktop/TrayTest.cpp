// The notification-area icon docks in the desktop's system tray; presses on it reach the owner
// as the callback message, and resting the pointer on it shows the tip.
#include <algorithm>
#include <cwchar>

#include "DesktopChild.h"
#include "OutsideView.h"
#include "platform/base/CodePage.h"
#include "platform/win/Resources.h"
#include "platform/win/TrayIcon.h"

namespace desktoptest {
namespace {

constexpr UINT kTrayMessage = WM_USER + 901;

NOTIFYICONDATAW IconData(HWND owner, const wchar_t* tip) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = 1;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kTrayMessage;
  data.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(128));
  std::wcsncpy(data.szTip, tip, 127);
  return data;
}

std::vector<LPARAM> Callbacks(const RecordingWindow& w) {
  std::vector<LPARAM> out;
  for (const MSG& m : w.Of(kTrayMessage)) out.push_back(m.lParam);
  return out;
}

bool Saw(const RecordingWindow& w, UINT mouseMessage) {
  const auto c = Callbacks(w);
  return std::find(c.begin(), c.end(), static_cast<LPARAM>(mouseMessage)) != c.end();
}

TEST(Tray, IconDocksAndClicksReachTheOwner) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& host = MakeWindow(L"tray-host", WS_POPUP, WS_EX_TOOLWINDOW, RECT{0, 0, 0, 0});
  NOTIFYICONDATAW data = IconData(host.hwnd, L"每日黄历");
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));

  unsigned long icon = 0;
  ASSERT_TRUE(ServeUntil([&] {
    icon = view.FindByClass("Almanac");
    return icon && view.ParentOf(icon) != view.Root() && view.IsViewable(icon);
  })) << "the icon did not dock";
  Settle(150);
  const RECT r = view.ScreenRect(icon);
  ASSERT_GT(r.right - r.left, 0);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  EXPECT_TRUE(view.SaveScreen(ArtifactPath("tray-docked.png")));

  view.Click(cx, cy, 1);
  EXPECT_TRUE(ServeUntil([&] { return Saw(host, WM_LBUTTONDOWN) && Saw(host, WM_LBUTTONUP); }));
  for (const MSG& m : host.Of(kTrayMessage)) EXPECT_EQ(m.wParam, 1u);  // the icon id
  // The owner places its menu at the cursor, which is where the icon was pressed.
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, cx);
  EXPECT_EQ(cursor.y, cy);

  view.Click(cx, cy, 3);
  EXPECT_TRUE(ServeUntil([&] { return Saw(host, WM_RBUTTONDOWN); }));
  Settle(600);  // well past the double-click time
  view.Click(cx, cy, 1);
  view.Click(cx, cy, 1);
  EXPECT_TRUE(ServeUntil([&] { return Saw(host, WM_LBUTTONDBLCLK); }));

  // Resting on the icon shows the tip text.
  view.MovePointer(cx - 200, cy - 200);
  Settle(50);
  view.MovePointer(cx, cy);
  view.MovePointer(cx + 1, cy);
  unsigned long tip = 0;
  EXPECT_TRUE(ServeUntil([&] {
    tip = view.FindByClass("AlmanacTip");
    return tip && view.IsViewable(tip);
  })) << "no tip";
  EXPECT_EQ(view.NameOf(tip), platform::WideToUtf8(L"每日黄历"));
  Settle(100);
  EXPECT_TRUE(view.SaveScreen(ArtifactPath("tray-tip.png")));
  view.MovePointer(cx - 200, cy - 200);
  EXPECT_TRUE(ServeUntil([&] { return !view.IsViewable(tip); }));

  // A new tip text reaches the tray; deleting the icon takes it off.
  data = IconData(host.hwnd, L"新的提示");
  data.uFlags = NIF_TIP;
  EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &data));
  EXPECT_TRUE(ServeUntil([&] { return view.NameOf(icon) == platform::WideToUtf8(L"新的提示"); }));
  EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  EXPECT_TRUE(ServeUntil([&] { return view.FindByClass("Almanac") == 0; }));
}

}  // namespace
}  // namespace desktoptest
