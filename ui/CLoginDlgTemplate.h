#pragma once
// The templates of the login dialogs: the login-mode choice (10006), the login dialog (33059) and
// the check-code dialog (160).

namespace ui {
void RegisterLoginTemplates();
}  // namespace ui
