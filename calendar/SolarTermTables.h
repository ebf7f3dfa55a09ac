#pragma once
// Constant tables of the solar terms. Texts are narrow GBK strings.
#include <array>

// The 24 term names from 立春 to 冬至, then 小寒 and 大寒: the column order of SolarTermDates.
extern const std::array<const char*, 24> SolarTermNames;

// Moments of the 24 terms of 2012..2016 (Beijing time), 24 a year from 小寒 on, as
// "year-month-day$hour:minute:second" without zero padding, e.g. "2012-1-6$6:43:54".
extern const std::array<const char*, 120> SolarTermMoments;

// Term dates of 1900..2099 as eight-digit texts "YYYYMMDD" (with the terminating zero): row
// year - 1900, columns in SolarTermNames order (立春 .. 冬至, then 小寒 and 大寒 of January of the
// same year). Every entry is the day that the term formula gives; the table is built once, on the
// first call, and never changes afterwards.
using SolarTermDateText = std::array<char, 9>;
using SolarTermDateRow = std::array<SolarTermDateText, 24>;
const std::array<SolarTermDateRow, 200>& SolarTermDates();
