#pragma once
// The fake account platform with one account ("alice", password "secret", user id 123456) and
// the fake program server, named in a program folder's config.ini; the check-code picture's
// runtime folder is a private folder while they live.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/FakeAccountPlatform.h"
#include "support/FakeProgramServer.h"

namespace uitest {

// The client's time-out while the fake server holds a request back: it must not give up or send
// the request again however long a loaded machine makes the hold.
constexpr int kPatientTimeoutMs = 120000;

class AccountServers {
 public:
  static constexpr int kUid = 123456;

  AccountServers(const std::filesystem::path& runtimeFolder, const std::filesystem::path& configIni) {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    savedRuntime_ = old ? old : "";
    mkdir(runtimeFolder.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
    platform_.AddAccount("alice", "secret", kUid);
    server_.WriteConfig(configIni.string());
  }
  ~AccountServers() {
    if (savedRuntime_.empty())
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
  }
  AccountServers(const AccountServers&) = delete;
  AccountServers& operator=(const AccountServers&) = delete;

  testsupport::FakeAccountPlatform& Platform() { return platform_; }
  testsupport::FakeProgramServer& Server() { return server_; }

 private:
  std::string savedRuntime_;
  testsupport::FakeAccountPlatform platform_;
  testsupport::FakeProgramServer server_{&platform_};
};

}  // namespace uitest
