#pragma once
// How DrawText breaks a text into lines: explicit breaks, word breaks, mnemonic prefixes, tab
// expansion and ellipses. Internal to platform/gdi.
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/Font.h"
#include "platform/gdi/GdiTypes.h"

namespace platform::gdi {

struct TextLine {
  std::wstring text;
  int width = 0;
  int underlineAt = -1;  // the mnemonic character, −1 for none
};

// The lines of text as DrawText with format lays them out in a rectangle of the given width, in
// the face. maxLines (0 or more; negative: no limit) limits the lines kept; with an ellipsis format
// under DT_EDITCONTROL the last kept line then ends in "..." when text was left out.
std::vector<TextLine> LayoutText(std::wstring_view text, UINT format, int width, const FontFace& face, int maxLines = -1);

// Cuts the line so that it and "..." fit into width; with always, adds "..." even when it fits.
void FitWithEllipsis(TextLine& line, int width, const FontFace& face, bool always);

}  // namespace platform::gdi
