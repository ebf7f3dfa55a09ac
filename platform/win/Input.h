#pragma once
// Raw input: what a back end (or a test) reports from the mouse and keyboard. The UI thread's
// message loop turns each event into window messages the way the original platform does: hit
// tests, capture, double clicks (class style CS_DBLCLKS), hover and leave tracking, focus for keys.
#include <string>

#include "platform/base/WinTypes.h"

namespace platform::win {

enum class MouseButton { kLeft = 0, kRight = 1, kMiddle = 2 };

void InjectMouseMove(POINT screen);
void InjectMouseButton(MouseButton button, bool down, POINT screen);
void InjectMouseWheel(int delta, POINT screen);
// textFollows: the character of this key arrives separately through InjectText.
void InjectKey(UINT vk, bool down, bool textFollows = false);
void InjectText(const std::wstring& text);
// The pointer went off every window of the program (to the desktop or another program's window):
// a window tracking the leave gets WM_MOUSELEAVE.
void InjectMouseLeave();

// Convenience sequences for tests: move, press and release at one point; press and release a key.
void InjectClick(POINT screen, MouseButton button = MouseButton::kLeft);
void InjectKeyPress(UINT vk);

// Default hover time (SPI_GETMOUSEHOVERTIME) and double-click time, in milliseconds.
constexpr UINT kHoverTimeMs = 400;
constexpr UINT kDoubleClickTimeMs = 500;

}  // namespace platform::win
