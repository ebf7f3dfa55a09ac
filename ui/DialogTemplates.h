#pragma once
// Every dialog template and menu of the desktop interface, registered once at start-up.

namespace ui {

void RegisterDialogTemplates();

}  // namespace ui
