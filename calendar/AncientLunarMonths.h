#pragma once
// The lunar months of the years before the year table, as one list that both conversions read.
//
// A month runs from one mean new moon of the astronomical conversion to the day before the next, so
// every month has 29 or 30 days and its days are numbered as that conversion numbers them. The
// conversion also names each day's month, but where its era offsets and leap counts change at a
// Gregorian new year it can give a month two names, or skip a month that LeapMonthDigits lists. The
// list therefore names whole months: in the order of LeapMonthDigits (months 1..12 of each year, the
// leap month after the month of its number), matched to the conversion's names on as many days as
// possible. Where an era changes at a Gregorian new year the conversion has a month more than
// LeapMonthDigits (seven times: the extra month is a leap month after the regular month before it)
// or a month less (8/12, 237/12 and 1499 leap 11, which no day has, as in the published calendar).
// Every other month that LeapMonthDigits lists for -849..1899 is in the list.
//
// The list is built once, on the first call, and never changes afterwards; any thread.

// The lunar date of a day of the historical day count (GetJulGregDayCount64) of Gregorian -849..1900
// (days of -849 before lunar year -849 began carry year -850). False outside that range.
bool GetAncientLunarDate(long long dayCount, int& year, int& month, int& day, bool& isLeap);

// The day count of the first day of a lunar month of years -849..1899 (the leap month when isLeap);
// false when the list has no such month. length is 29 or 30.
bool GetAncientLunarMonth(int year, int month, bool isLeap, long long& firstDay, int& length);

// The leap month (1..12) that the list gives lunar year -849..1899, 0 when it gives none; -1 for
// another year. Year -256, where the era changes twice in a row, has two (8 and 9): the first is
// given.
int GetAncientLeapMonth(int year);
