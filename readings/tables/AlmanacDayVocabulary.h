#pragma once
// The day vocabulary of the almanac: the lunar mansions and their verses, the Pengzu taboos, the
// clash texts, the directions of the five lucky gods and the twelve day officers, as constant GBK
// texts read by position. The western sign and blood-type names of this set are the calendar's own
// tables (calendar/ZodiacTables.h), shared with the calendar's name look-ups.
#include "calendar/ZodiacTables.h"

// Position k: the mansion of the days whose day number D gives D + 27 = k (mod 28); 1900-01-01 is 心.
extern const char* const MansionStarNames[28];
// The verse of the mansion at the same position: eight clauses of seven characters.
extern const char* const MansionVerses[28];
// Positions 0..9: the taboo of day stem 甲..癸; 10..21: the taboo of day branch 子..亥.
extern const char* const PengzuTaboos[22];
// Position k: the clash with branch k; a day of branch b reads position (b + 6) mod 12.
extern const char* const ClashTexts[12];
// Table t (0..4: god of joy, god of fortune, god of wealth, noble person for men and for women),
// position s: that god's direction on a day of stem s.
extern const char* const GodDirectionTables[5][10];
// Position k: the officer of a day whose branch lies k places after its solar-term month's branch.
extern const char* const DayOfficerNames[12];

// Tables no reading uses today.
// Position k, by day officer as DayOfficerNames: the activities the day suits, and those to avoid.
extern const char* const OfficerYiTexts[12];
extern const char* const OfficerJiTexts[12];
// Omens of the double hours; neighbouring positions 1-2, 3-4, .. 9-10 are equal.
extern const char* const HourOmenTexts[12];
extern const char* const LeftRightOmenTexts[12];
