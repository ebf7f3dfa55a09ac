// The almanac topic's readings of one text: the luck of a mobile number
// (CMD_GET_TELEPHONE_JIXIONG), and the lookups of dreams, sign pairs, fortunes, almanac terms and
// spirit stars in the custom result database (CMD_GET_ZHOUGONG..CMD_GET_COMUSE_NAMES, CMD_GET_XINGZUO_YUNSHI_2012,
// CMD_GET_YJ_TO_SHENSHA, CMD_GET_SHENSHA_TO_YJ, CMD_GET_XINGZUO_YUNSHI_YEAR).
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/DreamPhoneRecords.h"
#include "core/commands/ListTextRecords.h"
#include "core/commands/SignRecords.h"
#include "core/commands/ZodiacRecords.h"
#include "readings/CEdAdviceTopic.h"
#include "readings/RecordCheck.h"
#include "readings/db/ICustomDbAccess.h"
#include "readings/tables/AstroDbVocabulary.h"

namespace {

// The year whose sign fortunes CMD_GET_XINGZUO_YUNSHI_YEAR reads; the command carries no year.
constexpr int kSignFortuneYear = 2013;
// Counted in bytes, which equals characters once every byte has proved to be a digit.
constexpr std::size_t kMobileDigits = 11;

}  // namespace

// The shared frame of the database lookups: it checks the parameter's class P, then the result's
// class R, then the accessor. Only when all three are there does it call read, which can therefore
// take references. The answer of read is the handler's answer, and a refused record is never
// written to.
template <class P, class R, class Read>
bool CEdAdviceTopic::Lookup(IAstroData* param, IAstroData* result, Read read) {
  P* in = AcceptRecord<P>(param);
  if (!in) return false;
  R* out = AcceptRecord<R>(result);
  if (!out || !m_pDbAccess) return false;
  return read(*m_pDbAccess, *in, *out);
}

// A malformed number still counts as answered: both result texts then carry the error message and
// the return is true. False is left for records of the wrong kind or class. No accessor is needed,
// as the verdicts come from tables.
bool CEdAdviceTopic::GetTelephoneJiXiong(IAstroData* param, IAstroData* result) {
  const STRINFO* number = AcceptRecord<STRINFO>(param);
  TelephoneJiXiong* reading = AcceptRecord<TelephoneJiXiong>(result);
  if (!number || !reading) return false;
  const std::string& text = number->strInfo;
  // Starts from the length test, and the loop can only turn it false. Past the two error returns
  // the text is eleven digits starting with 1, which the substr, stoi and digit sum below rely on.
  bool digits = text.size() == kMobileDigits;
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  if (!digits) {
    reading->strPctemp = "手机号参数错误";
    reading->strTelResult = "请输入11位数字作为手机号码";
    return true;
  }
  if (text[0] != '1') {
    reading->strPctemp = "手机号参数错误";
    reading->strTelResult = "手机号码必须以1开头";
    return true;
  }
  // The last four digits modulo 80 pick the verdict and the sum of all eleven modulo 9 the
  // personality text. For 12345678901 that is 8901 % 80 = 21 and 46 % 9 = 1. stoi reads base 10,
  // so a tail such as 0085 gives 85.
  const int lastFour = std::stoi(text.substr(kMobileDigits - 4));
  int digitSum = 0;
  for (char c : text) digitSum += c - '0';
  reading->strPctemp = NameNumberVerdicts[lastFour % 80];
  reading->strTelResult = PersonalityTexts[digitSum % 9];
  return true;
}

// The one lookup here that turns a failed read into success, so a caller cannot tell a miss from
// the bool and has to look at the entry itself.
bool CEdAdviceTopic::GetZhouGong(IAstroData* param, IAstroData* result) {
  return Lookup<STRINFO, ZHOUGONGINFO>(param, result, [](ICustomDbAccess& db, STRINFO& in, ZHOUGONGINFO& out) {
    const std::string dream = in.strInfo;
    // The caller always gets at least one entry: an empty one stands for "nothing found".
    if (!db.GetZhouGong(dream, out.vecZhouGong)) out.vecZhouGong.emplace_back();
    return true;
  });
}

