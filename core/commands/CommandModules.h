#pragma once
// Command codes belong to modules by ranges (bounds included): 1..500 is module 10000, 1000..1500
// module 20000, and so on up to 7000..7500 for module 80000. Other codes belong to no module (0).
#include <cstdint>

constexpr int kLocalReadingsModule = 50000;

constexpr int ModuleOfCommand(std::uint32_t cmd) {
  if (cmd >= 1 && cmd <= 500) return 10000;
  for (std::uint32_t first = 1000; first <= 7000; first += 1000) {
    if (cmd >= first && cmd <= first + 500) return static_cast<int>(first / 1000 + 1) * 10000;
  }
  return 0;
}
