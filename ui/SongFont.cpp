#include "ui/SongFont.h"

#include <cwchar>

namespace ui {

LOGFONTW SongLogFont(int height, int weight) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfPitchAndFamily = FF_SWISS;
  std::wcscpy(lf.lfFaceName, L"宋体");
  return lf;
}

}  // namespace ui
