#pragma once
// The GDI+ subset: images and bitmaps, graphics, brushes, pens, fonts, string formats and paths.
#include "platform/gdi/GdiPlusBrush.h"
#include "platform/gdi/GdiPlusFont.h"
#include "platform/gdi/GdiPlusGraphics.h"
#include "platform/gdi/GdiPlusImage.h"
#include "platform/gdi/GdiPlusPath.h"
#include "platform/gdi/GdiPlusTypes.h"
