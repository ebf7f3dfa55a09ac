/*
 * Answers the program's POST requests below /svc/ over HTTP and HTTPS from state kept in memory,
 * which tests fill and read through the setters and getters. OnRequest finds the request name,
 * waits if that name is held, uses up a queued override, and otherwise parses the body, settles
 * the session and passes the user id to Answer, which picks the reply by name. Two locks are used:
 * holdLock_ for held requests and lock_ for the rest of the state. Answer and the functions below
 * it expect lock_ to be held already, while calls to the account platform are made with it
 * released.
 */
#include "support/FakeProgramServer.h"

#include <json/reader.h>
#include <json/writer.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "platform/base/CodePage.h"

namespace testsupport {

namespace {

constexpr char kPrefix[] = "/svc/";

// An empty body counts as valid and leaves out as it was, so a request without parameters reads as
// null and its members as empty text or 0.
bool ParseBody(const std::string& text, Json::Value& out) {
  if (text.empty()) return true;
  Json::CharReaderBuilder builder;
  std::istringstream in(text);
  std::string errors;
  return Json::parseFromStream(builder, in, &out, &errors);
}

FakeReply Json200(const Json::Value& value) {
  FakeReply reply = MakeReply(200, ServerJson(value));
  reply.contentType = "application/json";
  return reply;
}

FakeReply Refuse(int status, const std::wstring& message) {
  Json::Value body;
  body["msg"] = platform::WideToUtf8(message);
  FakeReply reply = MakeReply(status, ServerJson(body));
  reply.contentType = "application/json";
  return reply;
}

// The query value of name in target, or "".
std::string QueryValue(const std::string& target, const std::string& name) {
  // Returns the first match as it was sent, without percent-decoding. Matching name plus "=" at
  // the start of a pair keeps "sid" from matching "sidx=1": "/svc/userinit?a=1&sid=K9" gives "K9".
  const std::size_t q = target.find('?');
  if (q == std::string::npos) return "";
  std::istringstream pairs(target.substr(q + 1));
  std::string pair;
  while (std::getline(pairs, pair, '&')) {
    if (pair.rfind(name + "=", 0) == 0) return pair.substr(name.size() + 1);
  }
  return "";
}

// Dates become tuples so that they compare by number: "2024-3-9" gives (2024, 3, 9), which sorts
// before "2024-10-1", while the texts would sort the other way. Parts that cannot be read stay 0,
// so an unreadable date lies before any real one.
std::tuple<int, int, int> DateOf(const std::string& text) {
  int y = 0, m = 0, d = 0;
  std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d);
  return {y, m, d};
}

std::string Gbk(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }

// The request name of a target below the prefix: the paths that begin with "/" ("/login",
// "/logout", ...) follow the base URL's own "/", so their targets hold "//".
bool RequestName(const std::string& target, std::string& name) {
  const std::string path = target.substr(0, target.find('?'));
  if (path.rfind(kPrefix, 0) != 0) return false;
  // sizeof counts the closing zero of the array, hence the minus one: 5 characters are cut.
  // "/svc//login?sid=K9" and "/svc/login" both end up as "login".
  name = path.substr(sizeof kPrefix - 1);
  if (!name.empty() && name[0] == '/') name.erase(0, 1);
  return true;
}

}  // namespace

std::string ServerJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = false;
  return Json::writeString(builder, value);
}

// Both servers share one handler and one state, so a session made over HTTP also holds over HTTPS.
// connect_ needs the port of tls_, so tls_ must be constructed first. platform may be null: then
// only sessions added by AddSession are known, and both login requests are refused.
FakeProgramServer::FakeProgramServer(FakeAccountPlatform* platform)
    : platform_(platform),
      http_(std::make_unique<FakeHttpServer>()),
      tls_(std::make_unique<FakeHttpServer>(FakeHttpServer::Tls::On)),
      trust_(std::make_unique<TrustTestCa>()),
      connect_(std::make_unique<ConnectTo>("127.0.0.1", 443, tls_->Port())) {
  http_->SetHandler([this](const RecordedRequest& r) { return OnRequest(r); });
  tls_->SetHandler([this](const RecordedRequest& r) { return OnRequest(r); });
  verInfo_["bUpdate"] = 0;
  verInfo_["lMinVer"] = 10000;
  verInfo_["bShowInfo"] = 0;
  verInfo_["iServerVer"] = 10405;
  verInfo_["sInfo"] = "";
}

