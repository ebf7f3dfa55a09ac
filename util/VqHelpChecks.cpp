#include <cwctype>

#include "calendar/LunarCalendar.h"
#include "platform/base/Regex.h"
#include "platform/base/TextScan.h"
#include "util/VqHelp.h"

int VqHelp::m_YearBegin = 1859;
int VqHelp::m_YearEnd = 2199;

namespace {

bool IsDigitText(const CStringW& text) {
  for (wchar_t c : text.str())
    if (c < L'0' || c > L'9') return false;
  return true;
}

// The leading integer of a text, as _wtoi reads it (blanks, a sign, then digits).
int LeadingInt(const CStringW& text) { return platform::LeadingInt(std::wstring_view(text.GetString())); }

bool Fail(int& badField, CStringW& message, int field, const wchar_t* text) {
  badField = field;
  message = text;
  return false;
}

// The messages of a month, day or hour text of at most two digits.
struct FieldRule {
  int field;
  const wchar_t* empty;
  const wchar_t* zero;  // null: "0" is not refused
  const wchar_t* tooLong;
  const wchar_t* notDigit;
};

bool CheckDigits(const CStringW& text, const FieldRule& rule, int& badField, CStringW& message) {
  if (text.IsEmpty()) return Fail(badField, message, rule.field, rule.empty);
  if (rule.zero && text == L"0") return Fail(badField, message, rule.field, rule.zero);
  if (text.GetLength() > 2) return Fail(badField, message, rule.field, rule.tooLong);
  if (!IsDigitText(text)) return Fail(badField, message, rule.field, rule.notDigit);
  return true;
}

// Lead bytes (even positions) of the GBK form must be above 0x80 and outside the rows 0xA1..0xA9 of
// symbols and non-Chinese characters.
bool IsAllChinese(const std::string& gbk) {
  for (std::size_t i = 0; i < gbk.size(); i += 2) {
    const auto b = static_cast<unsigned char>(gbk[i]);
    if (b <= 0x80 || (b >= 0xA1 && b <= 0xA9)) return false;
  }
  return true;
}

struct NameRule {
  const wchar_t* empty;
  const wchar_t* tooLong;
  const wchar_t* notChinese;
  std::size_t maxBytes;  // 0: no limit
};

bool CheckName(CStringW name, CStringW& message, const NameRule& rule) {
  message.Empty();
  name.Trim();
  const std::string gbk = platform::WideToGbk(name.str());
  if (gbk.empty()) {
    message = rule.empty;
    return false;
  }
  if (rule.maxBytes && gbk.size() > rule.maxBytes) {
    message = rule.tooLong;
    return false;
  }
  if (!IsAllChinese(gbk)) {
    message = rule.notChinese;
    return false;
  }
  return true;
}

// An empty text passes; otherwise the text must match the pattern.
bool CheckPattern(const CStringW& text, const wchar_t* pattern, CStringW& message, const wchar_t* failure) {
  if (text.IsEmpty() || platform::RegexSearch(text.str(), pattern)) return true;
  message = failure;
  return false;
}

}  // namespace

void VqHelp::SetYearRang(int first, int last) {
  m_YearBegin = first;
  m_YearEnd = last;
}

