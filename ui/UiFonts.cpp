#include "ui/UiFonts.h"

#include <cwchar>

#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

namespace ui {

LOGFONTW SongFont(int height, int weight, bool underline) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfUnderline = underline ? TRUE : FALSE;
  font.lfCharSet = GB2312_CHARSET;
  font.lfPitchAndFamily = FF_SWISS;
  std::wcsncpy(font.lfFaceName, L"宋体", LF_FACESIZE - 1);
  return font;
}

int PointsToPixels(int points) {
  // The screen's resolution is read once: a screen DC copies the whole screen, and the panels ask
  // for their fonts' sizes many times while they are made.
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return value;
  }();
  return MulDiv(points, dpi, 72);
}

}  // namespace ui
