#include "MonthPopupFixture.h"

#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/UiMessages.h"

namespace uitest {

namespace pw = platform::win;

void MonthPopupTest::SetUp() {
  UiTest::SetUp();
  ui::RegisterAlendarHelpPopViewTemplates();
  panel_ = Make({50, 50, 350, 200});
  calendar_ = Make({0, 0, 10, 10}, nullptr, 0);
  context_->RegisterWnd(calendar_, L"CParvelCalendarWnd");
}

void MonthPopupTest::TearDown() {
  pop_.reset();
  pw::ClearLocalTimeOverride();
  UiTest::TearDown();
}

void MonthPopupTest::Open(int year, int month, int day, int hour, int minute) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year), t.wMonth = static_cast<WORD>(month), t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour), t.wMinute = static_cast<WORD>(minute);
  pw::SetLocalTimeOverride(t);
  pop_ = std::make_unique<CAlendarHelpPopView>(CWnd::FromHandle(panel_));
  ASSERT_TRUE(pop_->Create(ui::IDD_MONTH_POPUP, CWnd::FromHandle(panel_)));
  pop_->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  pop_->ShowWindow(SW_SHOW);
  pop_->SetActiveWindow();
  Pump();
  ClearLog();
}

POINT MonthPopupTest::CellCentre(int row, int column) {
  const RECT& r = Grid().Cells().cells[row * ui::kGridColumns + column].rect;
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  Grid().ClientToScreen(&p);
  return p;
}

POINT MonthPopupTest::ControlCentre(UINT id) {
  RECT r;
  pop_->GetDlgItem(static_cast<int>(id))->GetWindowRect(&r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void MonthPopupTest::Click(POINT p) {
  pw::InjectMouseMove(p);
  pw::InjectClick(p);
  Pump();
}

std::wstring MonthPopupTest::Label(UINT id) { return wintest::TextOfWindow(::GetDlgItem(pop_->m_hWnd, static_cast<int>(id))); }

std::vector<std::pair<WPARAM, LPARAM>> MonthPopupTest::DateChanges() const {
  std::vector<std::pair<WPARAM, LPARAM>> out;
  for (const auto& m : Messages(calendar_, {ui::UM_DATE_CHANGED})) out.emplace_back(m.wParam, m.lParam);
  return out;
}

}  // namespace uitest
