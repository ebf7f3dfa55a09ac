#pragma once
// The user's reminders for tool modules and the reminder panel. Reminders live on the server: every
// operation is one call of the server client. Query codes: 105 all, 106 coming, 107 past.
#include <cstdint>
#include <vector>

#include "calendar/DateInfo.h"
#include "online/AtRdDateInfo.h"

class IAtRdTimeInfo {
 public:
  // The server call's result unchanged (non-zero for success); 0 without a server client.
  virtual std::int32_t AddReminder(const AtRdDateInfo& reminder) = 0;
  virtual bool DeleteReminder(std::int32_t reminderId) = 0;
  virtual bool UpdateReminder(const AtRdDateInfo& reminder) = 0;
  virtual bool GetRemindersOfDate(std::int32_t code, const DateInfo& date, std::vector<AtRdDateInfo>& out) = 0;
  virtual bool GetReminders(std::vector<AtRdDateInfo>& out, std::int32_t code) = 0;
  virtual ~IAtRdTimeInfo() = default;
};
