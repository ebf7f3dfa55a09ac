#pragma once
// Vertical metrics of the faces the system names, so substitute fonts keep their line heights.
// Internal to platform/gdi.
#include <string_view>

namespace platform::gdi {

struct KnownFace {
  const wchar_t* name;
  double ascent;   // in em
  double descent;  // in em
  double aveCharWidth;  // in em
  // Whether the program's own font configuration matches the face as the system's does (see
  // InProgramFontConfig).
  bool inProgramConfig;
  // Whether the face draws Latin script only. A text of ASCII characters laid out in it is given
  // the English language: Pango measures each font's line height by laying out a sample text of
  // the run's language, and the Chinese sample would open a CJK face, megabytes of font tables
  // and file pages, for a font that draws none of it.
  bool latinOnly = false;
};

// The metrics of a face name (case-insensitive for ASCII names), or null when unknown.
const KnownFace* FindKnownFace(std::wstring_view name);

}  // namespace platform::gdi
