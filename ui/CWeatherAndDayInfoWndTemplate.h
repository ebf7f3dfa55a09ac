#pragma once
// The template of the weather strip (134).

namespace ui {
void RegisterWeatherStripTemplates();
}  // namespace ui
