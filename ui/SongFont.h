#pragma once
// The description of the interface's 宋体 fonts: GB2312 character set, family FF_SWISS.
#include "platform/gdi/GdiTypes.h"

namespace ui {

// height as LOGFONT takes it (positive: cell height; negative: character height).
LOGFONTW SongLogFont(int height, int weight);

}  // namespace ui
