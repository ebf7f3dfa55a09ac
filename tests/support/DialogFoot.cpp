/*
 * Checks a dialog's foot in two passes: first the window rectangles of the visible children
 * against the rule's height, then the pixels of the composed window along the rule. Faults of both
 * passes gather in one string.
 */
#include "support/DialogFoot.h"

#include <cstdlib>
#include <sstream>

#include "platform/gdi/Surface.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"

namespace uitest {

namespace {
constexpr int kRuleAboveBottom = 9;
constexpr int kClearance = 3;
constexpr int kRuleEnds = 8;  // the rule starts and ends 5 pixels in, under the mask's rim

bool Near(std::uint32_t a, std::uint32_t b) {
  // Each colour channel may differ by up to 6; the top byte is not compared.
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 6) return false;
  return true;
}
}  // namespace

std::string FootFaults(HWND dialog) {
  std::ostringstream faults;
  RECT window;
  ::GetWindowRect(dialog, &window);
  const int height = window.bottom - window.top;
  const int rule = height - kRuleAboveBottom;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(child)) continue;
    RECT r;
    ::GetWindowRect(child, &r);
    // In a window 300 high the rule is at 291, so a child may reach 288 and 289 is a fault.
    if (r.bottom - window.top > rule - kClearance) {
      wchar_t text[64] = {};
      ::GetWindowTextW(child, text, 64);
      faults << "child " << ::GetDlgCtrlID(child) << " reaches " << r.bottom - window.top << " (rule at " << rule
             << "); ";
    }
  }
  auto picture = platform::win::ComposeWindow(dialog);
  if (!picture) return faults.str() + "no picture";
  picture->BeginAccess();
  const std::uint32_t* row = picture->Row(rule);
  // The rule's own first pixel is the measure, so no fixed colour is assumed.
  const std::uint32_t first = row[kRuleEnds] & 0xFFFFFF;
  for (int x = kRuleEnds; x < picture->Width() - kRuleEnds; ++x)
    if (!Near(row[x] & 0xFFFFFF, first)) {
      faults << "the rule is broken at x " << x;
      // Leaves the loop, not the function, so that EndAccess still runs.
      break;
    }
  picture->EndAccess();
  return faults.str();
}

}  // namespace uitest
