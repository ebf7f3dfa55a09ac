#include "calendar/AncientLunar.h"

// Not available yet: every year is declined, so dates before 1901 keep their Gregorian fields.
bool SolarToLunarByAstronomy(int y, int m, int d, int& lunarYear, int& lunarMonth, int& lunarDay, bool& isRunYue) {
  lunarYear = y;
  return false;
}
