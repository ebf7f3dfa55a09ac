#include "platform/win/Clipboard.h"

#include <mutex>

#include "platform/win/Backend.h"
#include "platform/win/UiThread.h"

namespace platform::win {
namespace {
std::mutex g_clipMutex;
// The process's own copies: [0] the clipboard, [1] the PRIMARY selection.
std::wstring& ProcessText(int which) {
  static auto* texts = new std::wstring[2];
  return texts[which];
}

void Keep(int which, const std::wstring& text) {
  std::lock_guard lock(g_clipMutex);
  ProcessText(which) = text;
}

std::wstring Kept(int which) {
  std::lock_guard lock(g_clipMutex);
  return ProcessText(which);
}
}  // namespace

void SetClipboardText(const std::wstring& text) {
  Keep(0, text);
  if (IsUiThread()) CurrentBackend().SetClipboardText(text);
}

std::wstring ClipboardText() {
  if (IsUiThread())
    if (auto desktop = CurrentBackend().ClipboardText()) return *desktop;
  return Kept(0);
}

void SetPrimarySelectionText(const std::wstring& text) {
  Keep(1, text);
  if (IsUiThread()) CurrentBackend().SetPrimaryText(text);
}

std::wstring PrimarySelectionText() {
  if (IsUiThread())
    if (auto desktop = CurrentBackend().PrimaryText()) return *desktop;
  return Kept(1);
}

}  // namespace platform::win
