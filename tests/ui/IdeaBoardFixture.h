#pragma once
// The idea board's fixture: the dialogs' fixture with the fake account platform and program
// server, a fake web board named in config.ini, a client of the program server, and shell calls
// recorded instead of made.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AccountServers.h"
#include "DialogsFixture.h"
#include "online/SolClient.h"
#include "platform/base/CodePage.h"
#include "platform/base/ShellExecute.h"
#include "platform/html/HtmlDom.h"
#include "platform/html/HtmlView.h"
#include "support/FakeHttpServer.h"
#include "ui/CRewardDlg.h"
#include "ui/CRewardDlgTemplate.h"

namespace uitest {

class IdeaBoardTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    ui::RegisterRewardTemplates();
    accounts_ = std::make_unique<AccountServers>(root_ / "run", program_ / "config.ini");
    server_ = &accounts_->Server();
    std::ofstream(program_ / "config.ini", std::ios::app) << "IdeaBoard=" << board_.BaseUrl() << "/idea\n";
    client_ = std::make_unique<SolClient>(*dialogsContext_);
    platform::RecordShellCalls(true);
  }
  void TearDown() override {
    platform::RecordShellCalls(false);
    DialogsTest::TearDown();
    client_.reset();
    server_ = nullptr;
    accounts_.reset();
  }

  void SignIn() {
    std::wstring error;
    ASSERT_EQ(client_->Login(L"alice", L"secret", L"", 0, &error, nullptr, 0), 1) << platform::WideToUtf8(error);
    ASSERT_EQ(client_->GetLoginType(), 0);
  }
  // Signs in with a client that waits as long as a held request takes, in one attempt.
  void SignInPatiently() {
    server_->WriteConfig((program_ / "config.ini").string(), kPatientTimeoutMs, 1);
    SignIn();
  }
  void SetIdeas() {
    Json::Value reply;
    reply["code"] = 0;
    reply["msg"] = "ok";
    for (int i = 0; i < 2; ++i) {
      Json::Value& idea = reply["data"][i];
      idea["USER_NAME"] = i == 0 ? "<b>bold</b>" : "\xE6\x9D\x8E\xE5\x9B\x9B";  // 李四
      idea["CONTENT"] = "idea " + std::to_string(i);
      idea["SUBMIT_TIME"] = "2013-05-0" + std::to_string(i + 1) + "T08:00:00.5";
      for (int j = 0; j < 2; ++j) {
        idea["REPLY"][j]["CONTENT"] = "answer " + std::to_string(i) + "." + std::to_string(j);
        idea["REPLY"][j]["DATETIME"] = "2013-05-10T10:00:00";
      }
    }
    server_->SetSuggestAnswers(reply);
  }
  // Makes the dialog; the page's document-complete notice asks for the list, which may still be
  // on its way.
  void Start(CRewardDlg& dlg) {
    dlg.SetPlayer(client_.get());
    ASSERT_TRUE(dlg.Create(IDD_REWARD, nullptr));
    dlg.SetWindowPos(nullptr, 100, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    Pump();
  }
  void Open(CRewardDlg& dlg) {
    Start(dlg);
    Settle(dlg);
  }
  // Lets the post and the list requests end and shows what they brought.
  void Settle(CRewardDlg& dlg) {
    dlg.View().WaitForExchanges();
    Pump();
    dlg.WaitForExchanges();
    Pump();
  }
  static std::vector<std::string> Texts(CRewardDlg& dlg, const char* id) {
    std::vector<std::string> out;
    platform::html::HtmlDom& dom = dlg.View().View().Dom();
    for (auto* node : dom.FindByTag("div"))
      if (node->Attribute("id") == id) out.push_back(platform::html::HtmlDom::InnerText(*node));
    return out;
  }
  std::size_t ListRequests() const {
    std::size_t n = 0;
    for (const auto& body : server_->Bodies("suggestanswer")) n += body["opflag"] == "get" ? 1 : 0;
    return n;
  }
  HWND TextAreaEdit(CRewardDlg& dlg) { return ::GetWindow(dlg.View().View().m_hWnd, GW_CHILD); }
  std::wstring TextArea(CRewardDlg& dlg) {
    std::wstring text;
    dlg.View().View().GetFieldValue("RewardTxt", text);
    return text;
  }

  testsupport::FakeHttpServer board_;
  std::unique_ptr<AccountServers> accounts_;
  testsupport::FakeProgramServer* server_ = nullptr;
  std::unique_ptr<SolClient> client_;
};

}  // namespace uitest
