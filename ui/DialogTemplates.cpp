#include "ui/DialogTemplates.h"

#include "ui/AlmanacTemplates.h"
#include "ui/CAboutDlgTemplate.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/CClockWndTemplate.h"
#include "ui/CDateInfoWndTemplate.h"
#include "ui/CDayYunshiParticWndTemplate.h"
#include "ui/CJiXiongPopWndTemplate.h"
#include "ui/CParvelCalendarDlg.h"
#include "ui/CParvelCalendarWnd.h"
#include "ui/CRewardDlgTemplate.h"
#include "ui/CSetConfigDlgTemplate.h"
#include "ui/CSkinSetDlgTemplate.h"
#include "ui/CWeatherAndDayInfoWndTemplate.h"
#include "ui/CWeatherCitySetDlgTemplate.h"

namespace ui {

// One line per window family: its own Register...Templates() (declared beside its class).
void RegisterDialogTemplates() {
  RegisterHostDialogTemplates();
  RegisterClockWndTemplates();
  RegisterDateInfoWndTemplates();
  RegisterAlendarHelpPopViewTemplates();
  RegisterJiXiongPopWndTemplates();
  RegisterDayYunshiParticWndTemplates();
  RegisterSubTodayHlTemplates();
  RegisterHlComUseNameTemplates();
  RegisterHlResultTemplates();
  RegisterWeatherStripTemplates();
  RegisterWeatherCityTemplates();
  RegisterSetConfigTemplates();
  RegisterSkinSetTemplates();
  RegisterRewardTemplates();
  RegisterAboutTemplates();
  // Last: with the cover's templates, and placeholders only for the slots no window above fills.
  // A panel joins this list when its window takes its slot in the calendar window; until then its
  // template would show the placeholder's slot with the panel's bare controls: the almanac panel
  // (RegisterTodayHuaLiTemplates), the luck guide strip (RegisterDdvertisWndTemplates) and the
  // time panel (RegisterTimeWndTemplates).
  RegisterCalendarWindowTemplates();
}

}  // namespace ui
