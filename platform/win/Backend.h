#pragma once
// Where top-level windows are shown. The offscreen back end keeps every top-level window as an
// image only; the SDL2 back end gives each visible top-level window a desktop window and feeds
// the desktop's input back as raw input. Chosen once, at the first window, from the environment:
// ALMANAC_WINDOWS=offscreen|sdl; without it SDL2 when a display is present, else offscreen.
#include <memory>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"

namespace platform::gdi {
class Surface;
}

namespace platform::win {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  // A top-level window was created, shown, hidden, moved, resized, retitled or re-shaped.
  virtual void TopLevelChanged(HWND h) = 0;
  virtual void TopLevelDestroyed(HWND h) = 0;
  // Memory for the pixels of a top-level window of the given size that the desktop shows from
  // without copying them first; null when the back end has none to give (the layer keeps its
  // own). Called with the desktop lock held, on the window's thread.
  virtual std::shared_ptr<platform::gdi::Surface> MakeWindowSurface(HWND top, int width, int height) { return nullptr; }
  // The pixels of a top-level window changed: those of area (the window's own coordinates), or all
  // of them when area is null.
  virtual void Present(HWND h, const RECT* area) = 0;
  // True when the UI thread reads the desktop's events (PumpEvents) while it waits for messages.
  virtual bool ReadsDesktopEvents() const = 0;
  // Reads the desktop's pending events and injects them as raw input (UI thread).
  virtual void PumpEvents() = 0;
  // A descriptor that turns readable when the desktop has events for the program, or -1 when
  // there is none to wait on (the waiting thread then reads the events every few milliseconds).
  virtual int DesktopEventFd() { return -1; }
  // True when desktop events already wait inside the back end, taken off the descriptor by
  // earlier calls, so that a wait on it would not see them (UI thread).
  virtual bool DesktopEventsQueued() { return false; }
  // Milliseconds until PumpEvents must run even without a desktop event (a tip due after a
  // delay, a drag followed outside the windows); -1 when nothing is due (UI thread).
  virtual int PumpDueInMs() { return -1; }
  // The mouse capture was taken or released (a pop-up menu may need the desktop's pointer).
  virtual void CaptureChanged() {}
  // For tests: puts a left click at a client point, or a close request, of a top-level window
  // into the desktop's own event queue, so it travels the way real desktop input does. False
  // when the back end has no desktop.
  virtual bool QueueDesktopClick(HWND top, POINT client) { return false; }
  virtual bool QueueDesktopClose(HWND top) { return false; }
  // For tests: text committed by the desktop's input method while top has the keyboard, put into
  // the desktop's event queue. False when the back end has no desktop.
  virtual bool QueueDesktopText(HWND top, const std::wstring& text) { return false; }
  // The desktop's input method drops the word it is composing (the field it was typed into lost
  // the keyboard, or cancelled it), so that it goes into no other field (UI thread).
  virtual void CancelComposition() {}
  // The desktop's clipboard (UI thread). False / nullopt when the back end has none, and the
  // process keeps its own clipboard.
  virtual bool SetClipboardText(const std::wstring& text) { return false; }
  virtual std::optional<std::wstring> ClipboardText() { return std::nullopt; }
  // The desktop's PRIMARY selection (the text selected last, pasted with the middle button), the
  // same way.
  virtual bool SetPrimaryText(const std::wstring& text) { return false; }
  virtual std::optional<std::wstring> PrimaryText() { return std::nullopt; }
  // What the desktop shows in a screen area (UI thread); null when the back end has no desktop
  // of its own (the layer then composes its windows).
  virtual std::shared_ptr<platform::gdi::Surface> CaptureScreen(const RECT& area) { return nullptr; }
};

// The back end in use, started on first call.
Backend& CurrentBackend();
// Starts the named back end ("offscreen" or "sdl") if none runs yet; false when it cannot start
// (then the offscreen one is used).
bool UseBackend(const std::string& name);
std::unique_ptr<Backend> MakeOffscreenBackend();
std::unique_ptr<Backend> MakeSdlBackend();  // null when SDL2 cannot open a display

}  // namespace platform::win
