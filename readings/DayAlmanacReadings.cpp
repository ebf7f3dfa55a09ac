// The day almanac handlers of the almanac topic: the suitable and avoided activities with the clash
// (4001, 4014..4016), the full page of a day (4002) and the page adjusted to a person (4021).
#include "calendar/DayNames.h"
#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTextInfo.h"
#include "calendar/SolarTerms.h"
#include "core/StringHelpers.h"
#include "core/commands/AlmanacDayRecords.h"
#include "readings/CEdAdviceTopic.h"
#include "readings/RealSolarDay.h"
#include "readings/RecordCheck.h"
#include "readings/db/ICustomDbAccess.h"
#include "readings/tables/AlmanacDayVocabulary.h"

namespace {

// Stem and branch of a two-character stem-branch name (GBK); -1 where the part is not one.
int StemOf(const std::string& ganZhi) { return ganZhi.size() >= 2 ? GetGanIndex(ganZhi.substr(0, 2)) : -1; }
int BranchOf(const std::string& ganZhi) { return ganZhi.size() >= 4 ? GetZhiIndex(ganZhi.substr(2)) : -1; }

// The clash text of a day of branch b: the animal of the opposite branch.
const char* ClashText(int branch) { return ClashTexts[(branch + 18) % 12]; }

int PositiveRemainder(int value, int divisor) { return ((value % divisor) + divisor) % divisor; }

// Removes the first occurrence of needle from text; true when there was one.
bool RemoveFirst(std::string& text, const std::string& needle) {
  const std::size_t at = text.find(needle);
  if (at == std::string::npos) return false;
  text.erase(at, needle.size());
  return true;
}

}  // namespace

template <class Read>
bool CEdAdviceTopic::ReadDayYiJi(IAstroData* param, IAstroData* result, Read read) {
  const DateInfo* day = AcceptRecord<DateInfo>(param);
  CCYjInfo* yiJi = AcceptRecord<CCYjInfo>(result);
  if (!day || !yiJi || !IsValidSolarDateTime(*day) || !m_pDbAccess) return false;
  const int branch = BranchOf(GetDayGanZhi(*day));
  if (branch < 0) return false;
  yiJi->sCrash = ClashText(branch);
  return (m_pDbAccess->*read)(*day, *yiJi);
}

bool CEdAdviceTopic::GetDayYiJi(IAstroData* param, IAstroData* result) {
  return ReadDayYiJi(param, result, &ICustomDbAccess::GetDayYiJi);
}
bool CEdAdviceTopic::GetDayYiJiOrg(IAstroData* param, IAstroData* result) {
  return ReadDayYiJi(param, result, &ICustomDbAccess::GetDayYiJiOrg);
}
bool CEdAdviceTopic::GetDayYiJiModern(IAstroData* param, IAstroData* result) {
  return ReadDayYiJi(param, result, &ICustomDbAccess::GetDayYiJiModern);
}
bool CEdAdviceTopic::GetDayYiJiOrder(IAstroData* param, IAstroData* result) {
  return ReadDayYiJi(param, result, &ICustomDbAccess::GetDayYiJiOrder);
}

std::string CEdAdviceTopic::GetJianChuText(const std::string& monthBranch, const std::string& dayBranch) {
  const int month = GetZhiIndex(monthBranch);
  const int day = GetZhiIndex(dayBranch);
  if (month < 0 || day < 0) return {};
  return DayOfficerNames[(day - month + 12) % 12];
}

