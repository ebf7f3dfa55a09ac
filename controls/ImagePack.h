#pragma once
// The library's one image-pack reader and the skin pictures every control loads through it.
#include "pack/Tirsel.h"
#include "platform/base/CString.h"

namespace Gdiplus {
class Image;
}

// Made when the library is loaded and mapped by the library entry; released when it is unloaded.
extern CTirsel ImagePack;

// A new skin picture of a name relative to the program folder ("Image/Normal/..."), owned by the
// caller. A missing file gives an empty picture (0 x 0); null only when memory runs out.
Gdiplus::Image* LoadSkinPicture(const CStringW& relativeName);
