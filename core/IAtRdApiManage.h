#pragma once
// The one object through which tool modules and the desktop's weather, reminder and quick-note
// panels reach the user's profile, reminders, quick notes, place lists, the weather and day counts.
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/DateInfo.h"
#include "core/IAtRdTimeInfo.h"
#include "core/IAtRdUserInfo.h"
#include "core/IAtStenography.h"
#include "core/ISubject.h"
#include "online/WeatherRecords.h"

class IAstroContext;

class IAtRdApiManage : public ISubject {
 public:
  // True while the tool database and the player are held (from Init to Release).
  virtual bool IsReady() = 0;
  // Forgets database and player, empties the observers and deletes the weather client.
  virtual void Release() = 0;
  virtual bool LoadUserInfo() = 0;
  virtual bool SaveUserInfo(std::int32_t unused) = 0;
  virtual void Init(IAstroContext* context) = 0;
  virtual std::int32_t GetOtherPersons(std::vector<PeopleInfo>& out) = 0;
  // The user-info-missing flag, raised by a failed LoadUserInfo.
  virtual bool IsUserInfoChanged() = 0;
  virtual void ClearUserInfoChanged() = 0;
  virtual bool GetProvinces(std::vector<std::string>& out) = 0;
  virtual bool GetCities(std::vector<std::string>& out, const std::string& province) = 0;
  virtual bool GetWeatherProvinces(std::vector<WeatherPlaceInfo>& out) = 0;
  virtual bool GetWeatherAreas(const std::string& provinceCode, std::vector<WeatherPlaceInfo>& out) = 0;
  virtual bool GetWeatherCities(const std::string& areaCode, std::vector<WeatherPlaceInfo>& out) = 0;
  virtual bool GetCityCode(const std::string& cityName, std::string& code) = 0;
  virtual bool GetForecast(std::vector<ForecastDayInfo>& out) = 0;
  virtual bool GetCurrentWeather(CurrentWeatherInfo& out) = 0;
  // The online services keep no daily city records: these never find one.
  virtual bool GetCityDayList(std::vector<WeatherDayText>& out) = 0;
  virtual bool GetCityDayList1(WeatherDayText& out) = 0;
  virtual bool GetCityDayList2(WeatherDayText& out) = 0;
  virtual bool GetCityDayList3(WeatherDayText& out) = 0;
  virtual bool GetToday(DateInfo& solar, DateInfo& lunar) = 0;
  // Days from today to date's month and day this year; with wrap, a past day counts to next year.
  virtual bool GetDaysUntil(const DateInfo& date, std::int32_t& days, bool wrap) = 0;
  virtual std::int32_t GetDateTimeDiff(const AtRdDateInfo& reminder, const DateInfo& date) = 0;
  // The day the reminder is due (event date less the lead time) into out; its year.
  virtual std::int32_t GetNextOccurrence(const AtRdDateInfo& reminder, const DateInfo& date, DateInfo& out) = 0;
  virtual void ReservedOperation() = 0;
  virtual IAtRdUserInfo* GetUserInfo() = 0;
  virtual IAtRdTimeInfo* GetTimeInfo() = 0;
  virtual bool IsAvailable(std::int32_t unused) = 0;
  virtual IAtStenography* GetStenography() = 0;
  virtual void SetUserName(const std::string& name) = 0;
  virtual ~IAtRdApiManage() = default;
};
