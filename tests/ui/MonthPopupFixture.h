#pragma once
// The pop-up month calendar with its grid in the offscreen desktop: a logging window stands for the
// time panel (the pop-up's owner), another is registered as the calendar window; the local time
// starts where a test says.
#include <memory>

#include "UiFixture.h"
#include "ui/CAlendarHelpPopView.h"

namespace uitest {

class MonthPopupTest : public UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the local time and opens the pop-up at (300, 200), shown and active.
  void Open(int year, int month, int day, int hour = 10, int minute = 20);
  CDateInfoWnd& Grid() { return *pop_->GetGrid(); }
  // The screen point in the middle of grid cell (row, column).
  POINT CellCentre(int row, int column);
  // The screen point in the middle of a control of the pop-up.
  POINT ControlCentre(UINT id);
  void Click(POINT p);
  std::wstring Label(UINT id);
  // The UM_DATE_CHANGED posted to the calendar window, as (wParam, lParam) pairs.
  std::vector<std::pair<WPARAM, LPARAM>> DateChanges() const;

  HWND panel_ = nullptr;
  HWND calendar_ = nullptr;
  std::unique_ptr<CAlendarHelpPopView> pop_;
};

}  // namespace uitest
