#include "ui/ProcessCommandFilter.h"

#include <string>

#include "core/CProcessSendMegMgr.h"
#include "core/commands/CommandCodes.h"
#include "ui/UiMessages.h"

namespace {

struct AcceptedCommand {
  const char* window;  // the registered window name (ASCII, so GBK and UTF-8 alike)
  LPARAM code;
};

constexpr AcceptedCommand kAccepted[] = {
    {"CParvelCalendarWnd", ui::kProcessCommandSessionId},
    {"CParvelCalendarWnd", ui::kProcessCommandQuit},
    {"CParvelCalendarWnd", ui::kProcessCommandShow},
    {"CTimeWnd", ui::kProcessCommandOwnerReload},
    // The reminder panel's refresh notice to the calendar view of the outside module.
    {"CAlmanaWndView", CMD_REFRESH_CALENDAR_VIEW},
};

}  // namespace

namespace ui {

bool IsAcceptedProcessCommand(const COPYDATASTRUCT* data) {
  std::string window;
  if (!ReadProcessMessage(data, &window, nullptr)) return false;
  const auto code = static_cast<LPARAM>(data->dwData);
  for (const AcceptedCommand& accepted : kAccepted) {
    if (window == accepted.window && code == accepted.code) return true;
  }
  return false;
}

}  // namespace ui
