#pragma once
// The servers a run of the program talks to, as fakes on loopback that a child process reaches
// through its config.ini and its environment: the account platform with the login-free account
// and one account of a user, the program's server (sessions, the fortune commands answered per
// date, the suggested link, reminders) and the weather service. Or, down, addresses where nobody
// listens. The program speaks TLS on port 443 of the account hosts and of its server's host; the
// child reaches those through an HTTPS proxy (https_proxy) that tunnels each host's port 443 to its
// fake, and trusts the fakes' certificate through SSL_CERT_FILE naming the test authority: the
// TLS sessions are checked end to end as with real servers.
#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "support/FakeAccountPlatform.h"
#include "support/FakeHttpServer.h"
#include "support/FakeProgramServer.h"
#include "support/FakeTunnelProxy.h"

namespace apptest {

// The fortune commands' answers for a day: the headline (5022), the palace scores (5018), the
// luck (5025); they differ from day to day, so that a day pick shows in the panels. Null for
// other codes.
Json::Value FortuneAnswer(std::uint32_t code, int year, int month, int day);

class ProgramServers {
 public:
  // The login-free account as the program's config.ini names it, and a user's account.
  static constexpr int kLoginFreeUid = 700001, kUserUid = 123456;
  static constexpr const char* kUser = "alice";
  static constexpr const char* kPassword = "secret";

  // Fakes that answer; today is the date the weather's forecast starts on. With holdWeather the
  // weather service holds its answers back until ReleaseWeather.
  ProgramServers(const std::tm& today, bool holdWeather);
  ~ProgramServers();
  ProgramServers(const ProgramServers&) = delete;
  ProgramServers& operator=(const ProgramServers&) = delete;

  // Writes the fakes' addresses and the account keys into a program folder's config.ini.
  void WriteConfig(const std::filesystem::path& configIni) const;
  // Writes addresses where nobody listens.
  static void WriteDownConfig(const std::filesystem::path& configIni);
  // The environment entries a child needs to reach the fakes' TLS sides and trust them.
  std::vector<std::string> ChildEnvironment() const;

  void ReleaseWeather() { *weatherGate_ = true; }

  testsupport::FakeAccountPlatform& Platform() { return *platform_; }
  testsupport::FakeProgramServer& Server() { return *server_; }
  testsupport::FakeHttpServer& Weather() { return *weather_; }
  const testsupport::FakeTunnelProxy& Proxy() const { return *proxy_; }
  // What the fakes were asked, for failure messages: one line per request.
  std::string Log() const;
  // How many packets (init and login) the registration endpoint checked and found good.
  std::size_t GoodPackets() const;

 private:
  std::unique_ptr<testsupport::FakeAccountPlatform> platform_;
  std::unique_ptr<testsupport::FakeProgramServer> server_;
  std::unique_ptr<testsupport::FakeHttpServer> weather_;
  std::unique_ptr<testsupport::FakeTunnelProxy> proxy_;
  std::shared_ptr<std::atomic<bool>> weatherGate_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace apptest