bool CEdAdviceTopic::BuildEvyDayAdvice(const DateInfo& day, CEvyDayAdviceInfo& page) {
  if (!IsValidSolarDateTime(day) || !m_pDbAccess) return false;
  const DateInfo lunar = SolarToLunar(day);
  const LunarTextInfo lunarText = GetLunarTextInfo(lunar);
  const std::string monthName = GetMonthGanZhi(lunar);
  const std::string dayName = GetDayGanZhi(day);
  const int stem = StemOf(dayName);
  const int branch = BranchOf(dayName);
  if (stem < 0 || branch < 0 || monthName.size() < 4) return false;

  page.sDateInfo =
      FormatString(lunar.isRunYue ? "公历%4d年%d月%d日(农历%4d年闰%d月%d日) %s"
                                  : "公历%4d年%d月%d日(农历%4d年%d月%d日) %s",
                   day.year, day.month, day.day, lunar.year, lunar.month, lunar.day, GetWeekdayName(day));
  page.sScExp =
      FormatString("%s%s年、生肖属%s、%s月、%s日", lunarText.sYearGan.c_str(), lunarText.sYearZhi.c_str(),
                   lunarText.sShengXiao.c_str(), monthName.c_str(), dayName.c_str());
  page.sCrash = ClashText(branch);
  page.sJianChu = GetJianChuText(monthName.substr(2), dayName.substr(2));
  page.sPzBjExp += PengzuTaboos[stem];
  page.sPzBjExp += PengzuTaboos[branch + 10];
  const int mansion = PositiveRemainder(GetDayNumber(day) + 27, 28);
  page.sSrXzName = MansionStarNames[mansion];
  page.sSrXzExp = MansionVerses[mansion];
  page.solarDate = GetLunarDateText(lunar);
  page.jsPosition.sXsFw = GodDirectionTables[0][stem];
  page.jsPosition.sFsFw = GodDirectionTables[1][stem];
  page.jsPosition.sCsFw = GodDirectionTables[2][stem];
  page.jsPosition.sNanGrFw = GodDirectionTables[3][stem];
  page.jsPosition.sNvGrFw = GodDirectionTables[4][stem];
  return m_pDbAccess->GetDayAdvice(day, page);
}

bool CEdAdviceTopic::GetEvyDayAdvice(IAstroData* param, IAstroData* result) {
  const DateInfo* day = AcceptRecord<DateInfo>(param);
  CEvyDayAdviceInfo* page = AcceptRecord<CEvyDayAdviceInfo>(result);
  if (!day || !page) return false;
  return BuildEvyDayAdvice(*day, *page);
}

bool CEdAdviceTopic::GetPepDayAdvice(IAstroData* param, IAstroData* result) {
  const PepDayInfo* query = AcceptRecord<PepDayInfo>(param);
  CEvyDayAdviceInfo* page = AcceptRecord<CEvyDayAdviceInfo>(result);
  if (!query || !page || !m_pDbAccess || !IsRealSolarDay(query->datePep)) return false;
  if (!BuildEvyDayAdvice(query->dateQue, *page)) return false;
  if (page->sAppropriate == "余事勿取" || page->sAppropriate == "诸事不宜") return true;

  const std::string asked = GetDayGanZhi(query->dateQue);
  const int askedStem = StemOf(asked);
  const int askedBranch = BranchOf(asked);
  const int birthYearBranch = GetZhiIndex(GetLunarTextInfoOfSolar(query->datePep).sYearZhi);
  const int birthDayStem = StemOf(GetDayGanZhi(query->datePep));
  // The day clashes with the birth year's branch, or the day's element overcomes the element of
  // the birth day's stem (wood, fire, earth, metal, water: each overcomes the one two steps on).
  const bool clashes = (askedBranch + 6) % 12 == birthYearBranch;
  const bool overcomes = birthDayStem >= 0 && (askedStem / 2 + 2) % 5 == birthDayStem / 2;
  if (!clashes && !overcomes) return true;

  std::string moved;
  for (const char* activity : {"开业 ", "订婚 ", "结婚典礼 ", "搬家 "}) {
    if (RemoveFirst(page->sAppropriate, activity)) moved += activity;
  }
  if (page->sQuit == "余事勿取") {
    if (page->sAppropriate.empty()) page->sAppropriate = page->sQuit = "诸事不宜";
    return true;
  }
  if (page->sAppropriate.empty()) page->sAppropriate = "余事勿取";
  page->sQuit = moved + page->sQuit;
  return true;
}
