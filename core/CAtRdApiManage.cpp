#include "core/CAtRdApiManage.h"

#include <algorithm>
#include <new>

#include "calendar/LunarCalendar.h"
#include "core/AstroContextHelpers.h"
#include "core/IAstroContext.h"
#include "core/IDbAccessMgr.h"
#include "core/IPeopleList.h"
#include "core/IUserProfileMgr.h"
#include "core/StringHelpers.h"
#include "online/CityLists.h"
#include "online/IPlayer.h"
#include "online/IpCityLocator.h"
#include "online/NetWeather.h"
#include "platform/base/OleDateTime.h"
#include "util/IniFileHelper.h"
#include "util/VqHelp.h"

namespace {

constexpr int kToolDb = 10;
// The text the settings file gives for a key it lacks.
constexpr const char* kMissingValue = "ERROR VALUE";

CAtRdApiManage* g_instance = nullptr;

IServer* ServerOf(IAstroContext* context) {
  IServer* server = nullptr;
  return context != nullptr && context->GetServer(&server) == 1 ? server : nullptr;
}

COleDateTime Midnight(int year, int month, int day) { return COleDateTime(year, month, day, 0, 0, 0); }

// The day of the reminder's event: birthdays and anniversaries in date's year, memos on their own.
COleDateTime EventDate(const AtRdDateInfo& reminder, const DateInfo& date) {
  const bool yearly = reminder.m_iSubjectType == 6 || reminder.m_iSubjectType == 7;
  return Midnight(yearly ? date.year : reminder.m_dateRm[0], reminder.m_dateRm[1], reminder.m_dateRm[2]);
}

}  // namespace

CAtRdApiManage::CAtRdApiManage(std::unique_ptr<NetWeather> weather)
    : timeInfo_([this] { return ServerOf(context_); }),
      weather_(weather ? std::move(weather) : std::make_unique<NetWeather>()) {}

CAtRdApiManage::~CAtRdApiManage() {
  if (g_instance == this) g_instance = nullptr;
}

bool CAtRdApiManage::Attach(IObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return false;
  observers_.push_back(observer);
  return true;
}

bool CAtRdApiManage::Detach(IObserver* observer) {
  auto it = std::find(observers_.begin(), observers_.end(), observer);
  if (it == observers_.end()) return false;
  observers_.erase(it);
  return true;
}

bool CAtRdApiManage::Notify() {
  // A copy: an observer may detach itself while being told.
  const std::vector<IObserver*> observers = observers_;
  for (IObserver* observer : observers) observer->Update();
  return true;
}

void CAtRdApiManage::Release() {
  // The program hands Init its own context, so this puts back the same pointer; a context that
  // goes away with its modules leaves no pointer to itself behind.
  if (context_ != nullptr && GetAppContext() == context_) SetAppContext(previousAppContext_);
  context_ = nullptr;
  notes_.SetDatabases(nullptr);
  db_ = nullptr;
  player_ = nullptr;
  observers_.clear();
  weather_.reset();
}

void CAtRdApiManage::Init(IAstroContext* context) {
  if (context == nullptr) return;
  if (context_ == nullptr) previousAppContext_ = GetAppContext();
  SetAppContext(context);
  context_ = context;
  IDbAccessMgr* databases = nullptr;
  if (context->GetDbAccessMgr(&databases) == 1 && databases != nullptr) {
    databases->GetDbAccess(kToolDb, &db_);  // kept whether or not it opened
    notes_.SetDatabases(databases);
  }
  if (context->GetPlayer(&player_) != 1 || player_ == nullptr) {
    player_ = nullptr;
    return;
  }
  userInfo_.SetLoginId(WideToAnsiStr(player_->GetUserName()));
}

bool CAtRdApiManage::LoadUserInfo() {
  if (db_ == nullptr || player_ == nullptr) return false;
  AtRdUserRecord record;
  if (player_->GetLoginType() != 0) {
    IUserProfileMgr* settings = nullptr;
    CIniFileHelper* ini = nullptr;
    if (context_->GetUserProfileMgr(&settings) == 1 && settings != nullptr) ini = settings->GetIniFile();
    auto read = [ini](const wchar_t* key) {
      const std::string value = ini ? WideToAnsiStr(ini->GetKeyString(key, L"AtRdUserInfoData").GetString()) : kMissingValue;
      return value;
    };
    record.m_sProvince = read(L"Province");
    if (record.m_sProvince == kMissingValue) {
      AtRdUserRecord empty = userInfo_.Profile();
      empty.m_sProvince.clear();
      empty.sArea.clear();
      empty.m_sTqCity.clear();
      userInfo_.LoadProfile(empty);
      userInfoMissing_ = true;
      return false;
    }
    // A key the section lacks reads as empty: the missing-value text is never a place name.
    record.sArea = read(L"sArea");
    record.m_sTqCity = read(L"sCity");
    if (record.sArea == kMissingValue) record.sArea.clear();
    if (record.m_sTqCity == kMissingValue) record.m_sTqCity.clear();
  } else {
    IServer* server = ServerOf(context_);
    if (server == nullptr || server->DownloadUserInfo(&record) == 0) {
      userInfoMissing_ = true;
      return false;
    }
  }
  userInfo_.LoadProfile(record);
  return true;
}

bool CAtRdApiManage::SaveUserInfo(std::int32_t) {
  if (db_ == nullptr) return false;
  IServer* server = ServerOf(context_);
  if (server == nullptr) return false;
  AtRdUserRecord copy = userInfo_.Profile();
  copy.sHeadPor.clear();
  return server->UploadUserInfoEx(copy) != 0;
}

