#include "ui/ReminderInput.h"

#include "core/StringHelpers.h"
#include "util/VqHelp.h"

namespace ui {

namespace {
constexpr std::size_t kMaxTitle = 20, kMaxDetail = 50;
constexpr int kMaxDayCount = 15;
constexpr int kFirstYear = 1859, kLastYear = 2199;

std::wstring Refuse(ReminderField field, ReminderField* bad, std::wstring message) {
  if (bad) *bad = field;
  return message;
}
}  // namespace

std::wstring BuildReminder(const ReminderInput& in, AtRdDateInfo& out, ReminderField* bad) {
  if (bad) *bad = ReminderField::kNone;
  out = AtRdDateInfo{};
  out.m_iAutoCode = in.code;
  switch (in.page) {
    case 0: {
      CStringW message;
      if (!VqHelp::IsFirstNameLegality(CStringW(in.text.c_str()), message, 1))
        return Refuse(ReminderField::kText, bad, message.GetString());
      out.m_iSubjectType = 6;
      out.m_sSex = WideToAnsiStr(in.sex);
      break;
    }
    case 1:
      if (in.text.empty()) return Refuse(ReminderField::kText, bad, L"标题不为空");
      if (in.text.size() > kMaxTitle) return Refuse(ReminderField::kText, bad, L"标题太长");
      out.m_iSubjectType = 7;
      break;
    default:
      if (in.text.empty()) return Refuse(ReminderField::kText, bad, L"详细不能为空");
      if (in.text.size() > kMaxDetail) return Refuse(ReminderField::kText, bad, L"内容太长");
      out.m_iSubjectType = 8;
      break;
  }
  out.m_sTitle = WideToAnsiStr(in.text);
  out.m_sRelation = WideToAnsiStr(in.relation);

  VqHelp::SetYearRang(kFirstYear, kLastYear);
  VqHelp::DATA_INFO date;
  date.year.Format(L"%d", in.date.year);
  date.month.Format(L"%d", in.date.month);
  date.day.Format(L"%d", in.date.day);
  date.hour = L"0";
  date.isSolar = true;
  int badField = 0;
  CStringW message;
  if (!VqHelp::IsYearMonDayLegality(badField, message, date, true))
    return Refuse(ReminderField::kDate, bad, message.GetString());
  out.m_dateRm[0] = in.date.year;
  out.m_dateRm[1] = in.date.month;
  out.m_dateRm[2] = in.date.day;
  out.m_iRemindType = in.timing;

  if (in.dayCountEnabled) {
    if (in.dayCount.empty()) return Refuse(ReminderField::kDayCount, bad, L"天数不可以为空");
    if (!VqHelp::IsMatchLegality(CStringW(in.dayCount.c_str()), L"^\\d{2}$|^\\d{1}$"))
      return Refuse(ReminderField::kDayCount, bad, L"天数不合法");
    const int days = std::stoi(in.dayCount);
    if (days == 0) return Refuse(ReminderField::kDayCount, bad, L"天数不可以为0");
    if (days > kMaxDayCount) return Refuse(ReminderField::kDayCount, bad, L"天数不合法");
    out.m_iEarlyDay = days;
  }
  return L"";
}

}  // namespace ui
