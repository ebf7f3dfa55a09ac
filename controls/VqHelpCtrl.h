#pragma once
// VqHelpCtrl: the text helpers the controls library carries: lines cut to a width (measured one
// character at a time in the DC's font) and multi-line drawing with GDI.
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/AfxDc.h"
#include "platform/gdi/Geometry.h"

class VqHelpCtrl {
 public:
  // Cuts text into lines whose summed character widths fit rect's width. An empty text gives no
  // line and true; a character wider than the rectangle alone empties lines and gives false.
  static bool SegmentNormalStr(CRect rect, CStringW text, std::vector<CStringW>& lines, CDC* dc);
  // Splits text at each flag character and cuts every piece with SegmentNormalStr.
  static bool SegmentChnStrByFlag(CRect rect, const CStringW& text, std::vector<CStringW>& lines, CDC* dc,
                                  const CStringW& flag);
  // Draws the text line by line from rect's top-left, each line one text height (tmHeight) plus
  // lineSpacing below the one before, split at "\n" and by the width; nothing without a DC.
  static void DrawMultiLineText(CDC* dc, CRect rect, CStringW text, int lineSpacing, int format);
};