std::int32_t CAtRdApiManage::GetOtherPersons(std::vector<PeopleInfo>& out) {
  IPeopleList* people = nullptr;
  if (context_ == nullptr || context_->GetPeopleList(&people) != 1 || people == nullptr) return 0;
  return people->GetOtherPersons(out);
}

bool CAtRdApiManage::GetProvinces(std::vector<std::string>& out) {
  GetProvinceList(out);
  return true;
}

bool CAtRdApiManage::GetCities(std::vector<std::string>& out, const std::string& province) {
  GetCityList(out, province);
  return true;
}

bool CAtRdApiManage::GetWeatherProvinces(std::vector<WeatherPlaceInfo>& out) {
  return weather_ && weather_->GetProvinces(out);
}
bool CAtRdApiManage::GetWeatherAreas(const std::string& provinceCode, std::vector<WeatherPlaceInfo>& out) {
  return weather_ && weather_->GetAreas(provinceCode, out);
}
bool CAtRdApiManage::GetWeatherCities(const std::string& areaCode, std::vector<WeatherPlaceInfo>& out) {
  return weather_ && weather_->GetCities(areaCode, out);
}
bool CAtRdApiManage::GetCityCode(const std::string& cityName, std::string& code) {
  return weather_ && weather_->GetCityCode(cityName, code);
}

std::string CAtRdApiManage::ProfileCityCode() {
  if (userInfo_.Profile().m_sTqCity.empty() && !(LoadUserInfo() && !userInfo_.Profile().m_sTqCity.empty())) {
    AtRdUserRecord located = userInfo_.Profile();
    if (!LocateCityByIp(located.m_sProvince, located.m_sTqCity)) {
      located.m_sProvince = "\xB0\xB2\xBB\xD5";  // 安徽
      located.m_sTqCity = "\xB0\xB2\xC7\xEC";    // 安庆
    }
    // The lookup is slow: a place chosen meanwhile on the UI thread wins over the located one.
    userInfo_.FillEmptyPlace(located.m_sProvince, located.m_sTqCity);
  }
  std::string code;
  GetCityCode(userInfo_.Profile().m_sTqCity, code);
  return code;
}

bool CAtRdApiManage::GetForecast(std::vector<ForecastDayInfo>& out) {
  if (!weather_) return false;
  const std::string code = ProfileCityCode();
  return !code.empty() && weather_->GetForecast(code, out);
}

bool CAtRdApiManage::GetCurrentWeather(CurrentWeatherInfo& out) {
  if (!weather_) return false;
  const std::string code = ProfileCityCode();
  return !code.empty() && weather_->GetCurrentWeather(code, out);
}

bool CAtRdApiManage::GetCityDayList(std::vector<WeatherDayText>& out) {
  out.clear();
  return false;
}

bool CAtRdApiManage::GetCityDayList1(WeatherDayText&) {
  if (weather_) ProfileCityCode();
  return false;
}

bool CAtRdApiManage::GetCityDayList2(WeatherDayText& out) {
  out.texts[0].clear();
  return false;
}

bool CAtRdApiManage::GetCityDayList3(WeatherDayText& out) {
  out.texts[0].clear();
  return false;
}

DateInfo CAtRdApiManage::Today() const {
  if (today_) return *today_;
  const COleDateTime now = COleDateTime::GetCurrentTime();
  return DateInfo(now.GetYear(), now.GetMonth(), now.GetDay());
}

bool CAtRdApiManage::GetToday(DateInfo& solar, DateInfo& lunar) {
  const DateInfo today = Today();
  solar.year = today.year;
  solar.month = today.month;
  solar.day = today.day;
  lunar = SolarToLunar(solar);
  return true;
}

bool CAtRdApiManage::GetDaysUntil(const DateInfo& date, std::int32_t& days, bool wrap) {
  const DateInfo today = Today();
  const COleDateTime from = Midnight(today.year, today.month, today.day);
  days = static_cast<std::int32_t>((Midnight(today.year, date.month, date.day) - from).GetDays());
  if (days < 0 && wrap) {
    days = static_cast<std::int32_t>((Midnight(today.year + 1, date.month, date.day) - from).GetDays());
  }
  return true;
}

std::int32_t CAtRdApiManage::GetDateTimeDiff(const AtRdDateInfo& reminder, const DateInfo& date) {
  return VqHelp::GetDateTimeDiff(EventDate(reminder, date), Midnight(date.year, date.month, date.day),
                                 reminder.m_iSubjectType != 8);
}

std::int32_t CAtRdApiManage::GetNextOccurrence(const AtRdDateInfo& reminder, const DateInfo& date, DateInfo& out) {
  int lead = 0;
  if (reminder.m_iRemindType == 0) {
    lead = 7;
  } else if (reminder.m_iRemindType == 2 && reminder.m_iEarlyDay != 0) {
    lead = reminder.m_iEarlyDay;
  }
  const COleDateTime due = EventDate(reminder, date) - COleDateTimeSpan(lead, 0, 0, 0);
  out = DateInfo(due.GetYear(), due.GetMonth(), due.GetDay());
  return out.year;
}

CAtRdApiManage* GetAtRdApiManageInstance() {
  if (g_instance == nullptr) g_instance = new (std::nothrow) CAtRdApiManage();
  return g_instance;
}

void DeleteAtRdApiManageInstance() { delete g_instance; }
