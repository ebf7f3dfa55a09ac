// The least a program pays for its text stack: fontconfig set up, a Pango layout of one Chinese
// string in the program's Song face drawn into a cairo image, nothing else. Run as a child by
// TextStackFloorBench.cpp, which times it from exec to exit; it writes its own memory to standard
// output when the string is drawn: "rss_kb private_dirty_kb font_files_rss_kb libraries".
//   text-stack-floor system   fontconfig's whole system configuration (FcInit), as most programs do
//   text-stack-floor own      a configuration of its own: the font folder, its caches and the one
//                             alias (the least of what platform/gdi's own configuration holds)
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

namespace {

// UTF-8 text as the libraries read it (the program's own narrow strings are GBK).
const char* Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

constexpr const char8_t kOwnConfig[] = u8R"xml(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <alias binding="strong"><family>宋体</family><prefer><family>Noto Sans Mono CJK SC</family></prefer></alias>
</fontconfig>
)xml";

long ProcKb(const char* file, const char* key) {
  std::ifstream in(std::string("/proc/self/") + file);
  std::string line;
  const std::size_t n = std::strlen(key);
  long total = 0;
  bool found = false;
  while (std::getline(in, line))
    if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':') {
      total += std::stol(line.substr(n + 1));
      found = true;
    }
  return found ? total : -1;
}

// Resident kB of the mappings of font files.
long FontFileKb() {
  std::ifstream in("/proc/self/smaps");
  std::string line;
  bool font = false;
  long total = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
      font = line.ends_with(".ttc") || line.ends_with(".ttf") || line.ends_with(".otf");
    } else if (font && line.compare(0, 4, "Rss:") == 0) {
      total += std::stol(line.substr(4));
    }
  }
  return total;
}

int Libraries() {
  std::ifstream in("/proc/self/maps");
  std::set<std::string> files;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) files.insert(line.substr(slash));
  }
  return static_cast<int>(files.size());
}

}  // namespace

int main(int argc, char** argv) {
  const bool own = argc > 1 && std::strcmp(argv[1], "own") == 0;
  if (own) {
    FcConfig* config = FcConfigCreate();
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(Utf8(kOwnConfig)), FcTrue) ||
        !FcConfigBuildFonts(config))
      return 1;
    FcConfigSetCurrent(config);
  } else {
    FcInit();
    FcConfigParseAndLoadFromMemory(
        FcConfigGetCurrent(),
        reinterpret_cast<const FcChar8*>(Utf8(
            u8R"xml(<fontconfig><alias binding="strong"><family>宋体</family><prefer><family>Noto Sans Mono CJK SC</family></prefer></alias></fontconfig>)xml")),
        FcTrue);
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 280, 40);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(Utf8(u8"宋体 12px"));
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, Utf8(u8"今日宜忌：纳采 订盟 开市"), -1);
  pango_cairo_show_layout(cr, layout);
  cairo_surface_flush(surface);
  std::printf("%ld %ld %ld %d\n", ProcKb("status", "VmRSS"), ProcKb("smaps", "Private_Dirty"), FontFileKb(), Libraries());
  std::fflush(stdout);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return 0;
}
