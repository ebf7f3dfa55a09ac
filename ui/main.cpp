// The desktop almanac program.
#include "platform/base/HeapSettings.h"
#include "platform/win/SessionEnd.h"
#include "ui/CParvelCalendarApp.h"

namespace {
// The one application object; making it makes the main thread the UI thread.
CParvelCalendarApp theApp;
}  // namespace

int main() {
  platform::UseCompactHeap();
  // A desktop session that ends (SIGTERM) closes the program as its main window's end does; a
  // lost display ends it through ExitInstance too (the window layer sees to that).
  platform::win::EndSessionOnSigterm();
  return AfxWinMain();
}
