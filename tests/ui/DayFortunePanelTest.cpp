// The day fortune panel against the fake program server: the day's explanation and star score
// shown, the loading and failure texts, a long text scrolled in its viewport, overlapping workers of
// quick date changes (only the newest date's answer is shown), and the offline case.
#include <json/value.h>

#include <algorithm>
#include <functional>

#include "ServerPanelFixture.h"
#include "controls/CVectWnd.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Screen.h"
#include "ui/CDayYunshiParticWnd.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

constexpr int kViewportHeight = 46;

class DayFortunePanelTest : public ServerPanelTest {
 protected:
  void SetUp() override {
    ServerPanelTest::SetUp();
    ui::RegisterDayYunshiParticWndTemplates();
    ASSERT_TRUE(host_.Open(200, 100, 269, 140));
    panel_.SetParentMemoryDC(host_.GetMemoryDC());
    panel_.SetBackgroundWindow(&host_);
    ASSERT_TRUE(panel_.Create(ui::IDD_DAY_FORTUNE, &host_));
    viewport_ = AddVectWnd(&panel_);
    viewport_->SetParentDc(host_.GetMemoryDC());
    viewport_->m_pParentWnd = &host_;
    viewport_->m_bTransparent = true;
    CRect content;
    panel_.GetClientRect(&content);
    viewport_->SaveShowRect(content);
    viewport_->MoveWindow(4, 60, 262, kViewportHeight);
    viewport_->ShowWindow(SW_SHOW);
    Pump();
  }
  void TearDown() override {
    WaitForWorkers();
    ReleaseVectWnd(viewport_);
    ServerPanelTest::TearDown();
  }
  void Fetch() {
    panel_.RefreshAndFetch();
    WaitForWorkers();
  }
  // The host's pixels once every pending paint is done.
  std::vector<std::uint32_t> Shown() {
    pw::PaintPending();
    const auto surface = pw::ComposeWindow(host_.m_hWnd);
    std::vector<std::uint32_t> pixels;
    if (!surface) return pixels;
    for (int y = 0; y < surface->Height(); ++y)
      pixels.insert(pixels.end(), surface->Row(y), surface->Row(y) + surface->Width());
    return pixels;
  }
  // What shows is what a whole new drawing of the panel at its place shows.
  void ExpectTheShownPanelIsCurrent(const char* step) {
    const std::vector<std::uint32_t> shown = Shown();
    panel_.RedrawSkin();
    panel_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(Shown() == shown) << step;
  }

  CDayYunshiParticWnd panel_;
  CVectWnd* viewport_ = nullptr;
};

TEST_F(DayFortunePanelTest, TheDaysExplanationAndScoreAreShownAndALongTextScrolls) {
  const std::wstring explanation =
      L"今日运势平稳，上午宜处理积压的事务，午后适合与朋友相聚。财运方面小有收获，不宜冒进投资；"
      L"感情方面多些耐心，家人的意见值得一听。出行宜向东南，注意饮食清淡，早些休息。";
  AnswerCommands({{5022, Headline(L"小吉", explanation)}, {5018, Palaces(85)}});
  EXPECT_EQ(panel_.StarScore(), -1);
  EXPECT_EQ(panel_.Text(), CDayYunshiParticWnd::kFailedText);  // before any request
  panel_.RefreshAndFetch();
  EXPECT_FALSE(panel_.IsLoaded());
  EXPECT_EQ(panel_.Text(), CDayYunshiParticWnd::kLoadingText);
  WaitForWorkers();
  EXPECT_TRUE(panel_.IsLoaded());
  EXPECT_EQ(panel_.Text(), explanation);
  EXPECT_EQ(panel_.StarScore(), 85);
  EXPECT_EQ(RequestedDates(5022), std::vector<std::string>{"2026-12-17"});
  EXPECT_EQ(RequestedDates(5018), std::vector<std::string>{"2026-12-17"});
  // The panel grew to its text; the viewport scrolls it.
  Pump();
  CRect panelRect;
  panel_.GetClientRect(&panelRect);
  EXPECT_GT(panelRect.Height(), kViewportHeight);
  EXPECT_TRUE(viewport_->IsBarShown());
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("day-fortune.png")));

  // Scrolled down, a new date brings the viewport back to the top.
  viewport_->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 2), 0);
  Pump();
  EXPECT_GT(viewport_->ScrollPos(), 0);
  Fetch();
  Pump();
  EXPECT_EQ(viewport_->ScrollPos(), 0);
}

// The panel draws its surface when what it shows has changed, not on every repaint: what shows
// after each change is still the whole drawing.
TEST_F(DayFortunePanelTest, WhatShowsFollowsEachChangeOfTextSizeAndPlace) {
  const std::vector<std::uint32_t> before = Shown();
  ExpectTheShownPanelIsCurrent("at the start");
  // A short answer: one line, the panel keeps its size and only its text changes.
  AnswerCommands({{5022, Headline(L"小吉", L"宜出行")}, {5018, Palaces(60)}});
  Fetch();
  Pump();
  ExpectTheShownPanelIsCurrent("one line");
  EXPECT_FALSE(Shown() == before);
  // Repaints that change nothing show the same.
  const std::vector<std::uint32_t> oneLine = Shown();
  for (int i = 0; i < 3; ++i) panel_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_TRUE(Shown() == oneLine);
  // A long answer: the panel grows and the viewport scrolls it.
  AnswerCommands({{5022, Headline(L"中吉", std::wstring(120, L'吉'))}, {5018, Palaces(70)}});
  context_->SetCurrentDate(DateInfo(2026, 12, 18, 9, 30));
  Fetch();
  Pump();
  ASSERT_TRUE(viewport_->IsBarShown());
  ExpectTheShownPanelIsCurrent("grown");
  viewport_->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 2), 0);
  Pump();
  ASSERT_GT(viewport_->ScrollPos(), 0);
  ExpectTheShownPanelIsCurrent("scrolled");
  // The viewport moved over the host: the panel shows the host's surface at its new place.
  viewport_->MoveWindow(4, 70, 262, kViewportHeight);
  Pump();
  ExpectTheShownPanelIsCurrent("moved");
}

