/*
 * Prefers a visible root window, then a visible active window, and otherwise returns the hidden or
 * null root.
 */
#include "platform/win/ModalOwner.h"

namespace platform::win {

HWND ModalOwnerOf(HWND given) {
  HWND root = given ? GetAncestor(given, GA_ROOT) : nullptr;
  if (root && IsWindowVisible(root)) return root;
  HWND active = GetActiveWindow();
  if (active && IsWindowVisible(active)) return active;
  return root;
}

}  // namespace platform::win
