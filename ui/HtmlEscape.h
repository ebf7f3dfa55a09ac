#pragma once
// Texts written into the program's HTML pages: the characters that are special in HTML become
// character references, so a text always shows as text.
#include <string>

namespace ui {

// & < > " and ' written as references.
std::wstring EscapeHtml(const std::wstring& text);

}  // namespace ui
