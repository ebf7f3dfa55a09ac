#pragma once
// The server client's requests for the user's data and a few readings. Each returns 1 on success
// and 0 on failure and hands no error text back. A download that fails leaves the caller's list or
// record as it was; a reply of the wrong shape (a list where an object is read, a number where a
// text is read) is a failure.
#include <array>
#include <string>
#include <vector>

#include "calendar/DateInfo.h"
#include "core/AtRdUserRecord.h"
#include "core/commands/PeopleInfoOpt.h"
#include "online/AtRdDateInfo.h"
#include "online/ServerQueries.h"

class IServer {
 public:
  // Destroys the whole server client.
  virtual ~IServer() = default;
  // The update information for the program's own version: update flag ("bUpdate", 2 when the own
  // version is below "lMinVer"), show flag, server version and information text.
  virtual int GetVerInfo(int ownVersion, int* updateFlag, int* showFlag, int* serverVersion, std::string* info) = 0;
  // Appends the server's persons of the user's list; raises the list version; picks the host.
  virtual int DownloadPeopleList(PeopleInfoList* list, int version) = 0;
  // Sends every record of the list; an empty list gives 1 without a request.
  virtual int UploadPeopleList(const PeopleInfoList& list) = 0;
  virtual int DownloadUserInfo(AtRdUserRecord* record) = 0;
  virtual int UploadUserInfo(const AtRdUserRecord& record) = 0;
  virtual int UploadUserInfoEx(const AtRdUserRecord& record) = 0;
  // The server has no request for reminder settings: both fail without a request (the upload of
  // an empty list gives 1).
  virtual int DownloadRemindSet(std::vector<RemindSetting>* settings) = 0;
  virtual int UploadRemindSet(const std::vector<RemindSetting>& settings) = 0;
  // Appends the reminders of a date (code 105 all, 106 coming, 107 past; any other fails).
  virtual int DownloadReminders(std::vector<AtRdDateInfo>* list, const DateInfo& date, int code) = 0;
  virtual int DownloadRemindersByOp(std::vector<AtRdDateInfo>* list, int code) = 0;
  // Sends the changes; an empty list gives 1 without a request.
  virtual int UploadReminders(const std::vector<ReminderChange>& changes) = 0;
  // The five readings of a name; resultCode becomes "0", or the server's error reply (then 0).
  virtual int NameTest(const NameTestQuery& query, std::wstring* resultCode, std::array<std::string, 5>* results) = 0;
  virtual int GetSuggestLink(const SuggestLinkQuery& query, std::string* title, std::string* url) = 0;
  // The session's date and time: the server's since a sign-in, else the local one at construction.
  virtual int GetServerDate(DateInfo* date) = 0;
  // The fortune page's address for the session; 0 without an account client.
  virtual int GetFortuneUrl(std::wstring* url) = 0;
  // The latest version number of the program, 0 on failure.
  virtual int GetVersionText() = 0;
};
