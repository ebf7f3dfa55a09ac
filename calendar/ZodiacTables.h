#pragma once
// The western sign names and the blood-type words, as narrow GBK texts. They live with the calendar
// so every library that links it has them; the almanac vocabulary reads the same tables.

extern const char* const ConstellationNames[12];  // 白羊 = 0 .. 双鱼 = 11
extern const char* const BloodTypeNames[4];       // O, A, B, AB
