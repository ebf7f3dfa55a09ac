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
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return MulDiv(points, dpi, 72);
}

}  // namespace ui
