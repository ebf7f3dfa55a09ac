/*
 * Takes the clock reading once, so the second belongs to the minute returned with it.
 */
#include "ui/LocalTime.h"

#include "platform/win/Clock.h"

namespace ui {

DateInfo LocalDateTime(int* seconds) {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  if (seconds) *seconds = t.wSecond;
  return DateInfo(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
}

}  // namespace ui
