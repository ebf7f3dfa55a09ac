#include "ui/DialogTemplates.h"

#include "ui/CAboutDlgTemplate.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/CClockWndTemplate.h"
#include "ui/CDayYunshiParticWnd.h"
#include "ui/CDateInfoWndTemplate.h"
#include "ui/CJiXiongPopWndTemplate.h"
#include "ui/CLoginDlgTemplate.h"
#include "ui/CParvelCalendarDlg.h"
#include "ui/CParvelCalendarWnd.h"
#include "ui/CRewardDlgTemplate.h"
#include "ui/CSetConfigDlgTemplate.h"
#include "ui/CSkinSetDlgTemplate.h"
#include "ui/CWeatherCitySetDlgTemplate.h"

namespace ui {

// One line per window family: its own Register...Templates() (declared beside its class).
void RegisterDialogTemplates() {
  RegisterHostDialogTemplates();
  RegisterClockWndTemplates();
  RegisterDateInfoWndTemplates();
  RegisterAlendarHelpPopViewTemplates();
  RegisterJiXiongPopWndTemplates();
  RegisterDayFortuneTemplates();
  RegisterWeatherCityTemplates();
  RegisterSetConfigTemplates();
  RegisterSkinSetTemplates();
  RegisterRewardTemplates();
  RegisterAboutTemplates();
  RegisterLoginTemplates();
  // Last: with the cover's templates, and placeholders only for the slots no window above fills.
  // A panel joins this list when its window takes its slot in the calendar window; until then its
  // template would show the placeholder's slot with the panel's bare controls (the luck guide
  // strip's RegisterLuckGuideTemplates, the weather strip's RegisterWeatherStripTemplates).
  RegisterCalendarWindowTemplates();
}

}  // namespace ui