FakeProgramServer::~FakeProgramServer() {
  {
    // Held requests must be let go before the servers stop, because Stop joins the serving thread
    // and would wait for them for ever. Both servers are stopped here, while the members their
    // handlers use still exist.
    std::lock_guard guard(holdLock_);
    ending_ = true;
  }
  holdChanged_.notify_all();
  http_->Stop();
  tls_->Stop();
}

std::wstring FakeProgramServer::BaseUrl() const {
  return L"http://127.0.0.1:" + std::to_wstring(http_->Port()) + L"/svc/";
}

int FakeProgramServer::Port() const { return http_->Port(); }

// Writes settings that point the program at the HTTP server. The account keys and service
// addresses are added only when there is a platform. The salt is kept in GBK but goes into the
// file as UTF-8.
void FakeProgramServer::WriteConfig(const std::string& path, int timeoutMs, int attempts) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "[KivClient]\nserver=127.0.0.1\nport=" << http_->Port() << "\nurl=/svc/\n";
  out << "[Account]\nTimeoutMs=" << timeoutMs << "\nAttempts=" << attempts << "\n";
  if (platform_) {
    const FakeAccountKeys& k = platform_->Keys();
    out << "InitKey=" << k.initKey << "\nPasswordSalt=" << platform::GbkToUtf8(k.passwordSalt)
        << "\nProductId=" << k.productId << "\nAppId=" << k.appId << "\n";
  }
  out << "[Services]\nFortuneHost=fortune.fake.test\n";
  if (platform_) {
    out << "AccountRegistration=" << platform::WideToUtf8(platform_->RegistrationUrl())
        << "\nAccountService=" << platform::WideToUtf8(platform_->AccountUrl()) << "\n";
  }
}

// Replies queue up per request name, and each serves one request. They are used before the body
// and session are checked, so they also answer a request that would have been refused.
void FakeProgramServer::Override(const std::string& name, FakeReply reply) {
  std::lock_guard guard(lock_);
  overrides_[name].push_back(std::move(reply));
}

void FakeProgramServer::Hold(const std::string& name) {
  std::lock_guard guard(holdLock_);
  // Holding a name that is already held changes nothing and keeps its count of arrivals.
  held_.emplace(name, 0);
}

void FakeProgramServer::Release(const std::string& name) {
  {
    std::lock_guard guard(holdLock_);
    held_.erase(name);
  }
  holdChanged_.notify_all();
}

// Waits until count requests of that name have arrived since Hold. The result is false on timeout,
// and also when the name is not held, since Release discards the count.
bool FakeProgramServer::WaitHeld(const std::string& name, std::size_t count, int timeoutMs) const {
  std::unique_lock guard(holdLock_);
  return holdChanged_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] {
    const auto held = held_.find(name);
    return held != held_.end() && held->second >= count;
  });
}

void FakeProgramServer::AddSession(const std::string& sid, int uid) {
  std::lock_guard guard(lock_);
  sessions_[sid] = uid;
}

bool FakeProgramServer::HasSession(const std::string& sid) const {
  {
    // The block gives lock_ back before the platform, which has a mutex of its own, is asked.
    std::lock_guard guard(lock_);
    if (sessions_.count(sid) != 0) return true;
  }
  return platform_ && platform_->SessionUser(sid).has_value();
}

void FakeProgramServer::SetSysDate(std::string text) {
  std::lock_guard guard(lock_);
  sysDate_ = std::move(text);
}

void FakeProgramServer::SetVerInfo(Json::Value answer) {
  std::lock_guard guard(lock_);
  verInfo_ = std::move(answer);
}

void FakeProgramServer::SetNameTestReply(std::string body) {
  std::lock_guard guard(lock_);
  nameTestReply_ = std::move(body);
}

void FakeProgramServer::SetSuggestLink(std::string title, std::string url) {
  std::lock_guard guard(lock_);
  suggestLink_ = Json::Value(Json::objectValue);
  suggestLink_["stitle"] = std::move(title);
  suggestLink_["surl"] = std::move(url);
}

