#pragma once
// The desktop's input method as SDL2 (2.26) reaches it: on X11 it talks to fcitx5 (chosen by
// SDL_IM_MODULE=fcitx or XMODIFIERS=@im=fcitx) or else to IBus over their D-Bus front ends,
// passes them every key before the program sees it, and tells the program what they compose
// (SDL_TEXTEDITING, or SDL_TEXTEDITING_EXT for a word longer than the event holds) and what they
// commit (SDL_TEXTINPUT). The program draws the composition itself, in the focused field, and places
// the input method's candidate list beside the field's caret. UI thread.
#include <SDL2/SDL_events.h>

#include <cstdint>

#include "platform/base/WinTypes.h"

namespace platform::win {

class SdlInputMethod {
 public:
  // The hints SDL2 reads when its video starts: the whole composition in one event, with its cursor.
  static void PrepareHints();

  // Takes a composition event (true) and reports it to the layer.
  bool Handle(const SDL_Event& e);
  // A key went to the program's window. The input method answers it over D-Bus, which the message
  // loop does not wait on: for a short while after a key, the events are read again often enough
  // that a composition or commit that came after the key's answer shows at once.
  void KeySeen();
  // Milliseconds until the events must be read again for that reason; -1 when nothing is due.
  int DueInMs() const;
  // Drops the word being composed in the input method itself, once the events read so far are
  // handled (ApplyCancel, after them): SDL2 throws away the queued text events of its own when it
  // resets the input method, and a character already committed must not go with them.
  void Cancel() { cancelPending_ = true; }
  void ApplyCancel();
  // Keeps the candidate list next to the caret of the focused field.
  void SyncSpot();

 private:
  std::uint64_t settleUntil_ = 0;
  bool cancelPending_ = false;
  SDL_Rect spot_{-1, -1, 0, 0};
};

}  // namespace platform::win
