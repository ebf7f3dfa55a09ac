#pragma once
// A fake of the program's own server on loopback, with its operations: session verification,
// the "/login" fallback, "userinit", logout (over TLS on port 443 of its host, as the client asks),
// the people list and profile downloads and uploads, reminders, the version information, the name
// test, the suggested link, the feedback answers and the astro command service. It keeps per-user data between requests, so
// an upload is seen by the next download. Replies are JSON written with \uXXXX escapes for every
// character beyond ASCII, as the real server writes them; a queued override replaces the next
// answer to one request name.
#include <json/value.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/FakeAccountPlatform.h"
#include "support/FakeHttpServer.h"
#include "support/TestCertificates.h"

namespace testsupport {

class FakeProgramServer {
 public:
  // Session ids are checked with platform (which may be null: then only AddSession makes them).
  explicit FakeProgramServer(FakeAccountPlatform* platform);
  ~FakeProgramServer();

  // "http://127.0.0.1:<port>/svc/"; the config.ini values are server 127.0.0.1, Port(), url "/svc/".
  std::wstring BaseUrl() const;
  int Port() const;
  // Writes [KivClient], [Account] and [Services] into a config.ini at path, with the settings
  // the fakes need and the given time-out and attempts.
  void WriteConfig(const std::string& path, int timeoutMs = 2000, int attempts = 2) const;

  // The next answer to name (as "userinit" or "downloaddata") is reply.
  void Override(const std::string& name, FakeReply reply);
  // Requests of name wait for their answer, past their arrival, until Release(name) or the
  // server's end: a server that keeps a client waiting as long as the test needs.
  void Hold(const std::string& name);
  void Release(const std::string& name);
  // Waits up to timeoutMs until count requests of name have arrived while it was held.
  bool WaitHeld(const std::string& name, std::size_t count, int timeoutMs) const;
  void AddSession(const std::string& sid, int uid);
  bool HasSession(const std::string& sid) const;
  void SetSysDate(std::string text);
  void SetVerInfo(Json::Value answer);  // element 0 of the reply list
  void SetNameTestReply(std::string body);
  void SetSuggestLink(std::string title, std::string url);  // UTF-8
  void SetSuggestAnswers(Json::Value reply);
  // The astro command service: a command's answer is the JSON the handler gives for the command's
  // code and parameter record (held as text in "sresponbuf"), or the status it refuses with; the
  // reply waits delayMs. Without a handler, or when it gives a null value, the answer is 404. The
  // handler runs under the server's lock: it must not call the server.
  struct AstroAnswer {
    Json::Value result;  // null: refused
    int status = 200;
    int delayMs = 0;
  };
  using AstroHandler = std::function<AstroAnswer(std::uint32_t code, const Json::Value& param)>;
  void SetAstroHandler(AstroHandler handler);
  // Reminders at or after this date are "coming", before it "past" ("2013-6-1" by default).
  void SetToday(int year, int month, int day);

  // The persons stored for a table (as the server stores them: UTF-8 strings, "iDelFlag",
  // "iVersion"), and the profile and reminders of a user.
  std::vector<Json::Value> People(const std::string& table) const;
  void SetPeople(const std::string& table, std::vector<Json::Value> people);
  Json::Value Profile(int uid) const;
  void SetProfile(int uid, Json::Value profile);
  std::vector<Json::Value> Reminders(int uid) const;
  void SetReminders(int uid, std::vector<Json::Value> reminders);
  std::vector<std::string> Suggestions() const;

  // The requests received under a request name, and their bodies parsed.
  std::vector<RecordedRequest> Requests(const std::string& name) const;
  std::vector<Json::Value> Bodies(const std::string& name) const;
  // The dates ("y-m-d") of the parameters of the astro commands received for a code, in order.
  std::vector<std::string> AstroDates(std::uint32_t code) const;
  std::size_t RequestCount() const;
  FakeHttpServer& Http() { return *http_; }
  // The TLS side that a client reaches as port 443 of the server's host.
  FakeHttpServer& Tls() { return *tls_; }

 private:
  FakeReply OnRequest(const RecordedRequest& request);
  FakeReply Answer(const std::string& name, int uid, const Json::Value& body);
  FakeReply Download(int uid, const Json::Value& body);
  FakeReply Upload(int uid, const Json::Value& body);
  FakeReply DownloadReminders(int uid, const Json::Value& body);
  FakeReply UploadReminders(int uid, const Json::Value& body);
  FakeReply AstroCommand(const Json::Value& body);

  FakeAccountPlatform* platform_;
  std::unique_ptr<FakeHttpServer> http_;
  std::unique_ptr<FakeHttpServer> tls_;
  std::unique_ptr<TrustTestCa> trust_;
  std::unique_ptr<ConnectTo> connect_;

  mutable std::mutex holdLock_;
  mutable std::condition_variable holdChanged_;
  std::map<std::string, std::size_t> held_;  // held names and the requests that arrived held
  bool ending_ = false;

  mutable std::mutex lock_;
  std::map<std::string, std::deque<FakeReply>> overrides_;
  std::map<std::string, int> sessions_;
  std::string sysDate_ = "2012-3-5 14:20:33";
  Json::Value verInfo_;
  std::string nameTestReply_;
  Json::Value suggestLink_;
  Json::Value suggestAnswers_;
  int today_[3] = {2013, 6, 1};
  std::map<std::string, std::vector<Json::Value>> people_;
  std::map<std::string, int> peopleVersion_;
  std::map<int, Json::Value> profiles_;
  std::map<int, std::vector<Json::Value>> reminders_;
  int nextReminderCode_ = 1000;
  std::vector<std::string> suggestions_;
  AstroHandler astroHandler_;
};

// A JSON reply as the program's server writes it: compact, \uXXXX for every non-ASCII character.
std::string ServerJson(const Json::Value& value);

}  // namespace testsupport