void FakeProgramServer::SetSuggestAnswers(Json::Value reply) {
  std::lock_guard guard(lock_);
  suggestAnswers_ = std::move(reply);
}

void FakeProgramServer::SetAstroHandler(AstroHandler handler) {
  std::lock_guard guard(lock_);
  astroHandler_ = std::move(handler);
}

void FakeProgramServer::SetToday(int year, int month, int day) {
  std::lock_guard guard(lock_);
  today_[0] = year;
  today_[1] = month;
  today_[2] = day;
}

std::vector<Json::Value> FakeProgramServer::People(const std::string& table) const {
  std::lock_guard guard(lock_);
  const auto it = people_.find(table);
  return it == people_.end() ? std::vector<Json::Value>{} : it->second;
}

void FakeProgramServer::SetPeople(const std::string& table, std::vector<Json::Value> people) {
  std::lock_guard guard(lock_);
  int version = 0;
  // The table's version starts at the highest one given, so later uploads are numbered above it:
  // people with versions 3 and 7 make the next upload 8. Without this, a client that has already
  // seen 7 would not be sent the change.
  for (const Json::Value& p : people) version = std::max(version, p["iVersion"].asInt());
  peopleVersion_[table] = version;
  people_[table] = std::move(people);
}

Json::Value FakeProgramServer::Profile(int uid) const {
  std::lock_guard guard(lock_);
  const auto it = profiles_.find(uid);
  return it == profiles_.end() ? Json::Value() : it->second;
}

void FakeProgramServer::SetProfile(int uid, Json::Value profile) {
  std::lock_guard guard(lock_);
  profiles_[uid] = std::move(profile);
}

std::vector<Json::Value> FakeProgramServer::Reminders(int uid) const {
  std::lock_guard guard(lock_);
  const auto it = reminders_.find(uid);
  return it == reminders_.end() ? std::vector<Json::Value>{} : it->second;
}

void FakeProgramServer::SetReminders(int uid, std::vector<Json::Value> reminders) {
  std::lock_guard guard(lock_);
  reminders_[uid] = std::move(reminders);
}

std::vector<std::string> FakeProgramServer::Suggestions() const {
  std::lock_guard guard(lock_);
  return suggestions_;
}

// Requests of the HTTP server come first, then those of the HTTPS server, each in order of
// arrival; the order between the two is not kept.
std::vector<RecordedRequest> FakeProgramServer::Requests(const std::string& name) const {
  std::vector<RecordedRequest> out;
  for (FakeHttpServer* server : {http_.get(), tls_.get()}) {
    for (const RecordedRequest& r : server->Requests()) {
      std::string seen;
      if (RequestName(r.target, seen) && seen == name) out.push_back(r);
    }
  }
  return out;
}

// Each request gives one entry, so the indexes match those of Requests(name); an empty body
// appears as null.
std::vector<Json::Value> FakeProgramServer::Bodies(const std::string& name) const {
  std::vector<Json::Value> out;
  for (const RecordedRequest& r : Requests(name)) {
    Json::Value body;
    ParseBody(r.body, body);
    out.push_back(body);
  }
  return out;
}

// The parameters are JSON text inside the JSON body, so they are parsed a second time. Bodies with
// another code or unreadable parameters are passed over. Months and days are not padded, as in
// "2024-3-9".
std::vector<std::string> FakeProgramServer::AstroDates(std::uint32_t code) const {
  std::vector<std::string> out;
  for (const Json::Value& body : Bodies("astrocommand")) {
    Json::Value param;
    if (body["comdcode"].asUInt() != code || !ParseBody(body["paramcontent"].asString(), param)) continue;
    const Json::Value& d = param["dateInfo"];
    out.push_back(std::to_string(d["year"].asInt()) + "-" + std::to_string(d["month"].asInt()) + "-" +
                  std::to_string(d["day"].asInt()));
  }
  return out;
}

std::size_t FakeProgramServer::RequestCount() const { return http_->RequestCount() + tls_->RequestCount(); }

