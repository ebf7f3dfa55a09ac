#include "OnScreen.h"

#include <time.h>
#include <unistd.h>

#include "platform/base/CodePage.h"
#include "platform/win/Backend.h"
#include "platform/win/Clock.h"
#include "platform/win/ListStyles.h"
#include "platform/win/Monitors.h"
#include "support/WinFixture.h"

namespace uitest {
namespace {

namespace pw = platform::win;

long long MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

HWND DropListOf(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
}

LRESULT Selection(HWND combo) { return SendMessageW(combo, CB_GETCURSEL, 0, 0); }

LRESULT IndexOf(HWND combo, const std::wstring& text) {
  return SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
}

// The text of the chosen entry, "" without one.
std::wstring SelectedText(HWND combo) {
  const LRESULT index = Selection(combo);
  if (index < 0) return {};
  std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0), 0)), L'\0');
  SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  return text.c_str();
}

// The display the parent's tests share, with the window manager (and one with a tray too); it
// ends with the program.
std::unique_ptr<desktoptest::XvfbSession>& Session(bool tray) {
  static std::unique_ptr<desktoptest::XvfbSession> session, withTray;
  return tray ? withTray : session;
}

bool PrepareOn(bool tray) {
  if (desktoptest::IsChild()) {
    EXPECT_TRUE(pw::UseBackend("sdl")) << "the SDL2 back end did not start on the test display";
    return true;
  }
  const desktoptest::XvfbSession::Options options{
      .windowManager = true, .tray = tray,
      .screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24"};
  const std::string missing = desktoptest::XvfbSession::MissingPrograms(options);
  if (!missing.empty()) {
    ADD_FAILURE() << "not installed: " << missing << " (scripts/install-deps.sh installs them)";
    return false;
  }
  auto& session = Session(tray);
  if (!session) session = std::make_unique<desktoptest::XvfbSession>(options);
  if (!session->Ready()) {
    ADD_FAILURE() << session->Error();
    return false;
  }
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string output;
  const int status = session->RunChild(std::string(test->test_suite_name()) + "." + test->name(), &output);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
  return false;
}

}  // namespace

bool PrepareOnScreen() { return PrepareOn(false); }
bool PrepareOnScreenWithTray() { return PrepareOn(true); }

void FinishOnScreenSetUp() {
  // The display's events come in real time: timers, carets and double clicks follow the real clock.
  pw::SetClock(nullptr);
  const RECT screen{0, 0, kScreenWidth, kScreenHeight};
  pw::SetMonitors({{screen, screen, true}});
}

ScreenInput::ScreenInput() = default;

bool ScreenInput::ServeUntil(const std::function<bool()>& done, const std::string& what, int timeoutMs) {
  const long long deadline = MonotonicMs() + timeoutMs;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    pw::CurrentBackend().PumpEvents();
    if (done()) return true;
    if (MonotonicMs() > deadline) {
      ADD_FAILURE() << what << " did not come within " << timeoutMs << " ms";
      return false;
    }
    usleep(5000);
  }
}

bool ScreenInput::WaitShown(HWND window) {
  // Mapped where the program put it and holding the keyboard as the window manager sees it: a
  // click before that would reach whatever lay there before.
  return ServeUntil(
      [&] {
        if (!IsWindowVisible(window) || GetForegroundWindow() != window) return false;
        const unsigned long focus = view_.InputFocus();
        RECT shown = view_.ScreenRect(focus), wanted;
        GetWindowRect(window, &wanted);
        return focus != 0 && shown.left == wanted.left && shown.top == wanted.top && shown.right == wanted.right &&
               shown.bottom == wanted.bottom;
      },
      "the window \"" + platform::WideToUtf8(wintest::TextOfWindow(window)) + "\" shown and active");
}

void ScreenInput::Click(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  ClickOnScreen(control, Centre(r));
}

void ScreenInput::ClickAt(HWND control, POINT inControl) {
  ClientToScreen(control, &inControl);
  ClickOnScreen(control, inControl);
}

void ScreenInput::ClickOnScreen(HWND control, POINT at) {
  ServeUntil([&] { return ShownAt(control, at); },
             "the window \"" + platform::WideToUtf8(wintest::TextOfWindow(GetAncestor(control, GA_ROOT))) +
                 "\" shown at " + std::to_string(at.x) + "," + std::to_string(at.y));
  view_.Click(at.x, at.y);
}

bool ScreenInput::ShownAt(HWND control, POINT onScreen) const {
  RECT wanted;
  if (!GetWindowRect(GetAncestor(control, GA_ROOT), &wanted)) return false;
  const RECT shown = view_.ScreenRect(view_.WindowAt(onScreen.x, onScreen.y));
  return shown.left == wanted.left && shown.top == wanted.top && shown.right == wanted.right &&
         shown.bottom == wanted.bottom;
}

