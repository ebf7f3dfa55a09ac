#pragma once
// The child side of a desktop test: the SDL2 back end on the test display, a loop that serves
// the program's messages and the desktop's events until a condition holds, windows whose
// procedures record what they receive, and where screenshots go.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/WinUser.h"

namespace desktoptest {

// Starts the SDL2 back end on this thread; false outside the child run (the test then skips).
bool StartChild();
// Serves messages and desktop events until done() holds (true) or timeoutMs pass (false).
bool ServeUntil(const std::function<bool()>& done, int timeoutMs = 3000);
// Serves for a while, letting the window manager and the tray catch up.
void Settle(int ms);

// A top-level window filled with one colour that records the messages it receives; onMessage
// (when set) sees each of them first and may answer it.
struct RecordingWindow {
  HWND hwnd = nullptr;
  COLORREF color = RGB(200, 40, 40);
  std::vector<MSG> received;
  std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> onMessage;
  // The received messages of one kind.
  std::vector<MSG> Of(UINT message) const;
};
// Creates and returns a recording window (owned by a process-wide list; windows live until the
// child ends).
RecordingWindow& MakeWindow(const std::wstring& title, DWORD style, DWORD exStyle, RECT rect, HWND owner = nullptr);

std::filesystem::path ArtifactPath(const std::string& name);

}  // namespace desktoptest

// Skips a child test outside the child run.
#define DESKTOP_CHILD_ONLY() \
  if (!desktoptest::StartChild()) GTEST_SKIP() << "runs in the child on the test display"
