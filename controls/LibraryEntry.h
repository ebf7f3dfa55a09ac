#pragma once
// What loading the library does: it chooses the image pack named in the user settings and maps it
// into ImagePack, and makes the library's dialog template findable.
#include "platform/base/CString.h"

// The pack to map: the "skin_path" value as it stands (an empty one included); when the key is
// missing (the ini helper's "ERROR VALUE"), "ImageRavik.vq" for the host program "KetraRavik.exe"
// (the same name without ".exe" on this system) and "Image.vq" for any other host.
CStringW ChooseImagePackName(const CStringW& skinPath, const CStringW& hostFileName);

// Reads "skin_path" of section "userprofile" in "userprofile.ini" (beside the program or in the
// per-user fallback folder), maps that pack into ImagePack under the same mapping name and returns
// the name. A pack that cannot be mapped leaves the reader unmapped; pictures still load from files.
CStringW MapLibraryImagePack();