FakeReply FakeProgramServer::OnRequest(const RecordedRequest& request) {
  std::string name;
  if (!RequestName(request.target, name) || request.method != "POST") return MakeReply(404);
  {
    // The request is counted and WaitHeld is woken before it blocks. The wait comes ahead of
    // lock_, so a test can still change the state, and the request is answered from what it finds
    // after Release.
    std::unique_lock hold(holdLock_);
    if (const auto held = held_.find(name); held != held_.end()) {
      ++held->second;
      holdChanged_.notify_all();
      holdChanged_.wait(hold, [&] { return ending_ || !held_.contains(name); });
    }
  }
  std::unique_lock guard(lock_);
  auto queued = overrides_.find(name);
  if (queued != overrides_.end() && !queued->second.empty()) {
    FakeReply reply = std::move(queued->second.front());
    queued->second.pop_front();
    return reply;
  }
  Json::Value body;
  if (!ParseBody(request.body, body)) return Refuse(400, L"请求格式错误");

  // Both login requests are settled ahead of the session check, as they are what creates a
  // session. Here the uid is read from text, and one that is no number becomes 0. A session the
  // platform confirms is also noted in sessions_.
  if (name == "loginByKivSid") {
    const std::string sid = body["kivsid"].asString();
    const int uid = std::atoi(body["uid"].asString().c_str());
    guard.unlock();
    const bool known = platform_ && platform_->IsSession(sid, uid);
    guard.lock();
    if (!known) return Refuse(403, L"验证失败");
    sessions_[sid] = uid;
    return Json200(Json::Value(Json::objectValue));
  }
  if (name == "login") {
    // Reached only with a session query (the client must be logged in); the account decides.
    guard.unlock();
    const auto uid = platform_ ? platform_->FindAccount(Gbk(body["username"].asString()),
                                                        Gbk(body["password"].asString()))
                               : std::nullopt;
    // The new session is registered with the platform and not in sessions_; later requests find it
    // through SessionUser below.
    if (uid) platform_->AddSession(FakeAccountPlatform::SessionIdFor(*uid), *uid);
    guard.lock();
    if (!uid) return Refuse(403, L"用户名或密码错误");
    Json::Value reply;
    reply["sid"] = FakeAccountPlatform::SessionIdFor(*uid);
    reply["uid"] = std::to_string(*uid);
    return Json200(reply);
  }
  // A session of the account service is good here too: a ticket login verifies nothing here.
  const std::string sid = QueryValue(request.target, "sid");
  const auto session = sessions_.find(sid);
  std::optional<int> uid;
  if (session != sessions_.end()) {
    uid = session->second;
  } else if (platform_) {
    guard.unlock();
    uid = platform_->SessionUser(sid);
    guard.lock();
  }
  if (!uid) return Refuse(401, L"会话无效");
  if (name == "logout" && platform_) {
    // The session must end at the platform too, or the SessionUser fallback above would go on
    // accepting it after sessions_ has been cleared.
    guard.unlock();
    platform_->EndSession(sid);
    guard.lock();
  }
  return Answer(name, *uid, body);
}

// Runs with lock_ held. The mutex is not recursive, so neither this function nor those it calls
// may use a public method that takes lock_.
FakeReply FakeProgramServer::Answer(const std::string& name, int uid, const Json::Value& body) {
  if (name == "userinit") {
    Json::Value reply;
    // The table name is "T" and the user id, so user 7 gets "T7". List downloads and uploads must
    // send this name back or are refused with 403.
    reply["stbname"] = "T" + std::to_string(uid);
    reply["sysdate"] = sysDate_;
    return Json200(reply);
  }
  if (name == "logout") {
    // Logging out removes all sessions of the user from sessions_, not just the one in the query.
    for (auto it = sessions_.begin(); it != sessions_.end();) {
      it = it->second == uid ? sessions_.erase(it) : std::next(it);
    }
    return Json200(Json::Value(Json::objectValue));
  }
  if (name == "downloaddata") return Download(uid, body);
  if (name == "uploaddata") return Upload(uid, body);
  if (name == "downatrdrcddata") return DownloadReminders(uid, body);
  if (name == "upatrdrcddata") return UploadReminders(uid, body);
  if (name == "getverinfo") {
    Json::Value list(Json::arrayValue);
    list.append(verInfo_);
    return Json200(list);
  }
  if (name == "nametestds") return MakeReply(200, nameTestReply_);
  if (name == "playsuggest") {
    Json::Value list(Json::arrayValue);
    // Until SetSuggestLink is called the link is null and the list goes out empty.
    if (!suggestLink_.isNull()) list.append(suggestLink_);
    return Json200(list);
  }
  if (name == "astrocommand") return AstroCommand(body);
  if (name == "suggestanswer") {
    // Only "post" stores a suggestion; any other flag, or none, asks for the prepared answers.
    if (body["opflag"] == "post") {
      suggestions_.push_back(body["param"]["suggest"].asString());
      return Json200(Json::Value(Json::objectValue));
    }
    return Json200(suggestAnswers_);
  }
  return Refuse(404, L"未知请求");
}

