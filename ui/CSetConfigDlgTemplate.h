#pragma once
// The templates of the settings dialog (33057) and of its page (33058).

namespace ui {
void RegisterSetConfigTemplates();
}  // namespace ui
