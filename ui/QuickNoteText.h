#pragma once
// The check of a quick note's text, for adding and for changing.
#include <string>

namespace ui {

// Why the text cannot be stored as a note (the message to show), or null when it can: empty or
// the input's tip text, more than 150 characters, or holding %, ' or the double quote.
const wchar_t* QuickNoteRefusal(const std::wstring& text, const wchar_t* tip);

}  // namespace ui
