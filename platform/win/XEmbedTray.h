#pragma once
// The notification-area icons on an X11 desktop, through the XEmbed system tray protocol: each
// icon is a small window of ours that the tray manager (the owner of _NET_SYSTEM_TRAY_S<screen>)
// embeds. Presses on it reach the icon's owner as its callback message (lParam the mouse
// message, double clicks included), and resting the pointer on it shows the tip text. Without a
// tray the icons wait and dock when a tray manager announces itself. UI thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/TrayIcon.h"
#include "platform/win/X11Desktop.h"

namespace platform::gdi {
class Surface;
}

namespace platform::win::x11 {

class XEmbedTray {
 public:
  explicit XEmbedTray(X11Desktop& x);
  ~XEmbedTray();
  XEmbedTray(const XEmbedTray&) = delete;
  XEmbedTray& operator=(const XEmbedTray&) = delete;

  // Brings the icon windows in line with the layer's icon list.
  void Sync(const std::vector<TrayIconInfo>& icons);
  // Handles an X event of the tray (true), or leaves it to the caller (false).
  bool HandleEvent(const _XEvent& e);
  // The next press on an icon starts a click of its own, never the second half of a double
  // click: a menu the last press opened came in between.
  void ForgetPresses();
  // Shows the tip of an icon the pointer has rested on (called as time passes).
  void Tick();
  // Milliseconds until Tick has a tip to show, 0 when it has one now, -1 when it has none coming.
  int TipDueInMs() const;

 private:
  struct Icon {
    HWND owner = nullptr;
    UINT id = 0;
    std::wstring tip;
    XWindow window = 0;
    bool docked = false;
    int width = 0, height = 0;
    unsigned lastButton = 0;
    XTime lastPress = 0;
    int hoverX = 0, hoverY = 0;
    std::uint64_t hoverSince = 0;  // steady-clock ms when the pointer came; 0: not on the icon
  };

  XWindow Manager() const;
  void Create(Icon& icon);
  void Dock(Icon& icon);
  void Draw(Icon& icon);
  void ShowTip(const Icon& icon);
  void HideTip();
  Icon* Find(XWindow w);
  void Press(Icon& icon, unsigned button, XTime time, int xRoot, int yRoot, bool down);

  X11Desktop& x_;
  XAtom selection_, opcode_, manager_, xembedInfo_, netWmName_, utf8_;
  std::vector<std::unique_ptr<Icon>> icons_;
  XWindow tip_ = 0;
  std::shared_ptr<platform::gdi::Surface> tipPicture_;
};

}  // namespace platform::win::x11
