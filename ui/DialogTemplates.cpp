#include "ui/DialogTemplates.h"

#include "ui/CAboutDlgTemplate.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/CClockWndTemplate.h"
#include "ui/CDateInfoWndTemplate.h"
#include "ui/CJiXiongPopWndTemplate.h"
#include "ui/CParvelCalendarDlg.h"
#include "ui/CParvelCalendarWnd.h"
#include "ui/CRewardDlgTemplate.h"
#include "ui/CSetConfigDlgTemplate.h"
#include "ui/CSkinSetDlgTemplate.h"

namespace ui {

// One line per window family: its own Register...Templates() (declared beside its class).
void RegisterDialogTemplates() {
  RegisterHostDialogTemplates();
  RegisterClockWndTemplates();
  RegisterDateInfoWndTemplates();
  RegisterAlendarHelpPopViewTemplates();
  RegisterJiXiongPopWndTemplates();
  RegisterSetConfigTemplates();
  RegisterSkinSetTemplates();
  RegisterRewardTemplates();
  RegisterAboutTemplates();
  // Last: with the cover's templates, and placeholders only for the slots no window above fills.
  RegisterCalendarWindowTemplates();
}

}  // namespace ui
