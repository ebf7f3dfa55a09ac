#include "core/CAtRdUserInfo.h"

#include "calendar/CycleNames.h"
#include "calendar/LunarCalendar.h"

AtRdUserRecord CAtRdUserInfo::Profile() const {
  std::lock_guard guard(lock_);
  return profile_;
}

void CAtRdUserInfo::CopyIntoProfile(const AtRdUserRecord& record) {
  std::lock_guard guard(lock_);
  CopyLocked(record);
}

void CAtRdUserInfo::LoadProfile(const AtRdUserRecord& record) {
  std::lock_guard guard(lock_);
  CopyLocked(record);
  profile_.state = AtRdUserRecord::kStateLoaded;
}

void CAtRdUserInfo::SetLoginId(const std::string& loginId) {
  std::lock_guard guard(lock_);
  profile_.m_sLoginID = loginId;
}

bool CAtRdUserInfo::FillEmptyPlace(const std::string& province, const std::string& city) {
  std::lock_guard guard(lock_);
  if (!profile_.m_sTqCity.empty()) return false;
  profile_.m_sProvince = province;
  profile_.m_sTqCity = city;
  return true;
}

void CAtRdUserInfo::CopyLocked(const AtRdUserRecord& record) {
  AtRdUserRecord copy = record;
  copy.m_sLoginID = profile_.m_sLoginID;
  copy.sHeadPor = profile_.sHeadPor;
  copy.state = profile_.state;
  profile_ = std::move(copy);
}

bool CAtRdUserInfo::SetFirstUserInfo(const AtRdUserRecord& record) {
  std::lock_guard guard(lock_);
  if (profile_.state != AtRdUserRecord::kStateLoaded) return false;
  CopyLocked(record);
  profile_.state = AtRdUserRecord::kStateFirstSet;
  placeChanged_ = birthChanged_ = nameChanged_ = sexChanged_ = true;
  return true;
}

bool CAtRdUserInfo::UpdateUserInfo(const AtRdUserRecord& r) {
  std::lock_guard guard(lock_);
  const AtRdUserRecord& p = profile_;
  nameChanged_ = r.m_sUserName != p.m_sUserName;
  sexChanged_ = r.m_sSex != p.m_sSex;
  birthChanged_ =
      r.m_iGlYear != p.m_iGlYear || r.m_iGlMon != p.m_iGlMon || r.m_iGlDay != p.m_iGlDay || r.m_iGlHour != p.m_iGlHour;
  placeChanged_ = r.m_sProvince != p.m_sProvince || r.m_sTqCity != p.m_sTqCity || r.m_sProvince1 != p.m_sProvince1 ||
                  r.m_sPlusCity1 != p.m_sPlusCity1 || r.m_sProvince2 != p.m_sProvince2 ||
                  r.m_sPlusCity2 != p.m_sPlusCity2;
  CopyLocked(r);
  if (profile_.state != AtRdUserRecord::kStateFirstSet) profile_.state = AtRdUserRecord::kStateUpdated;
  return true;
}

bool CAtRdUserInfo::GetUserInfo(AtRdUserRecord& out) {
  const std::int32_t state = out.state;
  std::lock_guard guard(lock_);
  out = profile_;
  out.state = state;
  return true;
}

PeopleInfo CAtRdUserInfo::ToPeopleInfo() {
  const AtRdUserRecord profile = Profile();
  PeopleInfo person;
  person.sPersonName = profile.m_sUserName;
  person.sSex = profile.m_sSex;
  person.iYear = profile.m_iGlYear;
  person.iMonth = profile.m_iGlMon;
  person.iDay = profile.m_iGlDay;
  person.iHour = profile.m_iGlHour;
  const DateInfo lunar = SolarToLunar(DateInfo(person.iYear, person.iMonth, person.iDay));
  person.iLlYear = lunar.year;
  person.iLlMonth = lunar.month;
  person.iLlDay = lunar.day;
  person.bLeap = lunar.isRunYue;
  if (person.iHour < 0 || person.iHour > 23) person.iHour = 0;
  person.sLlHour = BranchNames[((person.iHour + 1) / 2) % 12];
  return person;
}
