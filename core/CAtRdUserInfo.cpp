#include "core/CAtRdUserInfo.h"

#include "calendar/CycleNames.h"
#include "calendar/LunarCalendar.h"

void CAtRdUserInfo::CopyIntoProfile(const AtRdUserRecord& record) {
  AtRdUserRecord copy = record;
  copy.m_sLoginID = profile_.m_sLoginID;
  copy.sHeadPor = profile_.sHeadPor;
  copy.state = profile_.state;
  profile_ = std::move(copy);
}

bool CAtRdUserInfo::SetFirstUserInfo(const AtRdUserRecord& record) {
  if (profile_.state != AtRdUserRecord::kStateLoaded) return false;
  CopyIntoProfile(record);
  profile_.state = AtRdUserRecord::kStateFirstSet;
  placeChanged_ = birthChanged_ = nameChanged_ = sexChanged_ = true;
  return true;
}

bool CAtRdUserInfo::UpdateUserInfo(const AtRdUserRecord& r) {
  const AtRdUserRecord& p = profile_;
  nameChanged_ = r.m_sUserName != p.m_sUserName;
  sexChanged_ = r.m_sSex != p.m_sSex;
  birthChanged_ =
      r.m_iGlYear != p.m_iGlYear || r.m_iGlMon != p.m_iGlMon || r.m_iGlDay != p.m_iGlDay || r.m_iGlHour != p.m_iGlHour;
  placeChanged_ = r.m_sProvince != p.m_sProvince || r.m_sTqCity != p.m_sTqCity || r.m_sProvince1 != p.m_sProvince1 ||
                  r.m_sPlusCity1 != p.m_sPlusCity1 || r.m_sProvince2 != p.m_sProvince2 ||
                  r.m_sPlusCity2 != p.m_sPlusCity2;
  CopyIntoProfile(r);
  if (profile_.state != AtRdUserRecord::kStateFirstSet) profile_.state = AtRdUserRecord::kStateUpdated;
  return true;
}

bool CAtRdUserInfo::GetUserInfo(AtRdUserRecord& out) {
  const std::int32_t state = out.state;
  out = profile_;
  out.state = state;
  return true;
}

PeopleInfo CAtRdUserInfo::ToPeopleInfo() {
  PeopleInfo person;
  person.sPersonName = profile_.m_sUserName;
  person.sSex = profile_.m_sSex;
  person.iYear = profile_.m_iGlYear;
  person.iMonth = profile_.m_iGlMon;
  person.iDay = profile_.m_iGlDay;
  person.iHour = profile_.m_iGlHour;
  const DateInfo lunar = SolarToLunar(DateInfo(person.iYear, person.iMonth, person.iDay));
  person.iLlYear = lunar.year;
  person.iLlMonth = lunar.month;
  person.iLlDay = lunar.day;
  person.bLeap = lunar.isRunYue;
  if (person.iHour < 0 || person.iHour > 23) person.iHour = 0;
  person.sLlHour = BranchNames[((person.iHour + 1) / 2) % 12];
  return person;
}
