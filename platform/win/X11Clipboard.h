#pragma once
// The program's text in a selection of the desktop (CLIPBOARD, the clipboard; PRIMARY, the text
// selected last): a window of ours owns it and answers other programs' requests for it as UTF-8 or
// Latin-1 text. Reading what another program owns is left to SDL2. UI thread.
#include <optional>
#include <string>

#include "platform/win/X11Desktop.h"

namespace platform::win::x11 {

class X11Clipboard {
 public:
  // selection: the selection's atom name, "CLIPBOARD" or "PRIMARY".
  X11Clipboard(X11Desktop& x, const char* selection);
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  // Takes the selection with text (UTF-8); false when the server gave it to no one.
  bool Own(const std::string& utf8);
  // The text while the program still owns the selection.
  std::optional<std::string> OwnText() const;
  // Answers requests and notes the loss of the selection (true when the event was this selection's).
  bool HandleEvent(const _XEvent& e);

 private:
  X11Desktop& x_;
  XWindow window_ = 0;
  XAtom selection_, targets_, utf8_, text_;
  std::string text_utf8_;
  bool owned_ = false;
};

}  // namespace platform::win::x11
