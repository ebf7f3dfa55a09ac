#pragma once
// The input method manager: the composition the desktop's input method holds while a word is being
// typed (the pinyin "zhang", or the tentative "张" before it is chosen). The back end reports each
// change with InjectComposition; the window with the keyboard focus gets WM_IME_STARTCOMPOSITION,
// WM_IME_COMPOSITION (lParam GCS_COMPSTR | GCS_CURSORPOS | GCS_COMPATTR) and WM_IME_ENDCOMPOSITION,
// and reads the text with ImmGetCompositionStringW to draw it where it types. The committed text
// arrives apart from these, as WM_CHAR. UI thread.
#include <string>

#include "platform/base/WinTypes.h"

// The input context of a window, a handle of its own kind.
struct HIMC__;
using HIMC = HIMC__*;

constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
constexpr UINT WM_IME_ENDCOMPOSITION = 0x010E;
constexpr UINT WM_IME_COMPOSITION = 0x010F;

// ImmGetCompositionStringW indexes and WM_IME_COMPOSITION flags.
constexpr DWORD GCS_COMPSTR = 0x0008;
constexpr DWORD GCS_COMPATTR = 0x0010;
constexpr DWORD GCS_CURSORPOS = 0x0080;
// Attributes of the composition's characters: the input still being typed, and the part the input
// method has picked out (the candidate its list is about).
constexpr BYTE ATTR_INPUT = 0x00;
constexpr BYTE ATTR_TARGET_CONVERTED = 0x01;

// ImmNotifyIME: the composition string is cancelled (dropped, nothing committed).
constexpr DWORD NI_COMPOSITIONSTR = 0x0015;
constexpr DWORD CPS_CANCEL = 0x0004;

// The input context of a window: null for no window. Released with ImmReleaseContext.
HIMC ImmGetContext(HWND hwnd);
BOOL ImmReleaseContext(HWND hwnd, HIMC himc);
// GCS_COMPSTR: the composition's text, its size in bytes returned and, when buffer is given and
// bufferBytes holds it, copied (no terminator); GCS_COMPATTR: one attribute byte per character, the
// same way; GCS_CURSORPOS: the cursor's place in the composition, in characters. 0 (and for
// GCS_CURSORPOS 0) while the window composes nothing.
LONG ImmGetCompositionStringW(HIMC himc, DWORD index, void* buffer, DWORD bufferBytes);
// NI_COMPOSITIONSTR with CPS_CANCEL: the window's composition is dropped, here and in the desktop's
// input method, and the window gets WM_IME_ENDCOMPOSITION. FALSE when it composed nothing.
BOOL ImmNotifyIME(HIMC himc, DWORD action, DWORD index, DWORD value);

namespace platform::win {

// The back end's report of the desktop input method's composition: its text (empty when it ended),
// the cursor in it, and the part picked out as a candidate's target (length 0: none), in
// characters. Goes to the window with the keyboard focus; a composition that window did not start
// ends in the window that had it.
void InjectComposition(const std::wstring& text, int cursor, int targetStart, int targetLength);

}  // namespace platform::win
