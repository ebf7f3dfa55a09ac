#include "ui/UiFonts.h"

#include <cwchar>

#include "platform/gdi/Gdi.h"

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
  // The screen's resolution, read once from a memory DC made for the screen: a screen DC would
  // copy the whole screen's pixels just to be asked its resolution.
  static const int dpi = [] {
    HDC screen = CreateCompatibleDC(nullptr);
    const int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) DeleteDC(screen);
    return value;
  }();
  return MulDiv(points, dpi, 72);
}

}  // namespace ui
