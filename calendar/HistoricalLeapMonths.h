#pragma once
// Leap month of every lunar year from -849 to 1899, year 0 included (it holds "0"), one character a
// year at index year + 849: "0" none, "1".."9" months 1..9, "a".."c" months 10..12. The characters
// are fitted to the mean-new-moon month count of the astronomical conversion (see the generator,
// tools/gen/leap-months/).

constexpr int kHistoricalLeapMonthFirstYear = -849;
constexpr int kHistoricalLeapMonthYears = 2749;  // -849..1899

extern const char kHistoricalLeapMonths[kHistoricalLeapMonthYears + 1];
