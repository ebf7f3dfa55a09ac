// Text from the desktop: characters typed or committed by the input method reach the focused
// edit, and a copy from an edit is what other programs paste.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "DesktopChild.h"
#include "XvfbSession.h"
#include "OutsideView.h"
#include "platform/base/CodePage.h"
#include "platform/win/Backend.h"
#include "platform/win/ControlStyles.h"

extern char** environ;

namespace desktoptest {
namespace {

std::wstring TextOf(HWND h) {
  wchar_t buf[256] = {};
  GetWindowTextW(h, buf, 256);
  return buf;
}

struct EditWindow {
  RecordingWindow* top = nullptr;
  HWND edit = nullptr;
  unsigned long xid = 0;
};

EditWindow MakeEditWindow(OutsideView& view, const char* name) {
  EditWindow e;
  e.top = &MakeWindow(platform::Utf8ToWide(name), WS_POPUP | WS_VISIBLE, 0, RECT{80, 80, 380, 180});
  e.edit = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 30, 280, 24, e.top->hwnd,
                           nullptr, nullptr, nullptr);
  EXPECT_TRUE(ServeUntil([&] {
    e.xid = view.FindByName(name);
    return e.xid && view.IsViewable(e.xid);
  })) << name << " is not shown";
  SetFocus(e.edit);
  return e;
}

TEST(Text, InputMethodTextReachesTheEdit) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  EditWindow w = MakeEditWindow(view, "ime-window");
  ASSERT_TRUE(w.xid);
  ASSERT_TRUE(ServeUntil([&] { return view.InputFocus() == w.xid; }));

  // A key whose symbol is a Chinese character, pressed through the X server.
  view.TypeCharacter(L'中');
  EXPECT_TRUE(ServeUntil([&] { return TextOf(w.edit) == L"中"; })) << platform::WideToUtf8(TextOf(w.edit));
  // A phrase the input method commits at once.
  ASSERT_TRUE(platform::win::CurrentBackend().QueueDesktopText(w.top->hwnd, L"农历日历黄道吉日宜忌冲煞"));
  EXPECT_TRUE(ServeUntil([&] { return TextOf(w.edit) == L"中农历日历黄道吉日宜忌冲煞"; }))
      << platform::WideToUtf8(TextOf(w.edit));
  // And a plain letter key.
  view.TypeCharacter(L'a');
  EXPECT_TRUE(ServeUntil([&] { return TextOf(w.edit) == L"中农历日历黄道吉日宜忌冲煞a"; }))
      << platform::WideToUtf8(TextOf(w.edit));
  Settle(50);
  EXPECT_TRUE(view.SaveScreen(ArtifactPath("input-method.png")));
}

// A dead key and the letter after it make one accented letter, as the locale's Compose table says:
// the table the input method reads at the back end's start (compiled again, or mapped from the cache
// that start names), while the cache's name is not left for the programs the program starts.
TEST(Text, ADeadKeyAndALetterComposeOneAccentedLetter) {
  DESKTOP_CHILD_ONLY();
  EXPECT_EQ(std::getenv("XCOMPOSECACHE"), nullptr);
  OutsideView view;
  EditWindow w = MakeEditWindow(view, "compose-window");
  ASSERT_TRUE(w.xid);
  ASSERT_TRUE(ServeUntil([&] { return view.InputFocus() == w.xid; }));
  const struct {
    const char* deadKey;
    const char* letter;
    const wchar_t* composed;
  } cases[] = {{"dead_acute", "e", L"é"}, {"dead_diaeresis", "u", L"ü"}, {"dead_circumflex", "a", L"â"}};
  std::wstring expected;
  for (const auto& c : cases) {
    view.TypeKeysyms({c.deadKey, c.letter});
    expected += c.composed;
    EXPECT_TRUE(ServeUntil([&] { return TextOf(w.edit) == expected; }))
        << c.deadKey << ": " << platform::WideToUtf8(TextOf(w.edit));
  }
}

