#pragma once
// The process's table of monitor rectangles for edge docking: refilled when a docking window
// starts, sorted by left edge (stable), so entry 0 is the leftmost monitor and the last entry the
// one with the largest left edge. It holds at most ten monitors; further ones are left out.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/base/WinTypes.h"

namespace ui {

class MonitorTable {
 public:
  static constexpr std::size_t kCapacity = 10;

  // The one table of the process.
  static MonitorTable& Get();

  // Refills the table from the desktop's monitors.
  void Refill();
  // Refills the table from given rectangles (the first kCapacity of them).
  void Fill(const std::vector<RECT>& monitors);
  // Appends one rectangle; false, changing nothing, when the table is full.
  bool Append(const RECT& monitor);
  void Clear() { count_ = 0; }
  // Stable ascending sort by left edge.
  void SortMonitorTable();

  std::size_t Count() const { return count_; }
  const RECT& Entry(std::size_t i) const { return entries_[i]; }
  // Entry 0 and the last entry; an empty rectangle while the table is empty.
  RECT First() const { return count_ ? entries_[0] : RECT{0, 0, 0, 0}; }
  RECT Last() const { return count_ ? entries_[count_ - 1] : RECT{0, 0, 0, 0}; }

 private:
  std::array<RECT, kCapacity> entries_{};
  std::size_t count_ = 0;
};

}  // namespace ui
