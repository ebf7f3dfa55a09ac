#pragma once
// The analogue clock on the virtual clock: a logging window stands for the time panel (parent and
// owner of the clock), another is registered as the calendar window and one is the context's main
// window; the local time starts where a test says.
#include <memory>

#include "UiFixture.h"
#include "platform/win/Clock.h"
#include "ui/CClockWnd.h"

namespace uitest {

SYSTEMTIME LocalAt(int year, int month, int day, int hour, int minute, int second = 0);

class ClockTest : public UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the local time, creates the clock in the panel and waits for its first hour data. The
  // clock copies its background from panelSurface when one is given.
  void Start(const SYSTEMTIME& at, bool visible = true, CDC* panelSurface = nullptr);
  // Serves the UI thread until the clock has drawn n answers of its workers in all.
  void WaitForData(std::size_t n);
  std::size_t DataRefreshes() const;
  // wParams of the UM_DATE_CHANGED that reached the calendar window, in order.
  std::vector<WPARAM> DateChanges() const;
  // The day-gods that CMD_GET_GOOD_TIMES answers for a day, straight from the context's facade.
  std::vector<std::string> DayGodsOf(const DateInfo& day);

  HWND panel_ = nullptr;
  HWND calendar_ = nullptr;
  HWND main_ = nullptr;
  std::unique_ptr<CClockWnd> clockWnd_;
};

}  // namespace uitest
