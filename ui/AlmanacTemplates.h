#pragma once
// Registration of the almanac windows' dialog templates (and the result page), called once at
// start-up before any of these windows is made.
namespace ui {

void RegisterTodayHuaLiTemplates();    // template 130, the almanac panel
void RegisterSubTodayHlTemplates();    // template 139, its sub-panel
void RegisterHlComUseNameTemplates();  // template 136, the common-term window
void RegisterHlResultTemplates();      // templates 145 and 138, and HTML resource 103

}  // namespace ui