bool VqHelp::IsYearMonDayLegality(int& badField, CStringW& message, const DATA_INFO& date, bool isLeapMonth) {
  message.Empty();
  const CStringW& y = date.year;
  if (y.IsEmpty()) return Fail(badField, message, 1, L"年份不为空");
  if (y == L"0") return Fail(badField, message, 1, L"年份不可以为0");
  if (y.GetLength() > 4) return Fail(badField, message, 1, L"输入年份数字长度太长");
  const int year = LeadingInt(y);
  CStringW printed;
  printed.Format(L"%d", year);
  if (year == 0 || printed.GetLength() != y.GetLength()) return Fail(badField, message, 1, L"年份包含非数字");
  if (year < m_YearBegin || year > m_YearEnd) {
    CStringW range;
    range.Format(L"目前支持的日期范围在%d年至%d年", m_YearBegin, m_YearEnd);
    return Fail(badField, message, 1, range);
  }

  static const FieldRule kMonth = {2, L"月份为空", L"月份不可以为0", L"月份输入数字太长",
                                   L"月份包含非数字,请输入小于3位数字月份"};
  if (!CheckDigits(date.month, kMonth, badField, message)) return false;
  const int month = LeadingInt(date.month);
  if (month < 1 || month > 12) return Fail(badField, message, 2, L"月份不符合实际");

  static const FieldRule kDay = {3, L"日期不为空", L"日期不可以为0", L"日期输入数字太长",
                                 L"日期包含非数字,请输入小于3位数字日期"};
  if (!CheckDigits(date.day, kDay, badField, message)) return false;
  const int day = LeadingInt(date.day);
  if (date.isSolar) {
    if (day < 1 || day > GetMonthDays(month - 1, year)) return Fail(badField, message, 3, L"日期不符合实际");
  } else {
    if (isLeapMonth && GetLunarMonthDays(year, month, true) < 0) return Fail(badField, message, 2, L"该月不是闰月");
    if (day > GetLunarMonthDays(year, month, isLeapMonth)) return Fail(badField, message, 3, L"该日不符合实际");
  }

  // Hour 0 is valid: the hour has no test against "0".
  static const FieldRule kHour = {4, L"时数不为空", nullptr, L"时数输入数字太长",
                                  L"时数含非数字,请输入小于3位数字时数"};
  if (!CheckDigits(date.hour, kHour, badField, message)) return false;
  if (LeadingInt(date.hour) > 23) return Fail(badField, message, 4, L"时数不符合实际");
  return true;
}

bool VqHelp::IsSurnameLegality(CStringW surname, CStringW& message) {
  return CheckName(surname, message, {L"姓为空", L"姓氏过长，不能超过2个汉字", L"姓氏包含非汉字", 4});
}

bool VqHelp::IsFirstNameLegality(CStringW name, CStringW& message, int mode) {
  const std::size_t limit = mode == 0 ? 6 : mode == 1 ? 10 : 0;
  const wchar_t* tooLong = mode == 0 ? L"名字过长，不能超过3个汉字" : L"名字过长，不能超过5个汉字";
  return CheckName(name, message, {L"名字为空", tooLong, L"名字包含非汉字", limit});
}

bool VqHelp::IsTelephoneNumberLegality(CStringW text, CStringW& message) {
  message.Empty();
  text.Trim();
  return CheckPattern(text, L"^1[1-9]\\d{9}$", message, L"请输入11位数字合法手机号码");
}

bool VqHelp::IsNumLegality(CStringW text, CStringW& message) {
  message.Empty();
  text.Trim();
  if (!CheckPattern(text, L"^[0-9]+(.[0-9]{1,2})?$", message, L"请输入两位小数的正实数")) return false;
  float value = 0;
  if (!text.IsEmpty() && std::swscanf(text.GetString(), L"%f", &value) == 1 && value > 1000000000.0f) {
    message = L"请输入小于999999999的数字";
    return false;
  }
  return true;
}

bool VqHelp::IsQQNumberLegality(CStringW text, CStringW& message) {
  message.Empty();
  CStringW trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) return true;
  // The pattern sees the text with its surrounding blanks, so they make it fail.
  return CheckPattern(text, L"^[1-9]\\d{3,9}$", message, L"请输入大于4位且小于11位QQ号码");
}

bool VqHelp::IsEmailLegality(CStringW text, CStringW& message) {
  message.Empty();
  text.Trim();
  return CheckPattern(text, L"^\\w+([-+.]\\w+)*@\\w+([-.]\\w+)*\\.\\w+([-.]\\w+)*$", message, L"email地址格式不对");
}

bool VqHelp::IsMatchLegality(CStringW text, std::wstring pattern) { return platform::RegexSearch(text.str(), pattern); }
