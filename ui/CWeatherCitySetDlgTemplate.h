#pragma once
// The template of the weather city dialog (140).

namespace ui {
void RegisterWeatherCityTemplates();
}  // namespace ui
