// Paint bookkeeping (temporary: no invalidation until the drawing layer is in).
#include "platform/win/Desktop.h"

namespace platform::win::detail {

bool FindPaintWindow(ThreadQueue&, HWND, HWND*) { return false; }
void AfterGeometryChange(HWND, const RECT&, bool, UINT) {}
void ReleasePaintState(Window&) {}
bool PointInShape(const Window&, POINT) { return true; }
void DefaultPaint(HWND) {}
LRESULT DefaultErase(HWND, HDC) { return 1; }
void DefaultNcPaint(HWND) {}

}  // namespace platform::win::detail
