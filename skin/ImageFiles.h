#pragma once
// Picture files from Cairo image surfaces (ARGB32, premultiplied): PNG keeps the alpha channel,
// JPEG drops it (the pictures written as JPEG are opaque), GIF keeps fully transparent pixels.
#include <cairo.h>

#include <filesystem>
#include <string>

namespace skin {

// Each returns false and fills error when the file cannot be written.
bool WritePng(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error);
bool WriteJpeg(cairo_surface_t* surface, const std::filesystem::path& file, int quality, std::string& error);
bool WriteGif(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error);

}  // namespace skin
