// The owner's record sent to the program's server after the owner dialog's OK: for an account,
// with the owner's fields and the account's name; for the login-free account, nothing.
#include <sys/stat.h>

#include "CalendarWindowFixture.h"
#include "platform/base/CodePage.h"
#include "support/FakeAccountPlatform.h"
#include "support/FakeProgramServer.h"
#include "ui/UiMessages.h"

using namespace uitest;

namespace {

constexpr int kUid = 123456;

class CalendarOwnerUploadTest : public CalendarWindowTest {
 protected:
  void SetUp() override {
    CalendarWindowTest::SetUp();
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    savedRuntime_ = old ? old : "";
    const auto runtime = temp_.Path() / "run";
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    platform_ = std::make_unique<testsupport::FakeAccountPlatform>();
    platform_->AddAccount("alice", "secret", kUid);
    server_ = std::make_unique<testsupport::FakeProgramServer>(platform_.get());
    server_->WriteConfig((program_ / "config.ini").string());
    PeopleInfo owner;
    owner.sPersonName = platform::WideToGbk(L"张三");
    owner.sSex = platform::WideToGbk(L"男");
    owner.sBirthplace = platform::WideToGbk(L"北京");
    owner.iYear = 1980, owner.iMonth = 5, owner.iDay = 6, owner.iHour = 7;
    owner.sHeadImg = "003-1.png";
    context_->SetOptPerson(owner);
  }
  void TearDown() override {
    CalendarWindowTest::TearDown();
    server_.reset();
    platform_.reset();
    if (savedRuntime_.empty())
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
  }
  void ConfirmOwnerDialog() {
    wnd_->ownerAnswer = IDOK;
    wnd_->SendMessage(WM_COMMAND, MAKEWPARAM(ui::ID_OWNER, BN_CLICKED), 0);
  }

  std::unique_ptr<testsupport::FakeAccountPlatform> platform_;
  std::unique_ptr<testsupport::FakeProgramServer> server_;
  std::string savedRuntime_;
};

TEST_F(CalendarOwnerUploadTest, AnAccountSendsTheOwnersRecord) {
  context_->SetLoginInfo(L"alice", L"", L"", L"", false);
  std::wstring error;
  ASSERT_EQ(context_->LoginUser(L"alice", L"secret", L"", 0, &error, nullptr, 0), 1) << platform::WideToUtf8(error);
  Open();
  ConfirmOwnerDialog();
  const Json::Value profile = server_->Profile(kUid);
  ASSERT_TRUE(profile.isObject());
  EXPECT_EQ(profile["szUserName"].asString(), platform::WideToUtf8(L"张三"));
  EXPECT_EQ(profile["szLoginID"].asString(), "alice");
  EXPECT_EQ(profile["szSex"].asString(), platform::WideToUtf8(L"男"));
  EXPECT_EQ(profile["szCountry"].asString(), "");
  EXPECT_EQ(profile["szProvince"].asString(), "");
  EXPECT_EQ(profile["iGlYear"].asString(), "1980");
  EXPECT_EQ(profile["iGlMon"].asString(), "5");
  EXPECT_EQ(profile["iGlDay"].asString(), "6");
  EXPECT_EQ(profile["iGlHour"].asString(), "7");
  EXPECT_EQ(profile["sHeadPor"].asString(), "003-1.png");
}

TEST_F(CalendarOwnerUploadTest, TheLoginFreeAccountSendsNothing) {
  SignInLoginFree();
  Open();
  ConfirmOwnerDialog();
  EXPECT_TRUE(server_->Profile(kUid).isNull());
  EXPECT_TRUE(server_->Requests("uploaddata").empty());
}

}  // namespace
