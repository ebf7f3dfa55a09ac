#pragma once
// Draws one manifest picture and writes it under the program folder, in the format its file name
// asks for.
#include <cairo.h>

#include <filesystem>
#include <string>

#include "skin/Manifest.h"

namespace skin {

// A new ARGB surface of the picture's size with the picture drawn; null (and error filled) when no
// recipe draws its kind. The caller destroys the surface.
cairo_surface_t* RenderPicture(const Picture& picture, std::string& error);

// Renders the picture and writes programFolder/name (folders created as needed): PNG, JPEG or GIF
// by the name's extension. False with error filled on failure.
bool WritePicture(const Picture& picture, const std::filesystem::path& programFolder, std::string& error);

}  // namespace skin
