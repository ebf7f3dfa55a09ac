// The owner's record sent to the program's server after the owner dialog's OK: for an account,
// with the owner's fields and the account's name; for the login-free account, nothing. The upload
// runs on the window's worker: a server that keeps it waiting leaves the window running, and a
// window closed meanwhile still sends it.
#include <thread>

#include "AccountServers.h"
#include "CalendarWindowFixture.h"
#include "MessageLoopProbe.h"
#include "platform/base/CodePage.h"
#include "ui/UiMessages.h"

using namespace uitest;

namespace {

constexpr int kUid = AccountServers::kUid;
constexpr int kArrivalMs = 10000;  // deadline for a request to reach the server

class CalendarOwnerUploadTest : public CalendarWindowTest {
 protected:
  void SetUp() override {
    CalendarWindowTest::SetUp();
    accounts_ = std::make_unique<AccountServers>(temp_.Path() / "run", program_ / "config.ini");
    PeopleInfo owner;
    owner.sPersonName = platform::WideToGbk(L"张三");
    owner.sSex = platform::WideToGbk(L"男");
    owner.sBirthplace = platform::WideToGbk(L"北京");
    owner.iYear = 1980, owner.iMonth = 5, owner.iDay = 6, owner.iHour = 7;
    owner.sHeadImg = "003-1.png";
    context_->SetOptPerson(owner);
  }
  void TearDown() override {
    accounts_.reset();
    CalendarWindowTest::TearDown();
  }
  testsupport::FakeProgramServer& Server() { return accounts_->Server(); }
  // OK in the owner dialog; returns once the window has handled it, the upload maybe still on its way.
  void StartOwnerDialog() {
    wnd_->ownerAnswer = IDOK;
    wnd_->SendMessage(WM_COMMAND, MAKEWPARAM(ui::ID_OWNER, BN_CLICKED), 0);
  }
  void ConfirmOwnerDialog() {
    StartOwnerDialog();
    wnd_->WaitForExchanges();
  }
  void SignInAccount(int timeoutMs = 2000, int attempts = 2) {
    Server().WriteConfig((program_ / "config.ini").string(), timeoutMs, attempts);
    context_->SetLoginInfo(L"alice", L"", L"", L"", false);
    std::wstring error;
    ASSERT_EQ(context_->LoginUser(L"alice", L"secret", L"", 0, &error, nullptr, 0), 1) << platform::WideToUtf8(error);
  }

  std::unique_ptr<AccountServers> accounts_;
};

TEST_F(CalendarOwnerUploadTest, AnAccountSendsTheOwnersRecord) {
  SignInAccount();
  Open();
  ConfirmOwnerDialog();
  const Json::Value profile = Server().Profile(kUid);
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
  EXPECT_TRUE(Server().Profile(kUid).isNull());
  EXPECT_TRUE(Server().Requests("uploaddata").empty());
}

TEST_F(CalendarOwnerUploadTest, TheWindowRunsWhileTheServerKeepsTheUploadWaiting) {
  SignInAccount(kPatientTimeoutMs, 1);
  Open();
  Server().Hold("uploaddata");
  StartOwnerDialog();
  ASSERT_TRUE(Server().WaitHeld("uploaddata", 1, kArrivalMs));
  EXPECT_TRUE(WindowTimerFires(wnd_->m_hWnd));
  EXPECT_TRUE(Server().Profile(kUid).isNull());
  Server().Release("uploaddata");
  wnd_->WaitForExchanges();
  EXPECT_EQ(Server().Profile(kUid)["szLoginID"].asString(), "alice");
  // The people list was synchronised after the record, as one exchange after the other.
  EXPECT_FALSE(Server().Requests("downloaddata").empty());
}

TEST_F(CalendarOwnerUploadTest, AWindowClosedWhileTheUploadWaitsStillSendsIt) {
  SignInAccount(kPatientTimeoutMs, 1);
  Open();
  Server().Hold("uploaddata");
  StartOwnerDialog();
  ASSERT_TRUE(Server().WaitHeld("uploaddata", 1, kArrivalMs));
  // The server lets the upload go whenever it likes; the window's end waits for it either way.
  std::thread server([this] { Server().Release("uploaddata"); });
  wnd_->DestroyWindow();
  server.join();
  Pump();
  EXPECT_EQ(Server().Profile(kUid)["szLoginID"].asString(), "alice");
}

TEST_F(CalendarOwnerUploadTest, AtTheProgramsEndTheOwnerGoesOutAfterTheWindowIsGone) {
  SignInAccount();
  Open();
  wnd_->DestroyWindow();  // the host ends the program: the window first, then the owner's upload
  wnd_->UploadOwnerRecord();
  EXPECT_EQ(Server().Profile(kUid)["szLoginID"].asString(), "alice");
}

}  // namespace
