#pragma once
// The tool host interface: a singleton that the plug-in manager makes, hands the context (Init)
// and releases. The profile guards itself, so the weather worker may read it while the UI thread
// reloads or changes it; Init and Release belong to the UI thread while no worker runs.
#include <atomic>
#include <memory>
#include <optional>

#include "core/CAtRdTimeInfo.h"
#include "core/CAtRdUserInfo.h"
#include "core/CAtStenography.h"
#include "core/IAtRdApiManage.h"

class IDbAccess;
class IPlayer;
class NetWeather;

class CAtRdApiManage : public IAtRdApiManage {
 public:
  // weather: the weather client; by default one over the context's main result database.
  explicit CAtRdApiManage(std::unique_ptr<NetWeather> weather = nullptr);
  ~CAtRdApiManage() override;
  CAtRdApiManage(const CAtRdApiManage&) = delete;
  CAtRdApiManage& operator=(const CAtRdApiManage&) = delete;

  bool Attach(IObserver* observer) override;
  bool Detach(IObserver* observer) override;
  bool Notify() override;
  bool IsReady() override { return db_ != nullptr && player_ != nullptr; }
  void Release() override;
  bool LoadUserInfo() override;
  bool SaveUserInfo(std::int32_t unused) override;
  void Init(IAstroContext* context) override;
  std::int32_t GetOtherPersons(std::vector<PeopleInfo>& out) override;
  bool IsUserInfoChanged() override { return userInfoMissing_; }
  void ClearUserInfoChanged() override { userInfoMissing_ = false; }
  bool GetProvinces(std::vector<std::string>& out) override;
  bool GetCities(std::vector<std::string>& out, const std::string& province) override;
  bool GetWeatherProvinces(std::vector<WeatherPlaceInfo>& out) override;
  bool GetWeatherAreas(const std::string& provinceCode, std::vector<WeatherPlaceInfo>& out) override;
  bool GetWeatherCities(const std::string& areaCode, std::vector<WeatherPlaceInfo>& out) override;
  bool GetCityCode(const std::string& cityName, std::string& code) override;
  bool GetForecast(std::vector<ForecastDayInfo>& out) override;
  bool GetCurrentWeather(CurrentWeatherInfo& out) override;
  bool GetCityDayList(std::vector<WeatherDayText>& out) override;
  bool GetCityDayList1(WeatherDayText& out) override;
  bool GetCityDayList2(WeatherDayText& out) override;
  bool GetCityDayList3(WeatherDayText& out) override;
  bool GetToday(DateInfo& solar, DateInfo& lunar) override;
  bool GetDaysUntil(const DateInfo& date, std::int32_t& days, bool wrap) override;
  std::int32_t GetDateTimeDiff(const AtRdDateInfo& reminder, const DateInfo& date) override;
  std::int32_t GetNextOccurrence(const AtRdDateInfo& reminder, const DateInfo& date, DateInfo& out) override;
  void ReservedOperation() override {}
  IAtRdUserInfo* GetUserInfo() override { return &userInfo_; }
  IAtRdTimeInfo* GetTimeInfo() override { return &timeInfo_; }
  bool IsAvailable(std::int32_t) override { return true; }
  IAtStenography* GetStenography() override { return &notes_; }
  void SetUserName(const std::string& name) override { userInfo_.SetLoginId(name); }

  // Today as this object sees it; tests fix it, nullopt returns to the local date.
  void SetToday(std::optional<DateInfo> today) { today_ = today; }

 private:
  DateInfo Today() const;
  // Makes sure the profile names a weather city (profile, then a load, then the connection's
  // place, then a fixed city); the code of that city, empty when the weather tables lack it.
  std::string ProfileCityCode();

  std::vector<IObserver*> observers_;
  IDbAccess* db_ = nullptr;
  IPlayer* player_ = nullptr;
  IAstroContext* context_ = nullptr;
  IAstroContext* previousAppContext_ = nullptr;
  CAtRdUserInfo userInfo_;
  CAtRdTimeInfo timeInfo_;
  CAtStenography notes_;
  std::unique_ptr<NetWeather> weather_;
  std::atomic<bool> userInfoMissing_ = false;
  std::optional<DateInfo> today_;
};

// The singleton, made on the first call; cleared when it is destroyed.
CAtRdApiManage* GetAtRdApiManageInstance();
// Destroys the singleton (the plug-in manager's unloading, after Release).
void DeleteAtRdApiManageInstance();
