#include "ServerPanelFixture.h"

#include <unistd.h>

#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "ui/DataWorker.h"

namespace uitest {

Json::Value Headline(const std::wstring& title, const std::wstring& explanation) {
  Json::Value v;
  v["sTitle"] = platform::WideToUtf8(title);
  v["sExplain"] = platform::WideToUtf8(explanation);
  return v;
}

Json::Value Palaces(int life) {
  Json::Value v;
  v["iFlowMingGValue"] = life;
  v["iFlowCaiBoGValue"] = 40;
  return v;
}

Json::Value Luck(const std::wstring& number, const std::wstring& colour, const std::wstring& direction) {
  Json::Value v;
  v["iKyType"] = 1;
  v["sLuckyNumber"] = platform::WideToUtf8(number);
  v["sLuckyColor"] = platform::WideToUtf8(colour);
  v["sLuckyPosition"] = platform::WideToUtf8(direction);
  return v;
}

bool PanelHost::Open(int x, int y, int cx, int cy) {
  if (!Create(kTestDialogId, nullptr)) return false;
  SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_SHOWWINDOW);
  return true;
}

void PanelHost::LoadSkin() { SetSkinBackground(CStringW(L"Image/Normal/Parvel/主窗口背景蒙版_2.png"), 3, 4, 138, 45); }

void ServerPanelTest::SetUp() {
  UiTest::SetUp();
  server_ = std::make_unique<testsupport::FakeProgramServer>(nullptr);
  const auto folder = Artifact("server-config");
  std::filesystem::create_directories(folder);
  server_->WriteConfig((folder / "config.ini").string(), 2000, 2);
  context_->configFolder = platform::PathToWide(folder);
  server_->AddSession("S1", kUid);
  ASSERT_EQ(context_->LoginByJson(R"({"UserTabName":"T123456","User":"alice","uid":123456,"sid":"S1"})"), 1);
  PeopleInfo owner;
  owner.sPersonName = "林";
  owner.sSex = std::string("女");  // moved in: g++ 12 warns falsely on assigning the literal
  owner.bIsHost = true;
  owner.iYear = 1990;
  owner.iMonth = 5;
  owner.iDay = 17;
  owner.iHour = 10;
  owner.iMinute = 0;
  context_->SetOptPerson(owner);
  context_->SetCurrentDate(DateInfo(2026, 12, 17, 9, 30));
}

void ServerPanelTest::TearDown() {
  WaitForWorkers();
  if (host_.GetSafeHwnd()) host_.DestroyWindow();
  context_->ShutdownContext();
  server_.reset();
  UiTest::TearDown();
}

void ServerPanelTest::WaitForWorkers() {
  // About 20 seconds in steps of 2 ms.
  for (int step = 0; step < 10000 && ui::RunningDataWorkers() > 0; ++step) {
    Pump();
    usleep(2000);
  }
  Pump();
  ASSERT_EQ(ui::RunningDataWorkers(), 0);
}

void ServerPanelTest::AnswerCommands(std::map<std::uint32_t, Json::Value> answers) {
  server_->SetAstroHandler([answers = std::move(answers)](std::uint32_t code, const Json::Value&) {
    testsupport::FakeProgramServer::AstroAnswer answer;
    if (auto it = answers.find(code); it != answers.end()) answer.result = it->second;
    return answer;
  });
}

std::vector<std::string> ServerPanelTest::RequestedDates(std::uint32_t code) const {
  return server_->AstroDates(code);
}

}  // namespace uitest
