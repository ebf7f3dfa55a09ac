#include "ui/DialogTemplates.h"

#include "ui/AlmanacTemplates.h"
#include "ui/CAboutDlgTemplate.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/CAtRdDateInfoDlgTemplate.h"
#include "ui/CClockWndTemplate.h"
#include "ui/CDateInfoWndTemplate.h"
#include "ui/CDayYunshiParticWndTemplate.h"
#include "ui/CDdvertisWndTemplate.h"
#include "ui/CJiXiongPopWndTemplate.h"
#include "ui/CLoginDlgTemplate.h"
#include "ui/CMZChildInfoDlgTemplate.h"
#include "ui/CParvelCalendarDlg.h"
#include "ui/CParvelCalendarWnd.h"
#include "ui/CQuickReminWndTemplate.h"
#include "ui/CReminWndTemplate.h"
#include "ui/CRewardDlgTemplate.h"
#include "ui/CSetConfigDlgTemplate.h"
#include "ui/CSkinSetDlgTemplate.h"
#include "ui/CStenographyPopWndTemplate.h"
#include "ui/CTimeWndTemplate.h"
#include "ui/CWeatherAndDayInfoWndTemplate.h"
#include "ui/CWeatherCitySetDlgTemplate.h"

namespace ui {

// One line per window family: its own Register...Templates() (declared beside its class).
void RegisterDialogTemplates() {
  RegisterHostDialogTemplates();
  RegisterTimeWndTemplates();
  RegisterClockWndTemplates();
  RegisterDateInfoWndTemplates();
  RegisterAlendarHelpPopViewTemplates();
  RegisterJiXiongPopWndTemplates();
  RegisterDayYunshiParticWndTemplates();
  RegisterDdvertisWndTemplates();
  RegisterTodayHuaLiTemplates();
  RegisterSubTodayHlTemplates();
  RegisterHlComUseNameTemplates();
  RegisterHlResultTemplates();
  RegisterReminWndTemplates();
  RegisterAtRdDateInfoDlgTemplates();
  RegisterQuickReminWndTemplates();
  RegisterStenographyPopWndTemplates();
  RegisterWeatherStripTemplates();
  RegisterWeatherCityTemplates();
  RegisterSetConfigTemplates();
  RegisterSkinSetTemplates();
  RegisterRewardTemplates();
  RegisterAboutTemplates();
  RegisterLoginTemplates();
  RegisterPersonFormTemplates();
  RegisterCalendarWindowTemplates();
}

}  // namespace ui