// A key pressed several times in quick succession (faster than the keyboard repeats a held key)
// reaches the window as that many presses, each followed by its release, never as one held key.
TEST(Text, EveryPressOfAKeyTypedInQuickSuccessionComesWithItsRelease) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  RecordingWindow& w = MakeWindow(L"keys-window", WS_POPUP | WS_VISIBLE, 0, RECT{80, 80, 380, 180});
  unsigned long xid = 0;
  ASSERT_TRUE(ServeUntil([&] {
    xid = view.FindByName("keys-window");
    return xid && view.IsViewable(xid);
  })) << "keys-window is not shown";
  SetFocus(w.hwnd);
  ASSERT_TRUE(ServeUntil([&] { return view.InputFocus() == xid && GetFocus() == w.hwnd; }));
  constexpr int kPresses = 5;
  for (int i = 0; i < kPresses; ++i) view.PressKey("BackSpace");
  auto keys = [&](UINT message, bool repeated) {
    int n = 0;
    for (const MSG& m : w.Of(message))
      if (m.wParam == VK_BACK && ((m.lParam & (1 << 30)) != 0) == repeated) ++n;
    return n;
  };
  EXPECT_TRUE(ServeUntil([&] { return keys(WM_KEYDOWN, false) + keys(WM_KEYDOWN, true) >= kPresses; }))
      << keys(WM_KEYDOWN, false) + keys(WM_KEYDOWN, true) << " presses came";
  EXPECT_TRUE(ServeUntil([&] { return keys(WM_KEYUP, true) >= kPresses; })) << keys(WM_KEYUP, true) << " releases came";
  EXPECT_EQ(keys(WM_KEYDOWN, false), kPresses);
  EXPECT_EQ(keys(WM_KEYDOWN, true), 0) << "presses taken for the repeat of a held key";
}

TEST(Text, CopyReachesTheDesktopClipboard) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  EditWindow w = MakeEditWindow(view, "clip-window");
  ASSERT_TRUE(w.xid);
  SetWindowTextW(w.edit, L"黄历 almanac");
  SendMessageW(w.edit, EM_SETSEL, 0, -1);
  SendMessageW(w.edit, WM_COPY, 0, 0);
  const auto pasted = view.PasteText([] { ServeUntil([] { return true; }, 0); });
  ASSERT_TRUE(pasted.has_value());
  EXPECT_EQ(*pasted, platform::WideToUtf8(L"黄历 almanac"));
  // Pasting into another edit of the program gives the same text.
  HWND second = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 10, 60, 280, 24, w.top->hwnd, nullptr,
                                nullptr, nullptr);
  SendMessageW(second, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(second), L"黄历 almanac");
}

// Not a test of its own: another program that copied text, started by the test below.
TEST(Text, OtherProgramCopies) {
  const char* text = std::getenv("ALMANAC_COPY_TEXT");
  if (!text || !IsChild()) GTEST_SKIP() << "started by Text.PasteTakesAnotherProgramsText";
  OutsideView view;
  view.OwnClipboard(text, 5000);
}

TEST(Text, PasteTakesAnotherProgramsText) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  EditWindow w = MakeEditWindow(view, "paste-window");
  ASSERT_TRUE(w.xid);
  const std::string copied = platform::WideToUtf8(L"宜祭祀 祈福");
  const std::string env = "ALMANAC_COPY_TEXT=" + copied;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string filter = "--gtest_filter=Text.OtherProgramCopies";
  char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(const_cast<char*>(env.c_str()));
  envp.push_back(nullptr);
  pid_t other = 0;
  ASSERT_EQ(posix_spawn(&other, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  // The other program holds the clipboard once the program's own copy is no longer there.
  SendMessageW(w.edit, WM_PASTE, 0, 0);
  EXPECT_TRUE(ServeUntil([&] {
    SetWindowTextW(w.edit, L"");
    SendMessageW(w.edit, WM_PASTE, 0, 0);
    return TextOf(w.edit) == L"宜祭祀 祈福";
  }, 4000)) << platform::WideToUtf8(TextOf(w.edit));
  XvfbSession::EndProgram(other);
}

}  // namespace
}  // namespace desktoptest