FakeReply FakeProgramServer::Download(int uid, const Json::Value& body) {
  const std::string option = body["option"].asString();
  if (option == "KivDl_PepList") {
    const std::string table = body["param"]["szTabname"].asString();
    if (table != "T" + std::to_string(uid)) return Refuse(403, L"表名不符");
    // The client sends the highest version it has and gets only newer people: with 5, an entry of
    // version 6 is sent and one of version 5 is not. A missing version counts as 0. When nothing
    // is newer the answer is 204 without a body.
    const int since = body["param"]["iVersion"].asInt();
    Json::Value list(Json::arrayValue);
    for (const Json::Value& person : people_[table]) {
      if (person["iVersion"].asInt() > since) list.append(person);
    }
    return list.empty() ? MakeReply(204) : Json200(list);
  }
  if (option == "KivDl_AtRdUserInfo") {
    const auto it = profiles_.find(uid);
    if (it == profiles_.end()) return MakeReply(204);
    Json::Value list(Json::arrayValue);
    list.append(it->second);
    return Json200(list);
  }
  return Refuse(400, L"未知选项");
}

FakeReply FakeProgramServer::Upload(int uid, const Json::Value& body) {
  const std::string option = body["option"].asString();
  const Json::Value& data = body["data"];
  if (option == "KivUl_PepList") {
    const std::string table = body["param"]["szTabname"].asString();
    if (table != "T" + std::to_string(uid) || !data.isArray()) return Refuse(403, L"表名不符");
    std::vector<Json::Value>& stored = people_[table];
    int& version = peopleVersion_[table];
    // Each person is copied because version and flag are rewritten before storing. Every upload
    // takes the next version, even for an unchanged person, so the next download includes it. A
    // delete flag of 2 is kept and the entry stays in the list, which lets other clients learn of
    // it; any other flag becomes 0.
    for (Json::Value person : data) {
      person["iVersion"] = ++version;
      if (person["iDelFlag"].asInt() != 2) person["iDelFlag"] = 0;
      bool replaced = false;
      for (Json::Value& old : stored) {
        // dGuid identifies a person: a match is overwritten in place, and one not found is
        // appended.
        if (old["dGuid"] == person["dGuid"]) {
          old = person;
          replaced = true;
        }
      }
      if (!replaced) stored.push_back(person);
    }
    return Json200(Json::Value(Json::objectValue));
  }
  if (option == "KivUl_AtRdUserInfo") {
    // Stored under the download members, as the next download gives them back.
    const bool extended = body["vercode"] == "3001";
    Json::Value profile(Json::objectValue);
    const char* pairs[][2] = {{"szUserName", "m_sUserName"}, {"szLoginID", "m_sLoginID"},
                              {"szSex", "m_sSex"},           {"szCountry", "m_sCountry"},
                              {"szProvince", "m_sProvince"}, {"szProvince1", "m_sProvince1"},
                              {"szPlusCity1", "m_sPlusCity1"}, {"szProvince2", "m_sProvince2"},
                              {"szPlusCity2", "m_sPlusCity2"}, {"szTelephone", "m_sTelephone"},
                              {"szEmail", "m_sEmail"},       {"sHeadPor", "sHeadPor"}};
    for (const auto& pair : pairs) profile[pair[0]] = data[pair[1]];
    profile["sTqCity"] = extended ? data["m_sTqCity"] : data["m_sCity"];
    profile["sArea"] = extended ? data["sArea"] : Json::Value("");
    const char* numbers[][2] = {{"iGlYear", "m_iGlYear"}, {"iGlMon", "m_iGlMon"}, {"iGlDay", "m_iGlDay"},
                                {"iGlHour", "m_iGlHour"}};
    // Numbers are stored as text, 1990 as "1990"; a missing one becomes "0".
    for (const auto& pair : numbers) profile[pair[0]] = std::to_string(data[pair[1]].asInt());
    profiles_[uid] = profile;
    return Json200(Json::Value(Json::objectValue));
  }
  return Refuse(400, L"未知选项");
}

