#pragma once
// Dialog tests with a person's input: each test runs again in a child of this program on an Xvfb
// display of its own with a window manager, where the dialogs are real windows of the SDL2 back
// end. The child clicks the screen points of the controls and types keys through XTEST, the way a
// person's pointer and keyboard reach the program, and checks what the dialog stores and shows.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "desktop/OutsideView.h"
#include "desktop/XvfbSession.h"
#include "platform/win/WinUser.h"

namespace uitest {

// Every wait for the display or the program has this bound; past it the test fails.
constexpr int kScreenWaitMs = 10000;
// The screen of the test display.
constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// In the parent run: runs the current test in a child on the display (started once for the
// process, with the window manager) and reports the child's failures. In the child: makes the
// SDL2 back end the one in use. True in the child.
bool PrepareOnScreen();
// The same on a display with a system tray (at the bottom) as well.
bool PrepareOnScreenWithTray();
// After the fixture's own set-up, in the child: the real clock and the display's one monitor.
void FinishOnScreenSetUp();

// A person's pointer and keyboard at the program's windows.
class ScreenInput {
 public:
  ScreenInput();
  bool Ok() const { return view_.Ok(); }

  // Serves the program's messages and the display's events until done() holds; fails the test
  // with what when it does not within timeoutMs.
  static bool ServeUntil(const std::function<bool()>& done, const std::string& what, int timeoutMs = kScreenWaitMs);
  // Waits until a top-level window is mapped on the display and active.
  bool WaitShown(HWND window);
  // Clicks a control at its centre, or at a point of it (client coordinates), once the display
  // shows the control's window at that point, as a person clicks what they see: until the window
  // manager has taken a window that just closed away, its frame lies there and swallows the press.
  void Click(HWND control);
  void ClickAt(HWND control, POINT inControl);
  // Clicks a field, waits until it has the keyboard's focus and types text at its end, one key a
  // character, each shown before the next (replace: the field's text is first erased with
  // BackSpace).
  bool TypeInto(HWND field, const std::wstring& text, bool replace = false);
  // Clicks a button and waits until the window it belongs to has gone from the screen.
  bool ClickToClose(HWND button);
  // Whether the display shows the top-level window of a control at a screen point (the innermost
  // window there lies where that window lies).
  bool ShownAt(HWND control, POINT onScreen) const;
  // Chooses the entry of a drop-down list that shows text, as a hand does: the list opened with a
  // click on the field, turned with the wheel until the entry shows whole, and the entry clicked.
  bool PickWithPointer(HWND combo, const std::wstring& text);
  // Chooses it with the keyboard: the list opened with a click, the arrow keys move the choice one
  // entry a press while it is open, and Return closes it.
  bool PickWithKeys(HWND combo, const std::wstring& text);
  // Opens a drop-down list with a click on its field and waits until it shows.
  bool OpenList(HWND combo);
  static bool ListOpen(HWND combo);
  // Whether the display's keyboard focus is on the top-level window that holds a screen point:
  // keys typed before it is go to another window.
  bool KeyboardAt(POINT onScreen) const;
  void PressKey(const char* keysymName) { view_.PressKey(keysymName); }
  desktoptest::OutsideView& View() { return view_; }

 private:
  void ClickOnScreen(HWND control, POINT at);

  desktoptest::OutsideView view_;
};

// A fixture whose tests run on the display: Base's set-up and tear-down run in the child only.
template <class Base>
class OnScreen : public Base {
 protected:
  void SetUp() override {
    if (!(WithTray() ? PrepareOnScreenWithTray() : PrepareOnScreen())) return;
    Base::SetUp();
    FinishOnScreenSetUp();
    input_ = std::make_unique<ScreenInput>();
    ASSERT_TRUE(input_->Ok()) << "no connection to the test display";
  }
  void TearDown() override {
    if (!desktoptest::IsChild()) return;
    input_.reset();
    Base::TearDown();
  }
  // Whether the display has a system tray, as a desktop with a panel has.
  virtual bool WithTray() const { return false; }
  std::unique_ptr<ScreenInput> input_;
};

}  // namespace uitest

// The body of a test on the display runs in the child only (the parent ran it there in SetUp).
#define ON_SCREEN_ONLY() \
  if (!desktoptest::IsChild()) return
