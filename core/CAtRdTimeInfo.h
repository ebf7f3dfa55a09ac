#pragma once
// Reminders through the context's server client, fetched anew for each call.
#include <functional>

#include "core/IAtRdTimeInfo.h"
#include "online/IServer.h"

class CAtRdTimeInfo : public IAtRdTimeInfo {
 public:
  // server gives the server client, or null when there is none.
  explicit CAtRdTimeInfo(std::function<IServer*()> server) : server_(std::move(server)) {}

  std::int32_t AddReminder(const AtRdDateInfo& reminder) override;
  bool DeleteReminder(std::int32_t reminderId) override;
  bool UpdateReminder(const AtRdDateInfo& reminder) override;
  bool GetRemindersOfDate(std::int32_t code, const DateInfo& date, std::vector<AtRdDateInfo>& out) override;
  bool GetReminders(std::vector<AtRdDateInfo>& out, std::int32_t code) override;

 private:
  std::int32_t Upload(const AtRdDateInfo& reminder, ReminderChangeKind kind);
  std::function<IServer*()> server_;
};
