#include "ui/CentredEditLine.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/win/ControlStyles.h"
#include "platform/win/WinUser.h"

namespace ui {

namespace {
constexpr int kSideMargin = 3;
}  // namespace

void CentreEditLine(HWND edit) {
  if (!edit || !::IsWindow(edit)) return;
  RECT client;
  ::GetClientRect(edit, &client);
  HDC dc = ::GetDC(edit);
  if (!dc) return;
  const auto font = reinterpret_cast<HGDIOBJ>(::SendMessageW(edit, WM_GETFONT, 0, 0));
  HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  if (old) ::SelectObject(dc, old);
  ::ReleaseDC(edit, dc);
  const int top = std::max(0, static_cast<int>(client.bottom - metrics.tmHeight) / 2);
  RECT line{kSideMargin, top, std::max<LONG>(kSideMargin, client.right - kSideMargin), top + metrics.tmHeight};
  ::SendMessageW(edit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&line));
}

}  // namespace ui
