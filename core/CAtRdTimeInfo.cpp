#include "core/CAtRdTimeInfo.h"

#include <algorithm>

std::int32_t CAtRdTimeInfo::Upload(const AtRdDateInfo& reminder, ReminderChangeKind kind) {
  IServer* server = server_ ? server_() : nullptr;
  if (server == nullptr) return 0;
  // The entry carries what the upload sends; every other number stays 0.
  ReminderChange change;
  change.iDataOpt = kind;
  change.info.m_iAutoCode = reminder.m_iAutoCode;
  if (kind != kReminderDelete) {
    change.info.m_iSubjectType = reminder.m_iSubjectType;
    change.info.m_sTitle = reminder.m_sTitle;
    change.info.m_sSex = reminder.m_sSex;
    change.info.m_sRelation = reminder.m_sRelation;
    std::copy(std::begin(reminder.m_dateRm), std::end(reminder.m_dateRm), change.info.m_dateRm);
  }
  return server->UploadReminders({change});
}

std::int32_t CAtRdTimeInfo::AddReminder(const AtRdDateInfo& reminder) { return Upload(reminder, kReminderAdd); }

bool CAtRdTimeInfo::DeleteReminder(std::int32_t reminderId) {
  AtRdDateInfo reminder;
  reminder.m_iAutoCode = reminderId;
  return Upload(reminder, kReminderDelete) != 0;
}

bool CAtRdTimeInfo::UpdateReminder(const AtRdDateInfo& reminder) { return Upload(reminder, kReminderUpdate) != 0; }

bool CAtRdTimeInfo::GetRemindersOfDate(std::int32_t code, const DateInfo& date, std::vector<AtRdDateInfo>& out) {
  IServer* server = server_ ? server_() : nullptr;
  return server != nullptr && server->DownloadReminders(&out, date, code) != 0;
}

bool CAtRdTimeInfo::GetReminders(std::vector<AtRdDateInfo>& out, std::int32_t code) {
  IServer* server = server_ ? server_() : nullptr;
  return server != nullptr && server->DownloadRemindersByOp(&out, code) != 0;
}
