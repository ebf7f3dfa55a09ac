#pragma once
// The class of the calendar window that the host dialog owns. Until the calendar window is built,
// a plain skinned window of its size stands in for it (CalendarWindowStandIn.h).
#include "ui/CalendarWindowStandIn.h"

using CalendarWindow = CCalendarWindowStandIn;
