#pragma once
// The vocabulary of stems, branches, animals, lunar months and days, digits and weekdays, as narrow
// GBK texts. Each table is read by position; see TableEntry.h for positions from outside.

extern const char* const StemNames[10];          // 甲 .. 癸
extern const char* const BranchNames[12];        // 子 .. 亥
extern const char* const ZodiacAnimalNames[12];  // 鼠 .. 猪, in branch order
extern const char* const JiaZiNames[60];         // entry i: stem i mod 10, branch i mod 12
extern const char* const LunarMonthNames[13];    // "*", 正 .. 腊, by lunar month 0..12
extern const char* const LunarDayNames[31];      // "*", 初一 .. 三十, by lunar day 0..30
extern const char* const MonthNumberNames[13];   // "*", 一月 .. 十二月
extern const char* const DigitNames[10];         // 零 .. 九
extern const char* const WeekdayNames[7];        // 星期日 .. 星期六, 0 = Sunday
