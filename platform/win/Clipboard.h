#pragma once
// The text clipboard behind the edits' cut, copy and paste, and the PRIMARY selection behind
// selecting and pasting with the middle button: the desktop's when the back end has them (called
// on the UI thread), else ones kept by the process.
#include <string>

namespace platform::win {
void SetClipboardText(const std::wstring& text);
std::wstring ClipboardText();
// The text a person selected last, offered to other programs until something else is selected.
void SetPrimarySelectionText(const std::wstring& text);
std::wstring PrimarySelectionText();
}  // namespace platform::win
