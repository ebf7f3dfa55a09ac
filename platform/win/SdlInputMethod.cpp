#include "platform/win/SdlInputMethod.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/win/Imm.h"
#include "platform/win/WinUser.h"

namespace platform::win {
namespace {

// How long after a key the input method's late answers are looked for, and how often.
constexpr std::uint64_t kSettleMs = 250;
constexpr int kSettleStepMs = 15;
// The caret's height is the edit's line; the candidates go just below a line of this height.
constexpr int kCaretHeightGuess = 16;

// SDL2 reports a composition's place as start and length, in characters: the part the input method
// picked out (fcitx5's highlighted candidate) when the length is above 0, the cursor alone (IBus,
// and fcitx5 without a highlight) when it is -1. The cursor then stands after the picked part.
void Report(const std::wstring& text, int start, int length) {
  const int size = static_cast<int>(text.size());
  if (length > 0) {
    const int from = std::clamp(start, 0, size);
    InjectComposition(text, std::min(from + length, size), from, length);
  } else {
    InjectComposition(text, start < 0 ? size : std::min(start, size), 0, 0);
  }
}

}  // namespace

void SdlInputMethod::PrepareHints() {
  // Without it a composition longer than 31 bytes (ten Chinese characters) comes cut into pieces
  // whose cursor is lost.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  // The program draws the composition in the field (the input methods' default): left unset, SDL2
  // asks fcitx5 and IBus for the composition instead of their own pop-up.
}

bool SdlInputMethod::Handle(const SDL_Event& e) {
  if (e.type == SDL_TEXTEDITING) {
    Report(platform::Utf8ToWide(e.edit.text), e.edit.start, e.edit.length);
    return true;
  }
  if (e.type == SDL_TEXTEDITING_EXT) {
    const std::wstring text = e.editExt.text ? platform::Utf8ToWide(e.editExt.text) : std::wstring();
    SDL_free(e.editExt.text);
    Report(text, e.editExt.start, e.editExt.length);
    return true;
  }
  return false;
}

void SdlInputMethod::KeySeen() { settleUntil_ = SDL_GetTicks64() + kSettleMs; }

int SdlInputMethod::DueInMs() const {
  if (cancelPending_) return 0;
  return SDL_GetTicks64() < settleUntil_ ? kSettleStepMs : -1;
}

void SdlInputMethod::ApplyCancel() {
  if (!cancelPending_) return;
  cancelPending_ = false;
  // SDL2 resets the input method (fcitx5 and IBus drop their composition) when text input stops;
  // it goes on at once.
  SDL_StopTextInput();
  SDL_StartTextInput();
  spot_ = SDL_Rect{-1, -1, 0, 0};
}

void SdlInputMethod::SyncSpot() {
  HWND focus = GetFocus();
  POINT caret;
  if (!focus || !GetCaretPos(&caret) || !ClientToScreen(focus, &caret)) return;
  RECT top{};
  GetWindowRect(GetAncestor(focus, GA_ROOT), &top);
  SDL_Rect spot{caret.x - top.left, caret.y - top.top, 1, kCaretHeightGuess};
  if (spot.x == spot_.x && spot.y == spot_.y) return;
  spot_ = spot;
  SDL_SetTextInputRect(&spot);
}

}  // namespace platform::win
