// Dialog base units of the dialog fonts the templates name, as the original platform measures
// them at 96 dots per inch (average width of the Latin letters, character cell height).
#include <cwchar>

#include "platform/win/DialogTemplate.h"

namespace platform::win {
namespace {

struct FontUnits {
  const wchar_t* face;
  int pointSize;
  LONG cx;
  LONG cy;
};

constexpr FontUnits kFontUnits[] = {
    {L"宋体", 9, 6, 12},
    {L"SimSun", 9, 6, 12},
    {L"新宋体", 9, 6, 12},
    {L"MS Shell Dlg", 8, 6, 13},
    {L"MS Shell Dlg 2", 8, 6, 13},
    {L"MS Sans Serif", 8, 6, 13},
    {L"Microsoft Sans Serif", 8, 6, 13},
    {L"Tahoma", 8, 6, 13},
};

}  // namespace

SIZE DialogBaseUnits(const wchar_t* face, int pointSize) {
  if (!face || !*face) return SIZE{8, 16};
  for (const auto& f : kFontUnits)
    if (f.pointSize == pointSize && std::wcscmp(f.face, face) == 0) return SIZE{f.cx, f.cy};
  // Other fonts: the character height at 96 dpi with the usual leading, half of it as width.
  const LONG height = (pointSize * 96 + 36) / 72;
  const LONG cy = height + (height + 4) / 8;
  return SIZE{(cy + 1) / 2, cy};
}

RECT DialogUnitsToPixels(const RECT& dlu, SIZE base) {
  auto mul = [](LONG v, LONG num, LONG den) {
    const long long p = static_cast<long long>(v) * num;
    return static_cast<LONG>(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
  };
  return RECT{mul(dlu.left, base.cx, 4), mul(dlu.top, base.cy, 8), mul(dlu.right, base.cx, 4),
              mul(dlu.bottom, base.cy, 8)};
}

}  // namespace platform::win
