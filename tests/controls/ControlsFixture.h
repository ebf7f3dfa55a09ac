#pragma once
// The fixture of the controls' tests: the headless desktop with the program folder holding the
// skin, and a host window that paints a plain background and keeps the commands its children send.
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "platform/gdi/GdiPlatform.h"
#include "platform/win/CWnd.h"
#include "support/WinFixture.h"

namespace controlstest {

constexpr COLORREF kHostBackground = RGB(40, 64, 96);

class HostWnd : public CWnd {
 public:
  BOOL Make(int x, int y, int cx, int cy);
  std::vector<std::pair<int, int>> commands;  // (id, notification code)
  std::function<LRESULT(UINT, WPARAM, LPARAM, bool*)> onMessage;

 protected:
  BOOL OnEraseBkgnd(CDC* dc) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class ControlsTest : public wintest::WinTest {
 protected:
  // The program folder holds the skin before any control of a derived fixture loads its pictures.
  ControlsTest();
  void SetUp() override;
  void TearDown() override;

  // The composed screen colour at a client point of a window, after painting what is pending.
  static COLORREF PixelAt(HWND wnd, int x, int y);
  // The colour a skin picture's pixel shows over a background colour.
  static COLORREF PictureOver(const wchar_t* relativeName, int x, int y, COLORREF background);
  static bool Near(COLORREF a, COLORREF b, int tolerance = 4);
  // build/test-artifacts/controls/<name>, its folder made.
  static std::filesystem::path Artifact(const char* name);
  // Moves the pointer onto a client point of a window and lets the 1 ms hover time pass.
  static void HoverOver(HWND wnd, int x, int y);
  static POINT ScreenPoint(HWND wnd, int x, int y);

  HostWnd host_;
  platform::gdi::GdiObjectCounts gdiBefore_;
};

// The shown menu window of the calling thread's running menu loop (the deepest level), or null.
HWND OpenMenuWindow();

// The counts of live GDI objects, as text for failure messages.
std::string Describe(const platform::gdi::GdiObjectCounts& c);

}  // namespace controlstest
