#pragma once
// The server client: the signed-in user's session with the program's own server (user name, user
// id, the user's server table name, the server's date) behind IPlayer, and the requests for the
// people list, the profile, reminders, links and readings behind IServer. Every request goes
// through the one account client, made from [KivClient] of config.ini at the first sign-in.
//
// The UI thread and workers call it at once. Its lock guards the session's members only and is
// never held across network input or output: a request copies what it needs of the session when
// it starts, a sign-in publishes the session it built when its exchanges have ended, so the
// window's getters never wait for the network and never read a session half-changed. (The
// account client's own lock may be taken under this one, never the other way round.)
#include <json/value.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "calendar/DateInfo.h"
#include "core/commands/JsonFields.h"
#include "online/Base64.h"
#include "online/IPlayer.h"
#include "online/IServer.h"
#include "online/KivClient.h"

class IAstroContext;

// Operation codes of the request dispatchers.
enum SolServerCommands : int {
  kSyncDownloadUserInfo = 100,
  kSyncDownloadRemindSet = 101,  // not served
  kSyncDownloadPeopleList = 103,
  kSyncDownloadAllReminders = 105,
  kSyncDownloadComingReminders = 106,
  kSyncDownloadPastReminders = 107,
  kSyncUploadUserInfoEx = 200,
  kSyncUploadRemindSet = 201,  // not served
  kSyncUploadReminders = 202,
  kSyncUploadPeopleList = 203,
  kSyncUploadUserInfo = 204,
};

class SolClient : public IPlayer, public IServer {
 public:
  // Contacts nothing and reads no file. context gives the program folder, the stored login and
  // takes new tickets; it outlives the client.
  explicit SolClient(IAstroContext& context);
  ~SolClient() override;
  SolClient(const SolClient&) = delete;
  SolClient& operator=(const SolClient&) = delete;

  // IPlayer
  int Login(const std::wstring& user, const std::wstring& password, const std::wstring& checkCode, int accountFlag,
            std::wstring* error, int* checkCodeFlag, int loginKind) override;
  int Logout() override;
  int GetLoginState() override;
  int GetLoginType() override;
  int GetUserFlag() override;
  bool IsGuest() override;
  std::wstring GetUserName() override;
  int GetUid() override;
  std::wstring GetUserTabName() override;
  int SetUserFlag(int flag) override;
  int GetUserValue() override;
  void SetUserValue(int value) override;
  bool GetSuggestAnswers(SuggestAnswers* answers) override;
  bool PostSuggest(const std::wstring& text) override;

  // IServer
  int GetVerInfo(int ownVersion, int* updateFlag, int* showFlag, int* serverVersion, std::string* info) override;
  int DownloadPeopleList(PeopleInfoList* list, int version) override;
  int UploadPeopleList(const PeopleInfoList& list) override;
  int DownloadUserInfo(AtRdUserRecord* record) override;
  int UploadUserInfo(const AtRdUserRecord& record) override;
  int UploadUserInfoEx(const AtRdUserRecord& record) override;
  int DownloadRemindSet(std::vector<RemindSetting>* settings) override;
  int UploadRemindSet(const std::vector<RemindSetting>& settings) override;
  int DownloadReminders(std::vector<AtRdDateInfo>* list, const DateInfo& date, int code) override;
  int DownloadRemindersByOp(std::vector<AtRdDateInfo>* list, int code) override;
  int UploadReminders(const std::vector<ReminderChange>& changes) override;
  int NameTest(const NameTestQuery& query, std::wstring* resultCode, std::array<std::string, 5>* results) override;
  int GetSuggestLink(const SuggestLinkQuery& query, std::string* title, std::string* url) override;
  int GetServerDate(DateInfo* date) override;
  int GetFortuneUrl(std::wstring* url) override;
  int GetVersionText() override;

  // Takes over a session from a JSON ticket ("UserTabName", "User", "uid", "sysDate", "sid") without
  // any exchange. 0, changing nothing, for a text that is not a JSON object of those members in
  // their types (texts, and "uid" a non-negative integer).
  int LoginByJson(const std::wstring& ticket);
  // "http://" server ":" port url of [KivClient]; false when a key is missing or empty.
  static bool ReadServerConfig(const std::wstring& configFile, std::wstring* baseUrl);

  // The dispatchers: the envelope of the code's option and version, posted under its request name.
  // A download's reply replaces reply only when the server sent one (status 204 or an empty body
  // leave it). 0 for a code of the other kind or not in the table, without an account client, or on
  // a failed request or a reply that is not JSON.
  int SyncDownload(int code, const Json::Value& param, Json::Value* reply);
  int SyncUpload(int code, const Json::Value& param, const Json::Value& data);

  // The account client, or null before the first sign-in.
  CKivClient* GetKivClient();

 private:
  // Makes the account client when there is none; false when config.ini cannot be read. The
  // caller holds the lock.
  bool MakeKivClient();
  // The account client made under the lock, or null when config.ini cannot be read.
  CKivClient* MadeKivClient();
  // The time-out of a request to the program's server.
  int TimeoutMs() const;
  // Posts body under name through the account client's narrow request, for a reply of at most
  // replyLimit bytes; the reply in GBK and the exchange's HTTP status (0 when none came).
  bool PostRequest(const std::string& name, const Json::Value& body, std::size_t replyLimit, std::string* reply,
                   int* status = nullptr);
  // SyncDownload with the reply's text in UTF-8, empty when none came (status 204, an empty body).
  int DownloadText(int code, const Json::Value& param, std::string* utf8);
  // SyncDownload with the reply's tree as parsed (UTF-8 texts, for the ServerWire readers) and
  // answered set when a reply came to replace it (not on status 204 or an empty body).
  int DownloadTree(int code, const Json::Value& param, Json::Value* tree, bool* answered);
  // SyncDownload of a list reply, read element by element (ForEachReplyElement) up to its first
  // null element: read makes each element's record, noting a wrong shape in its error. 0 for a
  // failed request, a reply that is no list, an element of the wrong shape, or more elements than
  // a list of the code's kind holds.
  int DownloadList(int code, const Json::Value& param,
                   const std::function<void(const Json::Value&, JsonReadError*)>& read);
  int DownloadRemindersWith(std::vector<AtRdDateInfo>* list, const Json::Value& param, int code);

  IAstroContext& m_context;
  std::unique_ptr<CKivClient> m_pKivClient;
  std::wstring m_strConfigFile;
  std::wstring m_strUserTabName;
  std::wstring m_strSysDate;
  DateInfo m_ServerDate;
  int m_nLoginState = 0;
  int m_nLoginType = 1;
  int m_nUserFlag = 0;
  int m_nUserValue = 0;
  int m_nUserId = 0;
  std::wstring m_strUserName;
  std::unique_ptr<Base64Alphabet> m_pBase64Table;
  mutable std::mutex m_lock;
};
