// The luck guide strip against the fake program server: the lucky number, colour and direction of
// 5025 and the suggested link for the owner's age and sex shown; which date changes start a worker;
// an empty colour; the offline case; overlapping workers; the link opened only as a web address.
#include <json/value.h>

#include "ServerPanelFixture.h"
#include "platform/base/CodePage.h"
#include "platform/base/ShellExecute.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "ui/CDdvertisWnd.h"
#include "ui/UiMessages.h"

using namespace uitest;
using namespace ui;
namespace pw = platform::win;

namespace {

class LuckGuideStripTest : public ServerPanelTest {
 protected:
  void SetUp() override {
    ServerPanelTest::SetUp();
    ui::RegisterDdvertisWndTemplates();
    ASSERT_TRUE(host_.Open(200, 100, 280, 120));
    strip_.SetParentMemoryDC(host_.GetMemoryDC());
    ASSERT_TRUE(strip_.Create(ui::IDD_LUCK_GUIDE, &host_));
    strip_.SetWindowPos(nullptr, 1, 20, 278, 56, SWP_NOZORDER | SWP_SHOWWINDOW);
    Pump();
    server_->SetSuggestLink(platform::WideToUtf8(L"周末踏青好去处"), "https://leisure.example.test/spring?id=7");
  }
  void TearDown() override {
    platform::RecordShellCalls(false);
    ServerPanelTest::TearDown();
  }
  void DateChanged(WPARAM flags) {
    strip_.SendMessage(ui::UM_DATE_CHANGED, flags, 0);
    WaitForWorkers();
  }
  std::wstring Text(int id) { return wintest::TextOfWindow(strip_.GetDlgItem(id)->m_hWnd); }
  bool Shown(int id) { return strip_.GetDlgItem(id)->IsWindowVisible() != FALSE; }

  CDdvertisWnd strip_;
};

TEST_F(LuckGuideStripTest, TheLuckAndTheSuggestedLinkAreShownWithoutBlanks) {
  AnswerCommands({{5025, Luck(L"3 8", L"橙色", L"东 南")}});
  DateChanged(ui::kDateChangedAll);
  EXPECT_EQ(Text(IDC_LUCK_NUMBER), L"幸运数字：38");
  EXPECT_EQ(Text(IDC_LUCK_COLOUR), L"幸运色：橙色");
  EXPECT_EQ(Text(IDC_LUCK_DIRECTION), L"幸运方位：东南");
  EXPECT_EQ(Text(IDC_LEISURE_LABEL), L"休闲：");
  EXPECT_EQ(Text(IDC_LEISURE_LINK), L"周末踏青好去处");
  for (int id : {IDC_LUCK_NUMBER, IDC_LUCK_COLOUR, IDC_LUCK_DIRECTION, IDC_LEISURE_LABEL, IDC_LEISURE_LINK})
    EXPECT_TRUE(Shown(id)) << id;
  EXPECT_FALSE(Shown(IDCANCEL));
  EXPECT_EQ(RequestedDates(5025), std::vector<std::string>{"2026-12-17"});
  // The owner, born 1990-5-17 (lunar year 1990), is 37 by the lunar year 2026.
  const auto asked = server_->Bodies("playsuggest");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["iSour"].asInt(), 301);
  EXPECT_EQ(asked[0]["iOld"].asInt(), 37);
  EXPECT_EQ(platform::Utf8ToWide(asked[0]["sSex"].asString()), L"女");
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("luck-guide.png")));
}

TEST_F(LuckGuideStripTest, OnlyADayChangeOrAFullRefreshStartsAWorker) {
  AnswerCommands({{5025, Luck(L"6", L"白色", L"西")}});
  for (WPARAM flags : {ui::kDateChangedMinute, ui::kDateChangedHour}) {
    EXPECT_EQ(strip_.SendMessage(ui::UM_DATE_CHANGED, flags, 0), 0);
    EXPECT_EQ(ui::RunningDataWorkers(), 0) << flags;
  }
  WaitForWorkers();
  EXPECT_EQ(server_->Requests("astrocommand").size(), 0u);
  DateChanged(ui::kDateChangedDay | ui::kDateChangedHour);
  EXPECT_EQ(server_->Requests("astrocommand").size(), 1u);
  EXPECT_EQ(Text(IDC_LUCK_COLOUR), L"幸运色：白色");
  // A report with another wParam changes nothing and answers that wParam.
  AnswerCommands({{5025, Luck(L"9", L"黑色", L"北")}});
  CDdvertisWnd::Answer late;
  late.luckOk = true;
  late.luck.sLuckyColor = "X";
  EXPECT_EQ(strip_.SendMessage(ui::UM_DATA_READY, 2, reinterpret_cast<LPARAM>(&late)), 2);
  EXPECT_EQ(Text(IDC_LUCK_COLOUR), L"幸运色：白色");
}

TEST_F(LuckGuideStripTest, AnEmptyColourHidesTheLuckTexts) {
  AnswerCommands({{5025, Luck(L"5", L"", L"北")}});
  DateChanged(ui::kDateChangedAll);
  for (int id : {IDC_LUCK_NUMBER, IDC_LUCK_COLOUR, IDC_LUCK_DIRECTION}) EXPECT_FALSE(Shown(id)) << id;
}

