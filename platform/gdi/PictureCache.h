#pragma once
// Pictures decoded from files, shared: the images loaded from one file, while it stays unchanged,
// get the same pixels, decoded once as long as any of them holds them (a skin loads each button
// picture for dozens of buttons). The pixels are shared read-only: an image that is drawn into
// takes a copy of its own first (Gdiplus::Image). Safe to call from any thread. Internal to
// platform/gdi.
#include <filesystem>

#include "platform/gdi/ImageDecoder.h"

namespace platform::gdi {

// As DecodeFile, with pixels that may be shared with other images of the same file.
DecodedImage DecodeFileShared(const std::filesystem::path& file);

}  // namespace platform::gdi
