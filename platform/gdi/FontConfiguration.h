#pragma once
// The fontconfig configurations texts are matched in. Internal to platform/gdi.
#include <string_view>

struct _FcConfig;

namespace platform::gdi {

// Whether the face name is one the program's own configuration matches as the system's would, font
// for font and character for character: the named faces (FaceMetrics.cpp) that say so, the names the
// program's windows use, each mapped by an alias of the program's to an installed font.
// Case-insensitive for ASCII names.
bool InProgramFontConfig(std::wstring_view face);

// The configuration for those faces: the system's font folders and their caches,
// the user's own font settings, the rendering defaults and the aliases. Made without reading the
// system's whole configuration, whose parsing was most of the cost of the program's first text.
// Current in fontconfig from the first call on, so Pango's font maps, made after it, use it.
_FcConfig* ProgramFontConfig();

// The system's whole configuration with the program's aliases added, for every other face name (a
// page's fonts, names the program does not know, generic families): loaded at its first use. When
// the environment names a configuration of its own (FONTCONFIG_FILE, FONTCONFIG_PATH or
// FONTCONFIG_SYSROOT), the program's faces are matched in this one too.
_FcConfig* SystemFontConfig();

}  // namespace platform::gdi
