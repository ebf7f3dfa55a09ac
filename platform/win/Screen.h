#pragma once
// What the desktop shows: every shown top-level window, back to front, with its shape and its
// opacity. Tests judge windows by these pixels; the offscreen back end has nothing else.
#include <filesystem>
#include <memory>

#include "platform/base/WinTypes.h"

namespace platform::gdi {
class Surface;
}

namespace platform::win {

// The desktop area (default: the virtual screen) composed over a black background; opaque RGB.
std::shared_ptr<platform::gdi::Surface> ComposeScreen(const RECT* area = nullptr);
// One top-level window as it appears on its own: ARGB, transparent outside its shape, its
// constant alpha applied. Null for a child or unknown window.
std::shared_ptr<platform::gdi::Surface> ComposeWindow(HWND top);
// A top-level window's picture as it shows over the program's own windows below it: its pixels
// blended with its constant alpha over what those windows show (black where none is), opaque RGB,
// the window's size. For a desktop that cannot blend windows itself (no compositor). Null for a
// child or unknown window.
std::shared_ptr<platform::gdi::Surface> ComposeOverWindowsBelow(HWND top);
// What the program's windows below a top-level window show in its rectangle, without it: the last
// picture such a window shows as it goes, so that nothing of it stays on a desktop that repaints
// the windows below only later. Null for a child or unknown window.
std::shared_ptr<platform::gdi::Surface> ComposeWindowsBelow(HWND top);
// The composed colour of one screen pixel.
COLORREF ScreenPixel(POINT screen);
// Paints every pending update of the calling thread's windows (like the message loop would).
void PaintPending();

bool SaveScreenPng(const std::filesystem::path& file, const RECT* area = nullptr);
bool SaveWindowPng(HWND top, const std::filesystem::path& file);

}  // namespace platform::win
