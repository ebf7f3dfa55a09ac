#include "ui/DialogTemplates.h"

#include "ui/CLoginDlgTemplate.h"
#include "ui/CParvelCalendarDlg.h"

namespace ui {

// One line per window family: its own Register...Templates() (declared beside its class).
void RegisterDialogTemplates() {
  RegisterHostDialogTemplates();
  RegisterCalendarWindowTemplates();  // with the cover's templates
  RegisterLoginTemplates();
}

}  // namespace ui
