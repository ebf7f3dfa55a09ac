#pragma once
// The template of the skin chooser (153).

namespace ui {
void RegisterSkinSetTemplates();
}  // namespace ui
