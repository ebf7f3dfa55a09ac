#pragma once
// The topic vocabulary of the almanac: the day-gods of the double hours, the verdicts of the
// numbers 1..80 and the personality texts of the digit sums, as constant GBK texts read by position.

// Position 12r + h: row r for the days whose day number D gives D - 1 = r (mod 6), double hour h
// (子 = 0 .. 亥 = 11); each text is the god's name with "（吉）" or "（凶）".
extern const char* const HourGodNames[72];
// Position N mod 80: the verdict of number N (position 0 serves 80 and its multiples).
extern const char* const NameNumberVerdicts[80];
// Position S mod 9: the personality of digit sum S (position 0 serves coefficient 9).
extern const char* const PersonalityTexts[9];

// Tables no reading uses today.
// Trades suited to each element, in the order 木, 火, 土, 金, 水.
extern const char* const ElementTradeTexts[5];
// Verses of four seven-character clauses.
extern const char* const FortuneVerses[52];
