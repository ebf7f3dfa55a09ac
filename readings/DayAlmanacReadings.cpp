// The day almanac handlers of the almanac topic: the suitable and avoided activities with the clash
// (CMD_GET_DAY_YIJI, CMD_GET_DAY_YIJI_ORG, CMD_GET_DAY_YIJI_MODERN, CMD_GET_DAY_YIJI_ORDER), the
// full page of a day (CMD_GET_EVY_DAY_ADVICE) and the page adjusted to a person
// (CMD_GET_PEP_DAY_ADVICE).
#include <charconv>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "calendar/DayNames.h"
#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTextInfo.h"
#include "calendar/SolarTerms.h"
#include "core/StringHelpers.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/ListTextRecords.h"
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

// Appends the decimal digits of value, right-aligned in width places with blanks (printf's %Nd).
// The page's texts are put together piece by piece: a formatted print costs more than the rest of
// the page's computation.
void AppendNumber(std::string& text, int value, int width = 0) {
  char digits[16];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  const auto length = static_cast<int>(end - digits);
  if (length < width) text.append(static_cast<std::size_t>(width - length), ' ');
  text.append(digits, static_cast<std::size_t>(length));
}

// "公历%4d年%d月%d日(农历%4d年%d月%d日) %s", 闰 before the lunar month of a leap month.
std::string DateLine(const DateInfo& day, const DateInfo& lunar) {
  std::string line = "公历";
  AppendNumber(line, day.year, 4);
  line += "年";
  AppendNumber(line, day.month);
  line += "月";
  AppendNumber(line, day.day);
  line += "日(农历";
  AppendNumber(line, lunar.year, 4);
  line += lunar.isRunYue ? "年闰" : "年";
  AppendNumber(line, lunar.month);
  line += "月";
  AppendNumber(line, lunar.day);
  line += "日) ";
  line += GetWeekdayName(day);
  return line;
}

// "%s%s年、生肖属%s、%s月、%s日": the year's stem and branch, its animal, the month's and the day's names.
std::string CycleLine(const LunarTextInfo& lunarText, const std::string& monthName, const std::string& dayName) {
  return lunarText.sYearGan + lunarText.sYearZhi + "年、生肖属" + lunarText.sShengXiao + "、" + monthName + "月、" +
         dayName + "日";
}

// The activities that a day going against a person moves from the suitable to the avoided ones,
// in their modern wording.
constexpr const char* kMovedActivities[] = {"开业", "订婚", "结婚典礼", "搬家"};

// Moves out of the suitable text every activity of kMovedActivities, in that order: named in the
// modern wording itself, or by a classic term whose modern wording (the term table's) it is. The
// text is cut at single blanks, as the lists are written; the rest keeps its order and blanks.
// Returns the moved names, each followed by one blank.
std::string MoveActivities(std::string& suitable, const std::map<std::string, std::string>& modernOf) {
  StringList tokens;
  SplitString(tokens, suitable, " ", false, "");
  std::vector<bool> moved(tokens.size(), false);
  std::string movedText;
  for (const char* activity : kMovedActivities) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const auto modern = modernOf.find(tokens[i]);
      const bool names = tokens[i] == activity || (modern != modernOf.end() && modern->second == activity);
      if (moved[i] || !names) continue;
      moved[i] = true;
      movedText += tokens[i] + " ";
    }
  }
  StringList kept;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!moved[i]) kept.push_back(tokens[i]);
  }
  suitable = JoinStrings(kept, " ");
  return movedText;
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

  page.sDateInfo = DateLine(day, lunar);
  page.sScExp = CycleLine(lunarText, monthName, dayName);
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

  // The page lists the classic terms; the term table tells which of them are the moved activities.
  // Without it only the modern wording itself is recognised.
  COMUSENAME terms;
  std::map<std::string, std::string> modernOf;
  if (m_pDbAccess->GetHdjrNames("", terms)) {
    for (const Dorrin_COMUSENAME& term : terms.vecComUseName) {
      modernOf.emplace(term.sDetailOriginalName, term.sDetailModernName);
    }
  }
  const std::string moved = MoveActivities(page->sAppropriate, modernOf);
  if (page->sQuit == "余事勿取") {
    if (page->sAppropriate.empty()) page->sAppropriate = page->sQuit = "诸事不宜";
    return true;
  }
  if (page->sAppropriate.empty()) page->sAppropriate = "余事勿取";
  page->sQuit = moved + page->sQuit;
  return true;
}