TEST_F(DayFortunePanelTest, AnEmptyExplanationShowsTheFailureTextWithTheStarsOfItsScores) {
  AnswerCommands({{5022, Headline(L"平", L"")}, {5018, Palaces(0)}});
  Fetch();
  EXPECT_EQ(panel_.Text(), CDayYunshiParticWnd::kFailedText);
  EXPECT_EQ(panel_.StarScore(), 0);
}

// A failed request keeps the last answer only for the day and owner it answered: the fortune of
// another day, or of another owner, is not shown for this one.
TEST_F(DayFortunePanelTest, AFailedAnswerKeepsTheLastOneOnlyForItsDayAndOwner) {
  AnswerCommands({{5022, Headline(L"大吉", L"宜出行")}, {5018, Palaces(90)}});
  Fetch();
  ASSERT_EQ(panel_.Text(), L"宜出行");
  // 5022 answers, 5018 is refused: the new title is dropped with it. The same day later in the day.
  AnswerCommands({{5022, Headline(L"凶", L"诸事不宜")}});
  context_->SetCurrentDate(DateInfo(2026, 12, 17, 18, 5));
  Fetch();
  EXPECT_TRUE(panel_.IsLoaded());
  EXPECT_EQ(panel_.Text(), L"宜出行");
  EXPECT_EQ(panel_.StarScore(), 90);
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"another day", [&] { context_->SetCurrentDate(DateInfo(2026, 12, 18, 9, 30)); }},
      {"another owner",
       [&] {
         PeopleInfo other;
         context_->GetOptPerson(&other);
         other.iYear = 1985;
         context_->SetOptPerson(other);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnswerCommands({{5022, Headline(L"大吉", L"宜出行")}, {5018, Palaces(90)}});
    context_->SetCurrentDate(DateInfo(2026, 12, 17, 9, 30));
    Fetch();
    ASSERT_EQ(panel_.Text(), L"宜出行");
    AnswerCommands({});
    c.change();
    Fetch();
    EXPECT_EQ(panel_.Text(), CDayYunshiParticWnd::kFailedText);
    EXPECT_EQ(panel_.StarScore(), -1);
  }
}

TEST_F(DayFortunePanelTest, OfflineThePanelSaysTheFetchFailedAndHasNoScore) {
  server_->Http().Stop();
  Fetch();
  EXPECT_TRUE(panel_.IsLoaded());
  EXPECT_EQ(panel_.Text(), CDayYunshiParticWnd::kFailedText);
  EXPECT_EQ(panel_.StarScore(), -1);
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("day-fortune-offline.png")));
}

TEST_F(DayFortunePanelTest, WithoutAServerClientThePanelSaysTheFetchFailed) {
  context_->ShutdownContext();
  Fetch();
  EXPECT_EQ(panel_.Text(), CDayYunshiParticWnd::kFailedText);
  EXPECT_EQ(server_->Requests("astrocommand").size(), 0u);
}

TEST_F(DayFortunePanelTest, OnASlowServerOnlyTheNewestDatesAnswerIsShown) {
  // The earlier a date is asked, the later its answer comes: the answers arrive newest first.
  server_->SetAstroHandler([](std::uint32_t code, const Json::Value& param) {
    const int day = param["dateInfo"]["day"].asInt();
    testsupport::FakeProgramServer::AstroAnswer answer;
    if (code == 5022) answer.delayMs = (19 - day) * 200;  // 17: 400 ms, 18: 200 ms, 19: at once
    answer.result = code == 5022 ? Headline(L"日", std::to_wstring(day) + L"日的运势") : Palaces(day);
    return answer;
  });
  std::vector<std::pair<int, std::wstring>> reports;  // (score, text) at each report to the owner
  HWND owner = Make({0, 0, 10, 10});
  On(owner, [&](HWND, UINT msg, WPARAM wParam, LPARAM, bool* handled) -> LRESULT {
    if (msg != ui::UM_PANEL_REFRESH || wParam != ui::kPanelRefreshDayFortune) return 0;
    reports.emplace_back(panel_.StarScore(), panel_.Text());
    *handled = true;
    return 1;
  });
  panel_.SetOwner(CWnd::FromHandle(owner));
  for (int day : {17, 18, 19}) {
    context_->SetCurrentDate(DateInfo(2026, 12, day, 9, 30));
    panel_.RefreshAndFetch();
  }
  EXPECT_EQ(ui::RunningDataWorkers(), 3);
  WaitForWorkers();
  auto asked = RequestedDates(5022);  // in the order the workers got there
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"2026-12-17", "2026-12-18", "2026-12-19"}));
  // One report, for the newest date; the two late answers changed nothing.
  EXPECT_EQ(reports, (std::vector<std::pair<int, std::wstring>>{{19, L"19日的运势"}}));
  EXPECT_EQ(panel_.Text(), L"19日的运势");
  EXPECT_EQ(panel_.StarScore(), 19);
}

}  // namespace