bool CEdAdviceTopic::GetConsMatch(IAstroData* param, IAstroData* result) {
  return Lookup<XINZUOINFO, CONSTELLATION_INFO>(
      param, result, [](ICustomDbAccess& db, XINZUOINFO& in, CONSTELLATION_INFO& out) {
        return db.GetConsMatch(in.strMenInfoA, in.strWomInfoB, out);
      });
}

bool CEdAdviceTopic::GetShengXiaoYunShi(IAstroData* param, IAstroData* result) {
  return Lookup<ShengXiaoParam, ShengXiaoYunShi>(
      param, result, [](ICustomDbAccess& db, ShengXiaoParam& in, ShengXiaoYunShi& out) {
        return db.GetShengXiaoYunShi(in.sShengXiaoName, out);
      });
}

// This handler and the three after it take the same parameter class, so the result record has to
// be the one that belongs to the command; Lookup refuses another class.
bool CEdAdviceTopic::GetXingZuoYunShi(IAstroData* param, IAstroData* result) {
  return Lookup<XingZuoParam, XingZuoYunShi>(param, result,
                                             [](ICustomDbAccess& db, XingZuoParam& in, XingZuoYunShi& out) {
                                               return db.GetXingZuoYunShi(in.sXingZuoName, out);
                                             });
}

bool CEdAdviceTopic::GetXzCurMonthYunShi(IAstroData* param, IAstroData* result) {
  return Lookup<XingZuoParam, XzCurMonthYunShi>(param, result,
                                                [](ICustomDbAccess& db, XingZuoParam& in, XzCurMonthYunShi& out) {
                                                  return db.GetXzCurMonthYunShi(in.sXingZuoName, out);
                                                });
}

bool CEdAdviceTopic::GetXingZuoYunShi2012(IAstroData* param, IAstroData* result) {
  return Lookup<XingZuoParam, XingZuoYunShi2012>(
      param, result, [](ICustomDbAccess& db, XingZuoParam& in, XingZuoYunShi2012& out) {
        return db.GetXingZuoYunShi2012(in.sXingZuoName, out);
      });
}

// Fills the same record class as GetXingZuoYunShi2012 but goes through the accessor's read by
// year, so the record's class does not tell which of the two commands filled it.
bool CEdAdviceTopic::GetXingZuoYunShiYear(IAstroData* param, IAstroData* result) {
  return Lookup<XingZuoParam, XingZuoYunShi2012>(
      param, result, [](ICustomDbAccess& db, XingZuoParam& in, XingZuoYunShi2012& out) {
        return db.GetXingZuoYunShiYear(kSignFortuneYear, in.sXingZuoName, out);
      });
}

// Hands the text on unchecked, so what an empty one means is left to the accessor; GetComUseNames
// does the same.
bool CEdAdviceTopic::FindHdjrName(IAstroData* param, IAstroData* result) {
  return Lookup<STRINFO, DETAILORGNAME>(param, result, [](ICustomDbAccess& db, STRINFO& in, DETAILORGNAME& out) {
    return db.FindHdjrName(in.strInfo, out);
  });
}

bool CEdAdviceTopic::GetComUseNames(IAstroData* param, IAstroData* result) {
  return Lookup<STRINFO, COMUSENAME>(param, result, [](ICustomDbAccess& db, STRINFO& in, COMUSENAME& out) {
    return db.GetHdjrNames(in.strInfo, out);
  });
}

// An empty text is refused before the accessor is called, and the result record then stays
// untouched. GetShenShaToYj keeps the same rule for the opposite direction.
bool CEdAdviceTopic::GetYjToShenSha(IAstroData* param, IAstroData* result) {
  return Lookup<STRINFO, HdjrYjToShenSha>(param, result,
                                          [](ICustomDbAccess& db, STRINFO& in, HdjrYjToShenSha& out) {
                                            return !in.strInfo.empty() && db.GetYjToShenSha(in.strInfo, out);
                                          });
}

bool CEdAdviceTopic::GetShenShaToYj(IAstroData* param, IAstroData* result) {
  return Lookup<STRINFO, HdjrShenShaToYj>(param, result,
                                          [](ICustomDbAccess& db, STRINFO& in, HdjrShenShaToYj& out) {
                                            return !in.strInfo.empty() && db.GetShenShaToYj(in.strInfo, out);
                                          });
}
