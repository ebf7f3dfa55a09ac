#pragma once
// The reminder record (birthdays, anniversaries, memos live on the program's server) and the
// change of one reminder that the upload sends. Every field starts defined: numbers 0, texts empty.
#include <cstdint>
#include <string>

struct AtRdDateInfo {
  std::int32_t m_iAutoCode = 0;     // the reminder's number on the server ("code")
  std::int32_t m_iSubjectType = 0;  // 6 birthday, 7 anniversary, 8 memo
  std::int32_t m_iRemindType = 0;   // 0 a week ahead, 2 m_iEarlyDay days ahead, else on the day
  std::int32_t m_iReserved1 = 0;    // not carried by any request
  std::int32_t m_iReserved2 = 0;    // not carried by any request
  std::string m_sTitle;     // GBK
  std::string m_sSex;       // the sex of the person concerned
  std::string m_sRelation;  // the relation of that person to the user
  std::int32_t m_dateRm[3] = {0, 0, 0};  // year, month, day of the event
  std::int32_t m_iEarlyDay = 0;          // lead days; 0 in every downloaded record
  std::int32_t m_iToToDay = 0;           // day count the server supplies ("toToDay")
};

// Kinds of a reminder change.
enum ReminderChangeKind : std::int32_t { kReminderAdd = 0, kReminderUpdate = 1, kReminderDelete = 2 };

struct ReminderChange {
  AtRdDateInfo info;
  std::int32_t iDataOpt = kReminderAdd;
};
