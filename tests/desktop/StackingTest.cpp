// Stacking and the window manager's states follow the layer after creation: topmost on and off,
// tool windows out of the task bar, owned windows above their owners (topmost or not) and marked
// as their dialogs.
#include <algorithm>
#include <string>

#include "DesktopChild.h"
#include "OutsideView.h"
#include "platform/base/CodePage.h"
#include "platform/win/MessageBox.h"

namespace desktoptest {
namespace {

// Position in the window manager's stacking list (bottom first); -1 when absent.
int StackIndex(const OutsideView& view, unsigned long w) {
  const auto list = view.ClientStacking();
  auto it = std::find(list.begin(), list.end(), w);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

unsigned long Shown(OutsideView& view, const char* name) {
  unsigned long x = 0;
  ServeUntil([&] {
    x = view.FindByName(name);
    return x && view.IsViewable(x) && StackIndex(view, x) >= 0;
  });
  return x;
}

TEST(Stacking, TopmostChangesAfterCreation) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& a = MakeWindow(L"stack-a", WS_POPUP | WS_VISIBLE, 0, RECT{50, 50, 250, 200});
  const unsigned long xa = Shown(view, "stack-a");
  auto& b = MakeWindow(L"stack-b", WS_POPUP | WS_VISIBLE, 0, RECT{120, 100, 320, 250});
  b.color = RGB(40, 160, 40);
  const unsigned long xb = Shown(view, "stack-b");
  ASSERT_TRUE(xa && xb);
  ASSERT_TRUE(ServeUntil([&] { return StackIndex(view, xb) > StackIndex(view, xa); }));

  // Topmost after creation: above the window that was in front, and marked so for the manager.
  SetWindowPos(a.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(ServeUntil([&] { return StackIndex(view, xa) > StackIndex(view, xb); }));
  EXPECT_TRUE(ServeUntil([&] { return view.HasState(xa, "_NET_WM_STATE_ABOVE"); }));
  // Activating the other window leaves the topmost one in front.
  SetForegroundWindow(b.hwnd);
  Settle(200);
  EXPECT_GT(StackIndex(view, xa), StackIndex(view, xb));
  EXPECT_TRUE(view.SaveScreen(ArtifactPath("topmost.png")));

  // Not topmost any more: the other window can come to the front again.
  SetWindowPos(a.hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(ServeUntil([&] { return !view.HasState(xa, "_NET_WM_STATE_ABOVE"); }));
  SetWindowPos(b.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(ServeUntil([&] { return StackIndex(view, xb) > StackIndex(view, xa); }));
  // And back behind it.
  SetWindowPos(b.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(ServeUntil([&] { return StackIndex(view, xa) > StackIndex(view, xb); }));
}

bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Above in the window manager's list and in the X window tree both.
bool StandsAbove(const OutsideView& view, unsigned long upper, unsigned long lower) {
  const int up = StackIndex(view, upper), low = StackIndex(view, lower);
  return up >= 0 && low >= 0 && up > low && view.RootStackIndex(upper) > view.RootStackIndex(lower);
}

TEST(Stacking, OwnedWindowStandsAboveItsTopmostOwner) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& owner = MakeWindow(L"owner-topmost", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, RECT{40, 40, 360, 300});
  const unsigned long xowner = Shown(view, "owner-topmost");
  auto& other = MakeWindow(L"owner-other", WS_POPUP | WS_VISIBLE, 0, RECT{300, 60, 500, 260});
  other.color = RGB(40, 40, 160);
  const unsigned long xother = Shown(view, "owner-other");
  // A dialog of the topmost window, not topmost itself, over the middle of it.
  auto& dialog = MakeWindow(L"owned-dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, RECT{120, 100, 280, 220}, owner.hwnd);
  dialog.color = RGB(40, 160, 40);
  const unsigned long xdialog = Shown(view, "owned-dialog");
  ASSERT_TRUE(xowner && xother && xdialog);
  EXPECT_TRUE(ServeUntil([&] { return StandsAbove(view, xdialog, xowner); }))
      << "the dialog stands below its topmost owner";
  EXPECT_EQ(view.TransientFor(xdialog), xowner);
  EXPECT_TRUE(Lists(view.WindowTypes(xdialog), "_NET_WM_WINDOW_TYPE_DIALOG"));
  EXPECT_TRUE(view.HasState(xdialog, "_NET_WM_STATE_ABOVE"));
  // Activating a window that is not topmost changes nothing of that.
  SetForegroundWindow(other.hwnd);
  Settle(200);
  EXPECT_TRUE(StandsAbove(view, xdialog, xowner));
  EXPECT_TRUE(StandsAbove(view, xowner, xother));
  EXPECT_TRUE(view.SaveScreen(ArtifactPath("owned-above-topmost.png")));
  // A click where both lie reaches the dialog.
  const std::size_t ownerPresses = owner.Of(WM_LBUTTONDOWN).size();
  view.Click(200, 180);
  EXPECT_TRUE(ServeUntil([&] { return !dialog.Of(WM_LBUTTONDOWN).empty(); }));
  EXPECT_EQ(owner.Of(WM_LBUTTONDOWN).size(), ownerPresses);
  // Disabled, as under a modal dialog, the owner takes no press and is not even asked where one
  // lies; a press on the dialog after it shows that the first one was served.
  EnableWindow(owner.hwnd, FALSE);
  const std::size_t ownerHits = owner.Of(WM_NCHITTEST).size();
  const std::size_t dialogPresses = dialog.Of(WM_LBUTTONDOWN).size();
  view.Click(60, 260);
  view.Click(200, 180);
  EXPECT_TRUE(ServeUntil([&] { return dialog.Of(WM_LBUTTONDOWN).size() > dialogPresses; }));
  EXPECT_EQ(owner.Of(WM_LBUTTONDOWN).size(), ownerPresses);
  EXPECT_EQ(owner.Of(WM_NCHITTEST).size(), ownerHits);
  EnableWindow(owner.hwnd, TRUE);
}

TEST(Stacking, OwnedWindowFollowsItsOwnerIntoTheTopmostBand) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& owner = MakeWindow(L"later-owner", WS_POPUP | WS_VISIBLE, 0, RECT{40, 40, 360, 300});
  const unsigned long xowner = Shown(view, "later-owner");
  // The cover over the window, owned by it and shown before the window becomes topmost.
  auto& cover = MakeWindow(L"later-cover", WS_POPUP | WS_VISIBLE, 0, RECT{40, 40, 360, 300}, owner.hwnd);
  cover.color = RGB(90, 90, 90);
  const unsigned long xcover = Shown(view, "later-cover");
  ASSERT_TRUE(xowner && xcover);
  ASSERT_TRUE(ServeUntil([&] { return StandsAbove(view, xcover, xowner); }));
  SetWindowPos(owner.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(ServeUntil([&] { return view.HasState(xowner, "_NET_WM_STATE_ABOVE"); }));
  EXPECT_TRUE(ServeUntil([&] { return view.HasState(xcover, "_NET_WM_STATE_ABOVE"); }));
  EXPECT_TRUE(ServeUntil([&] { return StandsAbove(view, xcover, xowner); })) << "the cover fell below the window";
  // A modal dialog of the disabled window: above both, and marked modal.
  EnableWindow(owner.hwnd, FALSE);
  MakeWindow(L"later-modal", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, RECT{100, 100, 300, 200}, owner.hwnd);
  const unsigned long xmodal = Shown(view, "later-modal");
  ASSERT_TRUE(xmodal);
  EXPECT_TRUE(ServeUntil([&] { return StandsAbove(view, xmodal, xcover) && StandsAbove(view, xmodal, xowner); }));
  EXPECT_TRUE(view.HasState(xmodal, "_NET_WM_STATE_MODAL"));
  EXPECT_TRUE(view.SaveScreen(ArtifactPath("owned-follow-topmost.png")));
  EnableWindow(owner.hwnd, TRUE);
}

// A box opened without a parent while a dialog of the program is active belongs to that dialog:
// it stands above it, is its dialog for the window manager, and the dialog takes no input until
// the box is answered.
TEST(Stacking, ABoxWithoutAParentBelongsToTheActiveDialog) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& main = MakeWindow(L"box-main", WS_POPUP | WS_VISIBLE, 0, RECT{40, 40, 360, 300});
  auto& dialog = MakeWindow(L"box-dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, RECT{140, 120, 460, 320}, main.hwnd);
  dialog.color = RGB(40, 160, 40);
  const unsigned long xmain = Shown(view, "box-main"), xdialog = Shown(view, "box-dialog");
  ASSERT_TRUE(xmain && xdialog);
  SetForegroundWindow(dialog.hwnd);
  ASSERT_TRUE(ServeUntil([&] { return GetActiveWindow() == dialog.hwnd && view.InputFocus() == xdialog; }))
      << "the dialog did not become active";
  constexpr UINT kInsideTheBox = WM_APP + 1;
  unsigned long xbox = 0;
  bool dialogEnabled = true;
  dialog.onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message != kInsideTheBox) return false;
    const std::string title = platform::WideToUtf8(L"提示");
    EXPECT_TRUE(ServeUntil([&] {
      xbox = view.FindByName(title);
      return xbox && view.IsViewable(xbox) && view.InputFocus() == xbox;
    })) << "the box did not show and take the keyboard";
    EXPECT_TRUE(ServeUntil([&] { return StandsAbove(view, xbox, xdialog); })) << "the box stands below the dialog";
    EXPECT_EQ(view.TransientFor(xbox), xdialog);
    EXPECT_TRUE(view.SaveScreen(ArtifactPath("box-over-active-dialog.png")));
    dialogEnabled = IsWindowEnabled(dialog.hwnd) != FALSE;
    // Answered as a person does.
    view.PressKey("Return");
    return true;
  };
  PostMessageW(dialog.hwnd, kInsideTheBox, 0, 0);
  EXPECT_EQ(MessageBoxW(nullptr, L"姓为空", L"提示", MB_OK), IDOK);
  EXPECT_NE(xbox, 0u);
  EXPECT_FALSE(dialogEnabled) << "the dialog took input while the box ran";
  EXPECT_TRUE(IsWindowEnabled(dialog.hwnd));
  EXPECT_TRUE(IsWindowEnabled(main.hwnd));
  EXPECT_TRUE(ServeUntil([&] { return GetActiveWindow() == dialog.hwnd; })) << "the dialog did not get the keyboard back";
}

// The cover laid over a window while the window's modal dialog runs takes no activation: it is
// not marked modal (the window manager would give the keyboard to it in place of the dialog),
// the window manager never gives it the keyboard, and a click on it leaves the dialog active and
// in front of it.
TEST(Stacking, TheCoverOfAWindowWhoseDialogRunsTakesNeitherTheKeyboardNorTheFront) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& main = MakeWindow(L"cover-main", WS_POPUP | WS_VISIBLE, 0, RECT{40, 40, 320, 440});
  const unsigned long xmain = Shown(view, "cover-main");
  auto& cover = MakeWindow(L"cover-cover", WS_POPUP, WS_EX_NOACTIVATE, RECT{40, 40, 320, 440}, main.hwnd);
  cover.color = RGB(90, 90, 90);
  ShowWindow(cover.hwnd, SW_SHOWNOACTIVATE);
  const unsigned long xcover = Shown(view, "cover-cover");
  EnableWindow(main.hwnd, FALSE);
  auto& dialog = MakeWindow(L"cover-dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, RECT{200, 120, 480, 300}, main.hwnd);
  dialog.color = RGB(40, 160, 40);
  const unsigned long xdialog = Shown(view, "cover-dialog");
  ASSERT_TRUE(xmain && xcover && xdialog);
  ASSERT_TRUE(ServeUntil([&] { return GetActiveWindow() == dialog.hwnd && view.InputFocus() == xdialog; }))
      << "the dialog did not become active";
  EXPECT_TRUE(ServeUntil([&] { return view.HasState(xdialog, "_NET_WM_STATE_MODAL"); }));
  EXPECT_FALSE(view.HasState(xcover, "_NET_WM_STATE_MODAL"));
  EXPECT_TRUE(ServeUntil([&] { return StandsAbove(view, xdialog, xcover) && StandsAbove(view, xcover, xmain); }));

  // A click on the cover where the dialog does not lie: the cover takes it, the window below
  // does not, and the dialog keeps the activation, the keyboard and the front.
  view.Click(120, 360);
  EXPECT_TRUE(ServeUntil([&] { return !cover.Of(WM_LBUTTONUP).empty(); })) << "the click did not reach the cover";
  EXPECT_TRUE(main.Of(WM_LBUTTONDOWN).empty());
  Settle(300);
  EXPECT_EQ(GetActiveWindow(), dialog.hwnd);
  EXPECT_EQ(view.InputFocus(), xdialog);
  EXPECT_TRUE(ServeUntil([&] { return StandsAbove(view, xdialog, xcover); })) << "the cover came over the dialog";
  EXPECT_TRUE(view.SaveScreen(ArtifactPath("cover-clicked.png")));
  // The window manager does not give the cover the keyboard when asked to either.
  view.RequestActivation(xcover);
  Settle(300);
  EXPECT_NE(view.InputFocus(), xcover);
  EXPECT_EQ(GetActiveWindow(), dialog.hwnd);
  EnableWindow(main.hwnd, TRUE);
}

TEST(Stacking, ToolWindowLeavesTheTaskbar) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& w = MakeWindow(L"tool-later", WS_POPUP | WS_VISIBLE, WS_EX_APPWINDOW, RECT{60, 60, 200, 160});
  const unsigned long x = Shown(view, "tool-later");
  ASSERT_TRUE(x);
  EXPECT_FALSE(view.HasState(x, "_NET_WM_STATE_SKIP_TASKBAR"));
  // The host dialog trades WS_EX_APPWINDOW for WS_EX_TOOLWINDOW after it was created.
  SetWindowLongW(w.hwnd, GWL_EXSTYLE, (GetWindowLongW(w.hwnd, GWL_EXSTYLE) & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW);
  EXPECT_TRUE(ServeUntil([&] { return view.HasState(x, "_NET_WM_STATE_SKIP_TASKBAR"); }));
  // A tool window made as one is out of the task bar from the start.
  MakeWindow(L"tool-born", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, RECT{220, 60, 300, 160});
  const unsigned long born = Shown(view, "tool-born");
  EXPECT_TRUE(view.HasState(born, "_NET_WM_STATE_SKIP_TASKBAR"));
}

}  // namespace
}  // namespace desktoptest