bool ScreenInput::TypeInto(HWND field, const std::wstring& text, bool replace) {
  Click(field);
  RECT r;
  GetWindowRect(field, &r);
  const POINT centre = Centre(r);
  if (!ServeUntil([&] { return (GetFocus() == field || IsChild(field, GetFocus())) && KeyboardAt(centre); },
                  "the keyboard's focus in the field"))
    return false;
  view_.PressKey("End");
  if (replace) {
    for (std::size_t n = wintest::TextOfWindow(field).size(); n > 0; --n) view_.PressKey("BackSpace");
    if (!ServeUntil([&] { return wintest::TextOfWindow(field).empty(); }, "the field erased")) {
      ADD_FAILURE() << "it shows \"" << platform::WideToUtf8(wintest::TextOfWindow(field)) << "\"";
      return false;
    }
  }
  std::wstring shown = wintest::TextOfWindow(field);
  for (wchar_t c : text) {
    // One character at a time: the key's meaning changes for the next one, and a key the program
    // has not read yet would be read with the next meaning.
    view_.TypeCharacter(c);
    shown += c;
    if (!ServeUntil([&] { return wintest::TextOfWindow(field) == shown; },
                    "the field showing \"" + platform::WideToUtf8(shown) + "\"")) {
      ADD_FAILURE() << "it shows \"" << platform::WideToUtf8(wintest::TextOfWindow(field)) << "\"";
      return false;
    }
  }
  return true;
}

bool ScreenInput::ListOpen(HWND combo) {
  return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0 && IsWindowVisible(DropListOf(combo));
}

bool ScreenInput::OpenList(HWND combo) {
  // A box with a field to type in opens its list from its arrow button; a click on the field only
  // puts the caret there.
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (SendMessageW(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)) && info.hwndItem != combo)
    ClickAt(combo, Centre(info.rcButton));
  else
    Click(combo);
  return ServeUntil([&] { return ListOpen(combo); }, "the list open");
}

bool ScreenInput::PickWithPointer(HWND combo, const std::wstring& text) {
  const LRESULT index = IndexOf(combo, text);
  if (index < 0) {
    ADD_FAILURE() << platform::WideToUtf8(text) << " is not in the list";
    return false;
  }
  if (!OpenList(combo)) return false;
  const HWND list = DropListOf(combo);
  RECT client;
  GetClientRect(list, &client);
  RECT row{};
  const auto shownWhole = [&] {
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
    return row.top >= 0 && row.bottom <= client.bottom;
  };
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT turn = 0; turn <= count && !shownWhole(); ++turn) {
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    RECT r;
    GetWindowRect(list, &r);
    const POINT middle = Centre(r);
    // The wheel turned up (button 4) brings earlier entries in, down (button 5) later ones.
    view_.Click(middle.x, middle.y, index < top ? 4 : 5);
    if (!ServeUntil([&] { return SendMessageW(list, LB_GETTOPINDEX, 0, 0) != top; }, "the open list turned by the wheel"))
      return false;
  }
  if (!shownWhole()) {
    ADD_FAILURE() << platform::WideToUtf8(text) << " never showed whole in the open list";
    return false;
  }
  ClickAt(list, Centre(row));
  // The entry that shows text is chosen, wherever the choice moves it (the birthplace picker lists
  // a chosen city's counties under it, moving the cities after it down).
  return ServeUntil([&] { return !ListOpen(combo) && SelectedText(combo) == text; },
                    "the list closed on " + platform::WideToUtf8(text));
}

bool ScreenInput::PickWithKeys(HWND combo, const std::wstring& text) {
  const LRESULT wanted = IndexOf(combo, text);
  if (wanted < 0) {
    ADD_FAILURE() << platform::WideToUtf8(text) << " is not in the list";
    return false;
  }
  if (!OpenList(combo)) return false;
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT press = 0; press <= count && Selection(combo) != wanted; ++press) {
    const LRESULT current = Selection(combo);
    view_.PressKey(current < wanted ? "Down" : "Up");
    if (!ServeUntil([&] { return Selection(combo) != current; }, "the choice moving on")) return false;
  }
  if (Selection(combo) != wanted) {
    ADD_FAILURE() << platform::WideToUtf8(text) << " was not reached with the arrow keys";
    return false;
  }
  view_.PressKey("Return");
  return ServeUntil([&] { return !ListOpen(combo); }, "the list closed by Return");
}

bool ScreenInput::KeyboardAt(POINT onScreen) const {
  const unsigned long root = view_.Root();
  for (unsigned long w = view_.InputFocus(); w > 1 && w != root; w = view_.ParentOf(w)) {
    const RECT r = view_.ScreenRect(w);
    if (onScreen.x >= r.left && onScreen.x < r.right && onScreen.y >= r.top && onScreen.y < r.bottom) return true;
  }
  return false;
}

bool ScreenInput::ClickToClose(HWND button) {
  HWND window = GetAncestor(button, GA_ROOT);
  Click(button);
  return ServeUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); },
                    "the window \"" + platform::WideToUtf8(wintest::TextOfWindow(window)) + "\" closed by its button");
}

}  // namespace uitest
