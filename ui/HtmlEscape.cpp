/*
 * Escapes in a single pass into a new string, so the ampersand of a reference just written is
 * never escaped a second time.
 */
#include "ui/HtmlEscape.h"

namespace ui {

std::wstring EscapeHtml(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      case L'\'': out += L"&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace ui
