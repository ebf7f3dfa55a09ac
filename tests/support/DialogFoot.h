#pragma once
// The foot of a dialog drawn on the dialog mask: the mask's bottom rule runs 9 pixels above the
// dialog's bottom edge, and the buttons of the foot stand clear above it.
#include <string>

#include "platform/base/WinTypes.h"

namespace uitest {

// What is wrong with the foot of a shown top-level dialog, empty when nothing: a visible child
// (button, page) reaching lower than 3 pixels above the rule, or the rule broken on its way
// across (a control drawn over it). Reads the composed window, so paint it first.
std::string FootFaults(HWND dialog);

}  // namespace uitest
