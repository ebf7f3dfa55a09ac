#include "platform/win/Clipboard.h"

#include <mutex>

#include "platform/win/Backend.h"
#include "platform/win/UiThread.h"

namespace platform::win {
namespace {
std::mutex g_clipMutex;
std::wstring& ProcessClipboard() {
  static auto* text = new std::wstring();
  return *text;
}
}  // namespace

void SetClipboardText(const std::wstring& text) {
  {
    std::lock_guard lock(g_clipMutex);
    ProcessClipboard() = text;
  }
  if (IsUiThread()) CurrentBackend().SetClipboardText(text);
}

std::wstring ClipboardText() {
  if (IsUiThread())
    if (auto desktop = CurrentBackend().ClipboardText()) return *desktop;
  std::lock_guard lock(g_clipMutex);
  return ProcessClipboard();
}

}  // namespace platform::win
