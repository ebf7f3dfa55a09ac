#pragma once
// The templates of the person data form (152) and of its two hosts, the first-run guide (151) and
// the owner dialog (154).

namespace ui {
void RegisterPersonFormTemplates();
}  // namespace ui
