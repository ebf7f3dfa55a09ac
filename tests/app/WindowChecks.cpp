/*
 * Stateless helpers that query the OutsideView passed in, so a caller waiting for a change must
 * call again.
 */
#include "WindowChecks.h"

#include <algorithm>

namespace apptest {

bool StacksAbove(const desktoptest::OutsideView& view, unsigned long upper, unsigned long lower) {
  const std::vector<unsigned long> order = view.ClientStacking();  // bottom first
  const auto up = std::find(order.begin(), order.end(), upper);
  const auto low = std::find(order.begin(), order.end(), lower);
  // A missing upper would be end(), which compares greater than every listed position, hence the
  // checks first.
  return up != order.end() && low != order.end() && up > low;
}

bool InsideWorkArea(const desktoptest::OutsideView& view, RECT r) {
  const std::optional<RECT> area = view.WorkArea();
  // Touching edges count as inside, so a window exactly filling the area passes.
  return area && r.left >= area->left && r.top >= area->top && r.right <= area->right && r.bottom <= area->bottom;
}

std::string Describe(const desktoptest::OutsideView& view, unsigned long window) {
  const RECT r = view.ScreenRect(window);
  // Size is the difference of edges: left 10 and right 110 print as width 100.
  return view.NameOf(window) + " (" + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + ")";
}

}  // namespace apptest
