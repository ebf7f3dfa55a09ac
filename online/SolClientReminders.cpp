// The reminder requests: download by date or by list, upload of changes.
#include <iterator>
#include <new>

#include "core/commands/JsonFields.h"
#include "online/ServerWire.h"
#include "online/SolClient.h"
#include "platform/base/CodePage.h"

// Records gather in a local vector and reach the caller's list after the last element was read, so
// a reply that fails halfway adds nothing. An empty answer counts as success with nothing added.
int SolClient::DownloadRemindersWith(std::vector<AtRdDateInfo>* list, const Json::Value& param, int code) {
  try {
    std::vector<AtRdDateInfo> reminders;
    if (!DownloadList(code, param, [&reminders](const Json::Value& element, JsonReadError* shape) {
          reminders.push_back(ReminderFromWire(element, shape));
        })) {
      return 0;
    }
    if (list) list->insert(list->end(), std::make_move_iterator(reminders.begin()),
                           std::make_move_iterator(reminders.end()));
  } catch (const std::bad_alloc&) {
    return 0;  // a reply within its bound that still does not fit in memory
  }
  return 1;
}

// The code picks the row of the operation table, and a code without a download row gives 0. The
// date narrows the request through "dateInfo".
int SolClient::DownloadReminders(std::vector<AtRdDateInfo>* list, const DateInfo& date, int code) {
  Json::Value param;
  param["dateInfo"] = date.ToJson();
  param["szLoginID"] = platform::WideToGbk(GetUserName());
  return DownloadRemindersWith(list, param, code);
}

// Same request without a date, for operations whose code alone says which reminders are meant.
int SolClient::DownloadRemindersByOp(std::vector<AtRdDateInfo>* list, int code) {
  Json::Value param;
  param["szLoginID"] = platform::WideToGbk(GetUserName());
  return DownloadRemindersWith(list, param, code);
}

int SolClient::UploadReminders(const std::vector<ReminderChange>& changes) {
  // Without changes there is nothing to send, so this succeeds even when no client exists.
  if (changes.empty()) return 1;
  Json::Value data(Json::arrayValue);
  for (const ReminderChange& change : changes) data.append(ReminderChangeToWire(change));
  Json::Value param;
  param["szLoginID"] = platform::WideToGbk(GetUserName());
  return SyncUpload(kSyncUploadReminders, param, data);
}
