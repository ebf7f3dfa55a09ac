#pragma once
// The local date and time as the desktop windows read it (the virtual clock in tests).
#include "calendar/DateInfo.h"

namespace ui {

// Local year, month, day, hour and minute; no leap flag. seconds, when given, gets the second.
DateInfo LocalDateTime(int* seconds = nullptr);

}  // namespace ui
