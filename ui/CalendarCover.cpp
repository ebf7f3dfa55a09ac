#include "ui/CalendarCover.h"

#include "core/AstroContextHelpers.h"
#include "core/WindowRegistry.h"
#include "platform/win/CWnd.h"

namespace ui {

void ShowCalendarCover(BOOL uncover) {
  if (auto* host = dynamic_cast<ICoverHost*>(CWnd::FromHandlePermanent(FindWndHelper(kCalendarWndName))))
    host->ShowCover(uncover);
}

}  // namespace ui
