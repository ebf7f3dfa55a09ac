#pragma once
// The desktop as another X client sees it: a connection of its own to the test display, through
// which the tests look at the program's windows (shape, stacking, states, mapping), at the
// window manager's and the tray's view, move and press the pointer and type keys (XTEST), and
// take screenshots. Window ids are X ids; names are UTF-8.
#include <cstdint>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct _XDisplay;

namespace desktoptest {

class OutsideView {
 public:
  OutsideView();
  ~OutsideView();
  OutsideView(const OutsideView&) = delete;
  OutsideView& operator=(const OutsideView&) = delete;
  bool Ok() const { return display_ != nullptr; }

  // The first window below the root (depth first) whose _NET_WM_NAME or WM_NAME is name, or
  // whose WM_CLASS class is resClass; 0 when there is none.
  unsigned long FindByName(const std::string& name) const;
  unsigned long FindByClass(const std::string& resClass) const;
  // Every window below the root whose WM_CLASS class is resClass, depth first.
  std::vector<unsigned long> FindAllByClass(const std::string& resClass) const;
  std::string NameOf(unsigned long w) const;
  bool IsViewable(unsigned long w) const;
  unsigned long ParentOf(unsigned long w) const;
  unsigned long Root() const;
  // The window's rectangle in root coordinates.
  RECT ScreenRect(unsigned long w) const;
  // The innermost shown window at a point of the screen (0: the root itself): the one a press
  // there goes to.
  unsigned long WindowAt(int x, int y) const;
  // The window manager's client list in stacking order, bottom first.
  std::vector<unsigned long> ClientStacking() const;
  // The window's place among the root's children (bottom first) of the top-level window that holds
  // it (the window manager's frame, or the window itself); -1 when it is not under the root.
  int RootStackIndex(unsigned long w) const;
  // The window named by WM_TRANSIENT_FOR (0: none), and the atom names of _NET_WM_WINDOW_TYPE.
  unsigned long TransientFor(unsigned long w) const;
  std::vector<std::string> WindowTypes(unsigned long w) const;
  // The atom names in the window's _NET_WM_STATE.
  std::vector<std::string> States(unsigned long w) const;
  bool HasState(unsigned long w, const std::string& state) const;
  // The window's bounding shape as rectangles in window coordinates.
  std::vector<RECT> ShapeRects(unsigned long w) const;
  std::optional<RECT> WorkArea() const;
  unsigned long InputFocus() const;

  // The pointer's current picture as the server shows it (size, hot spot and pixels), to tell
  // cursor shapes apart.
  std::vector<unsigned long> CursorPicture() const;

  // Input through the XTEST extension, as a person's pointer and keyboard.
  void MovePointer(int x, int y);
  void Click(int x, int y, unsigned button = 1);
  // Presses or releases a button where the pointer is (a drag: press, moves, release).
  void Button(bool down, unsigned button = 1);
  // Types one character by giving a spare key its keysym for the press.
  void TypeCharacter(wchar_t c);
  // Presses and releases, in order, keys the display's keyboard may not have ("dead_acute", "e"),
  // each given to a spare key of its own before the first press, so that the program reads every
  // press with the keysym it was made with.
  void TypeKeysyms(const std::vector<std::string>& keysymNames);
  // Presses and releases the key of a keysym name ("Return", "Down").
  void PressKey(const char* keysymName);
  // Asks the window manager to activate a window, as a taskbar does when its entry is clicked.
  void RequestActivation(unsigned long w);
  // Presses a key while a modifier key is held ("Alt_L", "F4").
  void PressChord(const char* modifierName, const char* keysymName);

  // A window of another program: mapped at rect, named name.
  unsigned long CreateOtherWindow(const std::string& name, RECT rect);

  // One pixel of the screen as 0x00RRGGBB, and the whole screen as a PNG file.
  std::uint32_t ScreenPixel(int x, int y) const;
  bool SaveScreen(const std::filesystem::path& file) const;
  // The pixels of a rectangle of the screen (0x00RRGGBB, row by row); empty when it cannot be read.
  std::vector<std::uint32_t> ScreenPixels(RECT r) const;
  // A rectangle of the screen as a PNG file.
  bool SaveScreenRect(const std::filesystem::path& file, RECT r) const;

  // The text another program gets when it pastes (the CLIPBOARD selection as UTF-8 text); serve
  // runs the program's own loop while the owner answers.
  std::optional<std::string> PasteText(const std::function<void()>& serve, int timeoutMs = 3000);

  // Owns the CLIPBOARD selection with UTF-8 text and answers requests for it until timeoutMs
  // pass or another client takes it (as another program's copy does).
  void OwnClipboard(const std::string& utf8, int timeoutMs);

  void Sync() const;

 private:
  _XDisplay* display_;
};

}  // namespace desktoptest
