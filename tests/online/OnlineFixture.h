#pragma once
// A test with the fake account platform (one account: "alice", password "secret", user id 123456)
// and the fake program server, a program folder whose config.ini names them with a lowered
// time-out, and a private runtime folder for the check-code picture.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/CAstroContext.h"
#include "core/ProgramFolderFixture.h"
#include "online/AccountSettings.h"
#include "online/KivClient.h"
#include "online/SolClient.h"
#include "support/FakeAccountPlatform.h"
#include "support/FakeProgramServer.h"

class OnlineTest : public ProgramFolderTest {
 protected:
  static constexpr int kUid = 123456;

  void SetUp() override {
    ProgramFolderTest::SetUp();
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    savedRuntime_ = old ? old : "";
    runtime_ = temp_.Path() / "run";
    mkdir(runtime_.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    platform_ = std::make_unique<testsupport::FakeAccountPlatform>();
    platform_->AddAccount("alice", "secret", kUid);
    server_ = std::make_unique<testsupport::FakeProgramServer>(platform_.get());
    server_->WriteConfig(ConfigPath());
  }
  void TearDown() override {
    server_.reset();
    platform_.reset();
    if (savedRuntime_.empty()) {
      unsetenv("XDG_RUNTIME_DIR");
    } else {
      setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
    }
    ProgramFolderTest::TearDown();
  }

  std::string ConfigPath() const { return (program_ / "config.ini").string(); }
  AccountSettings Settings() const { return ReadAccountSettings(platform::PathToWide(program_ / "config.ini")); }
  std::unique_ptr<CKivClient> NewClient() const { return std::make_unique<CKivClient>(server_->BaseUrl(), Settings()); }

  std::unique_ptr<testsupport::FakeAccountPlatform> platform_;
  std::unique_ptr<testsupport::FakeProgramServer> server_;
  std::filesystem::path runtime_;

 private:
  std::string savedRuntime_;
};

// A server client of a context, signed in to the fake program server by a JSON ticket (session
// "S1", user "alice", table "T123456") without any exchange.
class SignedInTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    context_ = std::make_unique<CAstroContext>();  // after the program folder is set
    client_ = std::make_unique<SolClient>(*context_);
    server_->AddSession("S1", kUid);
    ASSERT_EQ(client_->LoginByJson(L"{\"UserTabName\":\"T123456\",\"User\":\"alice\",\"uid\":123456,"
                                   L"\"sysDate\":\"2013-6-1 8:00:00\",\"sid\":\"S1\"}"),
              1);
  }
  void TearDown() override {
    client_.reset();
    context_.reset();
    OnlineTest::TearDown();
  }

  std::unique_ptr<CAstroContext> context_;
  std::unique_ptr<SolClient> client_;
};
