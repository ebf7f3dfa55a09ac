#include "calendar/GanZhi.h"

#include "calendar/CycleNames.h"
#include "calendar/TableEntry.h"

namespace {

template <std::size_t N>
int IndexOf(const char* const (&table)[N], const std::string& text) {
  for (std::size_t i = 0; i < N; ++i)
    if (text == table[i]) return static_cast<int>(i);
  return -1;
}

int Mod(int value, int divisor) {
  const int r = value % divisor;
  return r < 0 ? r + divisor : r;
}

}  // namespace

int GetGanIndex(const std::string& gan) { return IndexOf(StemNames, gan); }

int GetZhiIndex(const std::string& zhi) { return IndexOf(BranchNames, zhi); }

const char* GetHourZhiName(int hour) {
  if (hour < 1 || hour > 22) return BranchNames[0];
  return BranchNames[(hour + 1) / 2];
}

std::string GetHourGanZhi(const std::string& dayGan, const std::string& hourZhi) {
  int branch = GetZhiIndex(hourZhi);
  if (branch < 0) branch = 0;
  const int stemIndex = GetGanIndex(dayGan);
  const int group = stemIndex < 0 ? 0 : stemIndex % 5;
  const int stem = (2 * group + branch) % 10;
  return std::string(StemNames[stem]) + BranchNames[branch];
}

int FindGanZhiIndex(int stem, int branch) {
  if (stem < 0 || stem > 9 || branch < 0 || branch > 11) return -1;
  for (int i = stem; i < 60; i += 10)
    if (i % 12 == branch) return i;
  return -1;
}

int GetMonthGanZhiIndex(int termYear, int termMonth) {
  const int yearIndex = Mod(termYear > 0 ? termYear - 4 : termYear - 3, 60);
  static constexpr int kFirstMonthStem[5] = {2, 4, 6, 8, 0};
  const int firstStem = kFirstMonthStem[(yearIndex % 10) % 5];
  const int stem = Mod(Mod(termMonth - 1, 10) + firstStem, 10);
  const int branch = Mod(termMonth + 1, 12);
  return FindGanZhiIndex(stem, branch);
}