TEST_F(LuckGuideStripTest, WithoutATitleTheLeisureRowIsHidden) {
  server_->SetSuggestLink("", "https://leisure.example.test/");
  AnswerCommands({{5025, Luck(L"1", L"绿色", L"东")}});
  DateChanged(ui::kDateChangedAll);
  EXPECT_TRUE(Shown(IDC_LUCK_COLOUR));
  EXPECT_FALSE(Shown(IDC_LEISURE_LABEL));
  EXPECT_FALSE(Shown(IDC_LEISURE_LINK));
}

TEST_F(LuckGuideStripTest, OfflineTheLuckTextsAreHidden) {
  server_->Http().Stop();
  DateChanged(ui::kDateChangedAll);
  for (int id : {IDC_LUCK_NUMBER, IDC_LUCK_COLOUR, IDC_LUCK_DIRECTION}) EXPECT_FALSE(Shown(id)) << id;
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("luck-guide-offline.png")));
}

// A failed request keeps the last luck and link only for the day and owner they answered.
TEST_F(LuckGuideStripTest, AFailedAnswerKeepsTheLastOneOnlyForItsDayAndOwner) {
  AnswerCommands({{5025, Luck(L"2", L"红色", L"南")}});
  DateChanged(ui::kDateChangedAll);
  AnswerCommands({});
  // The same day asked again (a full refresh) and refused: its luck stays.
  context_->SetCurrentDate(DateInfo(2026, 12, 17, 18, 5));
  DateChanged(ui::kDateChangedAll);
  EXPECT_EQ(Text(IDC_LUCK_COLOUR), L"幸运色：红色");
  EXPECT_TRUE(Shown(IDC_LUCK_COLOUR));
  // Another day refused: none of the day before's luck; its link was answered for it.
  context_->SetCurrentDate(DateInfo(2026, 12, 18, 9, 0));
  DateChanged(ui::kDateChangedDay);
  for (int id : {IDC_LUCK_NUMBER, IDC_LUCK_COLOUR, IDC_LUCK_DIRECTION}) EXPECT_FALSE(Shown(id)) << id;
  EXPECT_TRUE(strip_.Luck().sLuckyColor.empty());
  EXPECT_TRUE(Shown(IDC_LEISURE_LINK));
  // Nobody answering for another owner: no link either.
  server_->Http().Stop();
  PeopleInfo other;
  context_->GetOptPerson(&other);
  other.iYear = 1985;
  context_->SetOptPerson(other);
  DateChanged(ui::kDateChangedAll);
  EXPECT_FALSE(Shown(IDC_LEISURE_LABEL));
  EXPECT_FALSE(Shown(IDC_LEISURE_LINK));
  EXPECT_TRUE(strip_.Link().stitle.empty());
}

TEST_F(LuckGuideStripTest, WithoutAServerClientNothingIsReported) {
  context_->ShutdownContext();
  DateChanged(ui::kDateChangedAll);
  EXPECT_EQ(server_->Requests("astrocommand").size(), 0u);
  EXPECT_EQ(server_->Requests("playsuggest").size(), 0u);
  EXPECT_EQ(Text(IDC_LUCK_COLOUR), L"");
}

TEST_F(LuckGuideStripTest, OnASlowServerOnlyTheNewestDatesLuckIsShown) {
  server_->SetAstroHandler([](std::uint32_t, const Json::Value& param) {
    const int day = param["dateInfo"]["day"].asInt();
    testsupport::FakeProgramServer::AstroAnswer answer;
    answer.delayMs = (19 - day) * 200;
    answer.result = Luck(std::to_wstring(day), L"色" + std::to_wstring(day), L"东");
    return answer;
  });
  for (int day : {17, 18, 19}) {
    context_->SetCurrentDate(DateInfo(2026, 12, day, 9, 0));
    strip_.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedDay, 0);
  }
  WaitForWorkers();
  EXPECT_EQ(server_->Requests("astrocommand").size(), 3u);
  EXPECT_EQ(Text(IDC_LUCK_NUMBER), L"幸运数字：19");
  EXPECT_EQ(Text(IDC_LUCK_COLOUR), L"幸运色：色19");
}

TEST_F(LuckGuideStripTest, TheLinkOpensOnlyAWebAddress) {
  platform::RecordShellCalls(true);
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://leisure.example.test/spring?id=7", true},
      {"HTTP://leisure.example.test", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"-e /bin/sh", false},
      {"smb://share/x", false},
      {"http:/leisure.example.test", false},
      {" http://leisure.example.test", false},
      {"https://leisure.example.test/a b", false},
      {"http://leisure.example.test/\n--help", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    server_->SetSuggestLink(platform::WideToUtf8(L"去看看"), c.url);
    AnswerCommands({{5025, Luck(L"7", L"紫色", L"西")}});
    DateChanged(ui::kDateChangedAll);
    ASSERT_TRUE(Shown(IDC_LEISURE_LINK));
    platform::RecordShellCalls(true);
    CRect link;
    strip_.GetDlgItem(IDC_LEISURE_LINK)->GetWindowRect(&link);
    pw::InjectClick(POINT{link.left + 8, link.top + 6});
    Pump();
    const auto calls = platform::RecordedShellCalls();
    ASSERT_EQ(calls.size(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(platform::WideToUtf8(calls[0].file), c.url);
    }
  }
}

}  // namespace