FakeReply FakeProgramServer::DownloadReminders(int uid, const Json::Value& body) {
  const std::string option = body["option"].asString();
  const auto today = std::make_tuple(today_[0], today_[1], today_[2]);
  Json::Value list(Json::arrayValue);
  for (const Json::Value& r : reminders_[uid]) {
    const auto date = DateOf(r["dateRm"].asString());
    // A reminder dated today counts as late, not over, so the two options split the list without
    // overlap. An unknown option matches nothing and ends in 204, just like an empty list.
    if (option == "Kiv_Rm_GetAllRm" || (option == "Kiv_Rm_GetLateRm" && date >= today) ||
        (option == "Kiv_Rm_GetOverRm" && date < today)) {
      list.append(r);
    }
  }
  return list.empty() ? MakeReply(204) : Json200(list);
}

FakeReply FakeProgramServer::UploadReminders(int uid, const Json::Value& body) {
  if (body["option"] != "KivUl_AtRdDtRcdDataList" || !body["data"].isArray()) return Refuse(400, L"未知选项");
  std::vector<Json::Value>& stored = reminders_[uid];
  for (const Json::Value& change : body["data"]) {
    Json::Value r;
    r["code"] = change["m_iAutoCode"];
    r["iSubjectType"] = change["m_iSubjectType"];
    r["szTitle"] = change["m_sTitle"];
    r["szSex"] = change["m_sSex"];
    r["szRelation"] = change["m_sRelation"];
    r["dateRm"] = change["m_dateRm"];
    r["toToDay"] = 0;
    // 0 adds a reminder, 2 deletes one, and any other value replaces the one with the same code. A
    // new reminder gets the next code from the counter in place of the one sent.
    const int kind = change["iDataOpt"].asInt();
    if (kind == 0) {
      r["code"] = ++nextReminderCode_;
      stored.push_back(r);
      continue;
    }
    for (auto it = stored.begin(); it != stored.end(); ++it) {
      // A change whose code is not stored is passed over without an error. The break below is
      // needed because erase invalidates the iterator.
      if ((*it)["code"] != change["m_iAutoCode"]) continue;
      if (kind == 2) {
        stored.erase(it);
      } else {
        *it = r;
      }
      break;
    }
  }
  return Json200(Json::Value(Json::objectValue));
}

FakeReply FakeProgramServer::AstroCommand(const Json::Value& body) {
  Json::Value param;
  if (!body["comdcode"].isIntegral() || !body["paramcontent"].isString() ||
      !ParseBody(body["paramcontent"].asString(), param)) {
    return Refuse(400, L"命令格式错误");
  }
  if (!astroHandler_) return Refuse(404, L"未知命令");
  // The handler runs while lock_ is held, so it must not call methods of this server that take
  // that lock, such as SetToday or People.
  const AstroAnswer answer = astroHandler_(body["comdcode"].asUInt(), param);
  // A null result means there is no answer. Status 200 then turns into 404, while another status
  // such as 500 is sent as given, with an empty body and the same delay.
  if (answer.result.isNull()) return MakeReply(answer.status == 200 ? 404 : answer.status, "", answer.delayMs);
  // The inner text carries its characters as they are; the outer reply escapes them once.
  Json::StreamWriterBuilder inner;
  inner["indentation"] = "";
  inner["emitUTF8"] = true;
  Json::Value reply;
  // The result is sent as JSON text inside a string member, so the client parses twice, as it does
  // with paramcontent on the way in.
  reply["sresponbuf"] = Json::writeString(inner, answer.result);
  FakeReply out = Json200(reply);
  out.status = answer.status;
  out.delayMs = answer.delayMs;
  return out;
}

}  // namespace testsupport
