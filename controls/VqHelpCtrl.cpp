/*
 * Forwards line cutting to VqHelp and draws the resulting lines one below the other with GDI.
 */
#include "controls/VqHelpCtrl.h"

#include "util/VqHelp.h"

bool VqHelpCtrl::SegmentNormalStr(CRect rect, CStringW text, std::vector<CStringW>& lines, CDC* dc) {
  return VqHelp::SegmentNormalStr(rect, text, lines, dc);
}

bool VqHelpCtrl::SegmentChnStrByFlag(CRect rect, const CStringW& text, std::vector<CStringW>& lines, CDC* dc,
                                     const CStringW& flag) {
  return VqHelp::SegmentChnStrByFlag(rect, text, lines, dc, flag);
}

void VqHelpCtrl::DrawMultiLineText(CDC* dc, CRect rect, CStringW text, int lineSpacing, int format) {
  if (!dc) return;
  std::vector<CStringW> lines;
  SegmentChnStrByFlag(rect, text, lines, dc, L"\n");
  TEXTMETRICW tm{};
  dc->GetTextMetrics(&tm);
  CRect line(rect.left, rect.top, rect.right, rect.top + tm.tmHeight);
  for (const CStringW& text : lines) {
    dc->DrawText(text, &line, static_cast<UINT>(format));
    // With a text height of 16 and a spacing of 4, lines start 0, 20 and 40 pixels below rect.top;
    // rect.bottom does not end the loop.
    line.OffsetRect(0, tm.tmHeight + lineSpacing);
  }
}
