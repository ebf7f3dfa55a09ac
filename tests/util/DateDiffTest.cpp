#include <gtest/gtest.h>

#include "util/VqHelp.h"

namespace {

constexpr double kSecond = 1.0 / 86400.0;

COleDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return COleDateTime(y, mo, d, h, mi, s); }

TEST(DateTimeDiff, WholeDaysWithHalfSecondRounding) {
  struct Case {
    COleDateTime later;
    COleDateTime earlier;
    bool nextYear;
    int days;
  } cases[] = {
      {At(2024, 3, 10), At(2024, 3, 1, 12), false, 8},                      // 8.5 days truncated
      {COleDateTime(At(2024, 3, 1, 23, 59, 59).m_dt + 0.6 * kSecond), At(2024, 3, 1), false, 1},
      {COleDateTime(At(2024, 3, 1, 23, 59, 59).m_dt + 0.4 * kSecond), At(2024, 3, 1), false, 0},
      {At(2024, 3, 1), COleDateTime(At(2024, 3, 1, 23, 59, 59).m_dt + 0.6 * kSecond), false, -1},
      {At(2024, 3, 1), At(2024, 3, 1, 0, 0, 1), false, 0},
      {At(2024, 1, 5), At(2024, 3, 1), false, -56},
      {At(2024, 1, 5), At(2024, 3, 1), true, 310},   // to 2025-01-05
      {At(2024, 1, 5, 23), At(2024, 3, 1), true, 310},  // the time of day is dropped
      {At(2024, 3, 1), At(2024, 1, 5), true, 56},    // not negative: the flag changes nothing
      {At(2024, 2, 29), At(2024, 6, 1), true, 273},  // 2025 has no 29 February: 1 March
      {At(2023, 12, 31), At(2024, 12, 31, 12), true, 0},
      {At(1899, 12, 29, 6), At(1899, 12, 25, 18), false, 3},  // 3.5 days before the OLE epoch
      {At(1900, 1, 1), At(1899, 12, 29, 18), false, 2},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(VqHelp::GetDateTimeDiff(cases[i].later, cases[i].earlier, cases[i].nextYear), cases[i].days)
        << "case " << i;
}

}  // namespace
