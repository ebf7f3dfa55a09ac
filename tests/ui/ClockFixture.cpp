#include "ClockFixture.h"

#include "core/commands/CommandCodes.h"
#include "core/commands/IAstroApiFacader.h"
#include "core/commands/ListTextRecords.h"
#include "ui/CClockWndTemplate.h"
#include "ui/UiMessages.h"

namespace uitest {

namespace pw = platform::win;

SYSTEMTIME LocalAt(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  return t;
}

void ClockTest::SetUp() {
  UiTest::SetUp();
  ui::RegisterClockWndTemplates();
  panel_ = Make({100, 100, 500, 400});
  calendar_ = Make({0, 0, 10, 10}, nullptr, 0);
  main_ = Make({0, 0, 10, 10}, nullptr, 0);
  context_->RegisterWnd(calendar_, L"CParvelCalendarWnd");
  context_->SetMainWnd(main_);
}

void ClockTest::TearDown() {
  clockWnd_.reset();
  pw::ClearLocalTimeOverride();
  UiTest::TearDown();
}

void ClockTest::Start(const SYSTEMTIME& at, bool visible, CDC* panelSurface) {
  pw::SetLocalTimeOverride(at);
  ClearLog();
  clockWnd_ = std::make_unique<CClockWnd>(CWnd::FromHandle(panel_));
  clockWnd_->SetParentMemoryDC(panelSurface);
  ASSERT_TRUE(clockWnd_->Create(ui::IDD_CLOCK, CWnd::FromHandle(panel_)));
  clockWnd_->SetOwner(CWnd::FromHandle(panel_));
  clockWnd_->SetWindowPos(nullptr, 116, 88, 168, 168, SWP_NOZORDER | (visible ? SWP_SHOWWINDOW : 0));
  WaitForData(1);
}

std::size_t ClockTest::DataRefreshes() const {
  std::size_t n = 0;
  for (const auto& m : Messages(panel_, {ui::UM_PANEL_REFRESH}))
    if (m.wParam == ui::kPanelRefreshFromClock) ++n;
  return n;
}

void ClockTest::WaitForData(std::size_t n) {
  PumpUntil([&] { return DataRefreshes() >= n; });
}

std::vector<WPARAM> ClockTest::DateChanges() const {
  std::vector<WPARAM> out;
  for (const auto& m : Messages(calendar_, {ui::UM_DATE_CHANGED})) out.push_back(m.wParam);
  return out;
}

std::vector<std::string> ClockTest::DayGodsOf(const DateInfo& day) {
  IAstroApiFacader* facade = nullptr;
  EXPECT_EQ(context_->GetAstroApiMgr(&facade), 1);
  DateInfo param = day;
  CTdyGoodTime answer;
  EXPECT_TRUE(facade && facade->Call(CMD_GET_GOOD_TIMES, &param, &answer));
  return answer.vec12JiXiong;
}

}  // namespace uitest
