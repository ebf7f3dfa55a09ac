/*
 * Checks and converts the form's values without keeping any state. The checks return the first
 * message that applies, and an empty one means the value passed. The stored texts are cut at their
 * separators by hand, and the time functions work in whole seconds, so a correction from
 * TrueSolarOffset can be handed to ShiftMoment.
 */
#include "ui/PersonFormRules.h"

#include <cstdlib>

#include "platform/base/OleDateTime.h"

namespace ui::personform {

namespace {

// Limits count GBK bytes, two to a Chinese character.
constexpr std::size_t kMaxSurnameBytes = 4;
constexpr std::size_t kMaxGivenNameBytes = 6;
constexpr int kFirstPickerYear = 1800;

bool AllChineseCharacters(const std::string& text) {
  // An odd length means that at least one character is not a byte pair; it also keeps the steps of
  // two within the text.
  if (text.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x81 || (lead >= 0xA1 && lead <= 0xA9)) return false;
  }
  return true;
}

// nullptr when the name passes.
const wchar_t* CheckName(const std::string& name, std::size_t maxBytes, const wchar_t* empty, const wchar_t* tooLong,
                         const wchar_t* notChinese) {
  if (name.empty()) return empty;
  if (name.size() > maxBytes) return tooLong;
  if (!AllChineseCharacters(name)) return notChinese;
  return nullptr;
}

std::optional<int> Number(const std::string& text) {
  // At most nine characters, so the value stays below the int limit and atoi cannot overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return std::nullopt;
  for (std::size_t i = start; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  return std::atoi(text.c_str());
}

}  // namespace

NameCheck CheckNames(const std::string& surname, const std::string& givenName) {
  // The surname is checked first, so when both names are wrong the message and the focus concern
  // the surname.
  if (const wchar_t* m = CheckName(surname, kMaxSurnameBytes, L"姓为空", L"姓氏过长，不能超过2个汉字", L"姓氏包含非汉字"))
    return {m, NameField::kSurname};
  if (const wchar_t* m = CheckName(givenName, kMaxGivenNameBytes, L"名字为空", L"名字过长，不能超过3个汉字",
                                   L"名字包含非汉字"))
    return {m, NameField::kGivenName};
  return {};
}

std::wstring CheckBirthDate(int year, int month, const std::wstring& hourText, int lunarYear, int lunarMonth,
                            int lunarDay) {
  if (year < 100 || year > 2199) return L"目前支持的公历日期范围在100年至2199年";
  if (month < 1 || month > 12) return L"月份只能在1至12之间";
  if (hourText.empty() || lunarYear == 0 || lunarMonth == 0 || lunarDay == 0) return L"出生日期没有填完";
  return {};
}

std::wstring CheckPlace(bool byLongitude, const CityInfo& place) {
  // Compared as unsigned numbers, so a negative value fails too. A minute of arc has 60 seconds
  // and a degree 60 minutes: 60 minutes is not a minute value.
  if (byLongitude && (static_cast<unsigned>(place.longitudeDegrees) > 179u ||
                      static_cast<unsigned>(place.longitudeMinutes) > 59u))
    return L"经纬度信息不对";
  // Reached in both modes; a longitude out of range has already been reported by then.
  if (place.province.empty() || place.city.empty()) return L"出生地区还未选择";
  return {};
}

PlaceText ReadPlaceText(const std::string& text) {
  std::string full = text;
  std::size_t separators = 0;
  for (char c : full) separators += c == '|' ? 1 : 0;
  // Two separators mark the older form: "是|X|Y" becomes "是|A|X|Y", so the cutting below handles
  // four parts only.
  if (separators == 2) full.insert(full.find('|') + 1, "A|");
  std::string parts[4];
  std::size_t start = 0;
  for (std::string& part : parts) {
    if (start > full.size()) break;
    const std::size_t end = full.find('|', start);
    part = full.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // After the last part, start goes one past the size, so the next round breaks and the
    // remaining parts stay empty. A closing separator leaves start equal to the size, which substr
    // still accepts.
    start = end == std::string::npos ? full.size() + 1 : end + 1;
  }
  PlaceText place;
  place.corrected = parts[0] == "\xCA\xC7";  // 是
  place.byLongitude = parts[1] != "A";
  place.province = parts[2];
  place.city = parts[3];
  return place;
}

std::string FormatPlaceText(const PlaceText& place) {
  // Three separators are written even when province or city is empty, so ReadPlaceText never takes
  // the text for the older form.
  return std::string(place.corrected ? "\xCA\xC7" : "\xB7\xF1") + "|" + (place.byLongitude ? "B" : "A") + "|" +
         place.province + "|" + place.city;  // 是 / 否
}

std::optional<std::array<int, 5>> ReadSavedInput(const std::string& text) {
  std::array<int, 5> values{};
  std::size_t start = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::size_t end = text.find('-', start);
    const bool last = i + 1 == values.size();
    // The first four numbers must be followed by a dash and the fifth must not. "1990-5-12-8"
    // fails at its fourth number, and a sixth number makes the fifth fail.
    if (last != (end == std::string::npos)) return std::nullopt;
    const auto value = Number(text.substr(start, last ? std::string::npos : end - start));
    if (!value) return std::nullopt;
    values[i] = *value;
    start = end + 1;
  }
  // Only the year is adjusted; the other four numbers are returned as stored, with no range check
  // here.
  if (values[0] < kFirstPickerYear) values[0] = kFirstPickerYear;
  return values;
}

const wchar_t* SexOfHonorific(const std::wstring& honorific) {
  return honorific == L"先生" || honorific == L"君" || honorific == L"阁下" ? L"男" : L"女";
}

int TrueSolarOffset(int correctionSeconds) {
  constexpr long long kDay = 24 * 3600;
  // Widened before the sign is turned, because the lowest int has no positive counterpart in int.
  const long long magnitude = correctionSeconds < 0 ? -static_cast<long long>(correctionSeconds) : correctionSeconds;
  const long long ofDay = magnitude % kDay;
  // Working on the magnitude cuts towards zero for both signs: -3725 seconds gives 3600 + 120, so
  // -3720 is returned.
  const long long kept = ofDay / 3600 * 3600 + ofDay % 3600 / 60 * 60;
  return static_cast<int>(correctionSeconds < 0 ? -kept : kept);
}

std::optional<DateInfo> ShiftMoment(const DateInfo& moment, int offsetSeconds) {
  // The start is checked before adding, so an impossible date such as 30 February gives nothing
  // instead of a shifted day.
  const COleDateTime start(moment.year, moment.month, moment.day, moment.hour, moment.minute, 0);
  if (start.GetStatus() != COleDateTime::valid) return std::nullopt;
  const COleDateTime shifted = start + COleDateTimeSpan(0, 0, 0, offsetSeconds);
  if (shifted.GetStatus() != COleDateTime::valid) return std::nullopt;
  // The span carries over midnight, month and year: 23:50 plus 1200 seconds is 0:10 of the next
  // day. Leftover seconds are dropped.
  return DateInfo(shifted.GetYear(), shifted.GetMonth(), shifted.GetDay(), shifted.GetHour(), shifted.GetMinute());
}

}  // namespace ui::personform
