#pragma once
// The look of the brown-lettered picture buttons at the foot of the program's dialogs (login,
// login mode, owner dialog, first-run guide): the two button pictures, transparent, the given font
// in brown.
#include "controls/CSkinButton.h"

namespace ui {

void StyleDialogButton(CEngComButton& button, const LOGFONTW& font);

}  // namespace ui
