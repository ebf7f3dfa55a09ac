#pragma once
// The cover that the calendar window lays over itself while a modal step runs. The calendar window
// offers it through ICoverHost; panels reach it by the window's registered name.
#include "platform/base/WinTypes.h"

class ICoverHost {
 public:
  // uncover TRUE hides the cover, FALSE lays it over the window and shows it.
  virtual void ShowCover(BOOL uncover) = 0;

 protected:
  ~ICoverHost() = default;
};

namespace ui {
// ShowCover on the window registered as "CParvelCalendarWnd"; nothing when there is none or it
// offers no cover.
void ShowCalendarCover(BOOL uncover);
}  // namespace ui
