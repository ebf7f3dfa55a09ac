// The one composition of the desktop's input method, held for the window it is typed into. The
// input method works on the program's top-level window as a whole; which control the composition
// belongs to is the layer's business, so a composition follows the keyboard focus: when the focus
// moves on, the old window's composition ends there (its committed text stays) and the input
// method is told to drop it, so that it never lands in the next field.
#include "platform/win/Imm.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/Backend.h"
#include "platform/win/WinUser.h"

namespace {

struct Composition {
  HWND owner = nullptr;
  std::wstring text;
  int cursor = 0;
  std::vector<BYTE> attributes;  // one per character of text
};

// UI thread only, as the windows it speaks to.
Composition g_composition;
// The input method was told to drop its word and has not answered yet: what it reports until its
// empty composition says it did is that word, which belongs to no field.
bool g_dropping = false;

HWND WindowOf(HIMC himc) { return reinterpret_cast<HWND>(himc); }

// Ends the composition of its window: forgotten first, so that the window reads none while it
// answers the message.
void EndComposition() {
  const HWND owner = g_composition.owner;
  g_composition = Composition{};
  if (owner && IsWindow(owner)) SendMessageW(owner, WM_IME_ENDCOMPOSITION, 0, 0);
}

LONG CopyOut(const void* data, std::size_t bytes, void* buffer, DWORD bufferBytes) {
  if (buffer && bufferBytes >= bytes && bytes > 0) std::memcpy(buffer, data, bytes);
  return static_cast<LONG>(bytes);
}

}  // namespace

HIMC ImmGetContext(HWND hwnd) { return IsWindow(hwnd) ? reinterpret_cast<HIMC>(hwnd) : nullptr; }

BOOL ImmReleaseContext(HWND, HIMC himc) { return himc != nullptr; }

LONG ImmGetCompositionStringW(HIMC himc, DWORD index, void* buffer, DWORD bufferBytes) {
  if (!himc || WindowOf(himc) != g_composition.owner) return 0;
  switch (index) {
    case GCS_COMPSTR:
      return CopyOut(g_composition.text.data(), g_composition.text.size() * sizeof(wchar_t), buffer, bufferBytes);
    case GCS_COMPATTR:
      return CopyOut(g_composition.attributes.data(), g_composition.attributes.size(), buffer, bufferBytes);
    case GCS_CURSORPOS: return g_composition.cursor;
    default: return 0;
  }
}

BOOL ImmNotifyIME(HIMC himc, DWORD action, DWORD index, DWORD) {
  if (action != NI_COMPOSITIONSTR || index != CPS_CANCEL) return FALSE;
  if (!himc || WindowOf(himc) != g_composition.owner) return FALSE;
  EndComposition();
  g_dropping = true;
  platform::win::CurrentBackend().CancelComposition();
  return TRUE;
}

namespace platform::win {

void InjectComposition(const std::wstring& text, int cursor, int targetStart, int targetLength) {
  if (g_dropping) {
    g_dropping = !text.empty();
    return;
  }
  const HWND focus = GetFocus();
  if (g_composition.owner && (g_composition.owner != focus || text.empty())) {
    const bool moved = g_composition.owner != focus;
    EndComposition();
    // The input method went on composing after the focus moved: that word belongs to no field.
    if (moved && !text.empty()) {
      g_dropping = true;
      CurrentBackend().CancelComposition();
    }
    return;
  }
  if (text.empty() || !focus) return;
  const int size = static_cast<int>(text.size());
  const bool starting = g_composition.owner == nullptr;
  g_composition.owner = focus;
  g_composition.text = text;
  g_composition.cursor = std::clamp(cursor, 0, size);
  g_composition.attributes.assign(text.size(), ATTR_INPUT);
  const int from = std::clamp(targetStart, 0, size), to = std::clamp(targetStart + std::max(targetLength, 0), 0, size);
  std::fill(g_composition.attributes.begin() + from, g_composition.attributes.begin() + to, ATTR_TARGET_CONVERTED);
  if (starting) SendMessageW(focus, WM_IME_STARTCOMPOSITION, 0, 0);
  // The window may have ended it while it started (a read-only field cancels).
  if (g_composition.owner != focus) return;
  SendMessageW(focus, WM_IME_COMPOSITION, static_cast<WPARAM>(text.back()), GCS_COMPSTR | GCS_CURSORPOS | GCS_COMPATTR);
}

}  // namespace platform::win
