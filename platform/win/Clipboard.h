#pragma once
// The text clipboard behind the edits' cut, copy and paste: the desktop's clipboard when the back
// end has one (called on the UI thread), else one kept by the process.
#include <string>

namespace platform::win {
void SetClipboardText(const std::wstring& text);
std::wstring ClipboardText();
}  // namespace platform::win
