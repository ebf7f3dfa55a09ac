#pragma once
// The astronomical lunar conversion of Gregorian dates before the year table (years -849..1900).

// Gregorian y-m-d to the lunar year, month, day and leap flag by the mean new moons. Returns false
// when y lies outside -849..2199, with only lunarYear set (to y); true with all four set otherwise.
bool SolarToLunarByAstronomy(int y, int m, int d, int& lunarYear, int& lunarMonth, int& lunarDay, bool& isRunYue);
