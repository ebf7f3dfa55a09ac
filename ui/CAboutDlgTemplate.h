#pragma once
// The template of the about dialog (150).

namespace ui {
void RegisterAboutTemplates();
}  // namespace ui
