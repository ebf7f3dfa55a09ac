#pragma once
// Reading a constant name table by a position that comes from outside: a position outside the
// table gives the empty text, never a read past either end.
#include <cstddef>

template <std::size_t N>
constexpr const char* TableEntry(const char* const (&table)[N], int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : "";
}
