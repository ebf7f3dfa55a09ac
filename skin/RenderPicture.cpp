#include "skin/RenderPicture.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "skin/ImageFiles.h"
#include "skin/Recipe.h"

namespace skin {
namespace {

std::string Extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

}  // namespace

cairo_surface_t* RenderPicture(const Picture& picture, std::string& error) {
  const Recipe recipe = FindRecipe(picture.kind);
  if (!recipe) {
    error = picture.name + ": no recipe draws \"" + picture.kind + "\"";
    return nullptr;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_t* cr = cairo_create(surface);
  recipe(Paint(cr, picture.width, picture.height), picture);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = picture.name + ": " + cairo_status_to_string(status);
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return surface;
}

bool WritePicture(const Picture& picture, const std::filesystem::path& programFolder, std::string& error) {
  const std::filesystem::path file = programFolder / picture.name;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  cairo_surface_t* surface = RenderPicture(picture, error);
  if (!surface) return false;
  const std::string ext = Extension(picture.name);
  bool ok = false;
  if (ext == "jpg" || ext == "jpeg")
    ok = WriteJpeg(surface, file, 90, error);
  else if (ext == "gif")
    ok = WriteGif(surface, file, error);
  else if (ext == "png")
    ok = WritePng(surface, file, error);
  else
    error = picture.name + ": no writer for \"." + ext + "\" files";
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace skin
