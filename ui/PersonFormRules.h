#pragma once
// The rules of the person data form that do not need its window: the checks of the typed names,
// the birth date and the place, the stored place text and typed birth moment, the sex that goes
// with an honorific, and the true-solar-time correction of the birth moment. Texts of a person
// record are GBK; texts shown are wide.
#include <array>
#include <optional>
#include <string>

#include "calendar/DateInfo.h"
#include "core/IDataProvide.h"

namespace ui::personform {

// The first failing check and the field concerned (the focus goes there).
enum class NameField { kNone, kSurname, kGivenName };
struct NameCheck {
  std::wstring message;  // empty when both names pass
  NameField field = NameField::kNone;
};
// Surname of one or two and given name of one to three Chinese characters, on trimmed GBK texts: a
// character is a byte pair whose first byte is 0x81 or above and outside 0xA1..0xA9 (the symbol
// rows, full-width punctuation included).
NameCheck CheckNames(const std::string& surname, const std::string& givenName);

// The picked date: a Gregorian year and month within 100..2199 and 1..12, an hour given, and a
// lunar date found. Empty when it passes.
std::wstring CheckBirthDate(int year, int month, const std::wstring& hourText, int lunarYear, int lunarMonth,
                            int lunarDay);

// The birthplace: by longitude (byLongitude) degrees 0..179 and minutes 0..59; in either mode a
// province and a city. Empty when it passes.
std::wstring CheckPlace(bool byLongitude, const CityInfo& place);

// The stored place text "是|A|province|city": corrected to true solar time (是 or 否), the
// picker's mode (A by region, anything else by longitude), province and city. The older form
// without the mode ("是|province|city") reads as by region; missing parts read empty.
struct PlaceText {
  bool corrected = false;
  bool byLongitude = false;
  std::string province;
  std::string city;
};
PlaceText ReadPlaceText(const std::string& text);
std::string FormatPlaceText(const PlaceText& place);

// The typed birth moment kept with a corrected record, "year-month-day-hour-minute"; exactly five
// numbers, else nothing. A year below 1800 reads as 1800.
std::optional<std::array<int, 5>> ReadSavedInput(const std::string& text);

// "男" for 先生, 君 and 阁下, "女" for any other honorific.
const wchar_t* SexOfHonorific(const std::wstring& honorific);

// The correction applied, from the correction of true solar time in seconds: its sign times the
// hours and minutes of that many seconds after midnight (seconds and whole days dropped).
int TrueSolarOffset(int correctionSeconds);

// The Gregorian moment plus offset seconds; nothing when either is not a valid moment.
std::optional<DateInfo> ShiftMoment(const DateInfo& moment, int offsetSeconds);

}  // namespace ui::personform
