// Fuzz target for dates read from outside: the bytes are JSON text read as a date record (as a
// date arrives from a reply or another process), and the calendar's operations run on whatever
// fields it holds. Any field value must give a result or a refusal without undefined behaviour.
#include <json/reader.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "calendar/DateInfo.h"
#include "calendar/DayFestivals.h"
#include "calendar/DayNames.h"
#include "calendar/GanZhi.h"
#include "calendar/JulGregCalendar.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTextInfo.h"
#include "calendar/SolarTerms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  Json::Value json;
  std::string errors;
  const char* text = reinterpret_cast<const char*>(data);
  if (!reader->parse(text, text + size, &json, &errors)) return 0;
  JsonReadError error;
  const DateInfo date(json, &error);
  if (error.failed) return 0;

  GetWeekday(date);
  GetWeekdayName(date);
  GetDayGanZhi(date);
  int termYear = 0, termMonth = 0;
  GetSolarTermMonth(date, termYear, termMonth);
  GetMonthGanZhi(date);
  GetJulGregNextDay(date);
  GetDayNumber(date);
  GetNextDay(date);
  GetPrevDay(date);
  DateInfo other;
  TrySolarToLunar(date, other);
  SolarToLunar(date);
  TryLunarToSolar(date, other);
  LunarToSolar(date);
  GetLunarTextInfo(date);
  GetLunarTextInfoOfSolar(date);
  GetLunarDateText(date);
  IsValidSolarDateTime(date);
  StringList solarFestivals, lunarFestivals, solarTerms;
  GetDayFestivals(date, solarFestivals, lunarFestivals, solarTerms);
  return 0;
}
