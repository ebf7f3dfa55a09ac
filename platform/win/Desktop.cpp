/*
 * Holds the one Desktop object and the window class functions built on it. The object is made on
 * first use, and its constructor adds a primary monitor and the standard classes before anyone can
 * look one up. Class names pass through Lower on their way to the table, so registering, finding
 * and removing ignore case. The lookups take the desktop lock themselves, which a caller already
 * holding it may do again because the lock is recursive.
 */
#include "platform/win/Desktop.h"

#include <algorithm>
#include <cwctype>

#include "platform/win/Backend.h"

namespace platform::win::detail {

void RegisterStandardClasses(Desktop& d);

namespace {
std::wstring Lower(LPCWSTR s) {
  std::wstring out(s ? s : L"");
  for (auto& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}
}  // namespace

Desktop::Desktop() {
  monitors.push_back({RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1050}, true});
  RegisterStandardClasses(*this);
}

Desktop& Desktop::Get() {
  static Desktop* desktop = new Desktop();  // lives until the process ends; threads may outlive main
  return *desktop;
}

// The shared pointer keeps the record alive after the lock is released, even if the window leaves
// the table meanwhile; its fields still need the lock.
WindowPtr Desktop::Find(HWND h) {
  if (!h) return nullptr;
  std::lock_guard guard(lock);
  auto it = windows.find(reinterpret_cast<std::uintptr_t>(h));
  return it == windows.end() ? nullptr : it->second;
}

HWND Desktop::NewHandle() {
  // Added before use, so the first handle is 0x10014 and the starting value 0x10010 is never given
  // to a window.
  nextHandle += 4;
  return reinterpret_cast<HWND>(nextHandle);
}

std::shared_ptr<WindowClass> Desktop::FindClass(LPCWSTR name) {
  if (!name) return nullptr;
  std::lock_guard guard(lock);
  auto it = classes.find(Lower(name));
  return it == classes.end() ? nullptr : it->second;
}

void Desktop::WakeAllQueues() {
  // Strong references are collected under the lock and woken after its release; queues whose
  // threads are gone are dropped on the way.
  std::vector<std::shared_ptr<ThreadQueue>> live;
  {
    std::lock_guard guard(lock);
    for (auto it = queues.begin(); it != queues.end();) {
      if (auto q = it->lock()) {
        live.push_back(std::move(q));
        ++it;
      } else {
        it = queues.erase(it);
      }
    }
  }
  for (auto& q : live) q->Wake();
}

}  // namespace platform::win::detail

using namespace platform::win::detail;

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  const std::wstring key = Lower(wc->lpszClassName);
  auto it = d.classes.find(key);
  // A built-in class may be replaced once by a program's class of the same name. Windows made
  // before that keep the old class through their own pointer.
  if (it != d.classes.end() && !it->second->builtIn) return 0;
  auto cls = std::make_shared<WindowClass>();
  cls->name = wc->lpszClassName;
  cls->wc = *wc;
  cls->wc.lpszClassName = nullptr;  // the name lives in cls->name
  cls->wc.lpszMenuName = nullptr;
  d.classes[key] = cls;
  return static_cast<ATOM>(0xC000 + (d.classes.size() & 0x3FFF));
}

BOOL UnregisterClassW(LPCWSTR name, HINSTANCE) {
  auto& d = Desktop::Get();
  std::lock_guard guard(d.lock);
  auto it = d.classes.find(Lower(name));
  if (it == d.classes.end() || it->second->builtIn) return FALSE;
  for (auto& [h, w] : d.windows)
    if (w->cls == it->second) return FALSE;
  d.classes.erase(it);
  return TRUE;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR name, WNDCLASSW* out) {
  auto cls = Desktop::Get().FindClass(name);
  if (!cls || !out) return FALSE;
  *out = cls->wc;
  // The stored pointer was cleared at registration, so the caller's own is handed back.
  out->lpszClassName = name;
  return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int max) {
  auto w = Desktop::Get().Find(hwnd);
  if (!w || !buffer || max <= 0) return 0;
  const std::wstring& n = w->cls->name;
  const int len = std::min(static_cast<int>(n.size()), max - 1);
  std::copy_n(n.data(), len, buffer);
  buffer[len] = 0;
  return len;
}

DWORD GetClassLongW(HWND hwnd, int index) {
  auto w = Desktop::Get().Find(hwnd);
  if (!w || index != GCL_STYLE) return 0;
  return w->cls->wc.style;
}
