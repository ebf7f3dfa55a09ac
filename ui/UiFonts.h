#pragma once
// The font descriptions the program's dialogs give their controls: 宋体 in the GB2312 character
// set at a height in pixels (negative: character height, as a point size converts) and a weight.
#include "platform/gdi/GdiTypes.h"

namespace ui {

LOGFONTW SongFont(int height, int weight, bool underline = false);
// The pixel height of a point size on the screen (MulDiv(points, LOGPIXELSY, 72)).
int PointsToPixels(int points);

}  // namespace ui
