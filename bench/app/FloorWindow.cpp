// The floor of a start: a program that links what the calendar program links from outside and
// does nothing of its own but open one window through SDL2, the way the program's desktop back
// end does (software window surface), paint it one colour and wait to be ended (SIGTERM). The
// start benchmark times it from exec to the painted window, as it times the program, so the
// figures say what the libraries and SDL2's set-up take before the program's own code runs.
//
// Built twice (bench/app/CMakeLists.txt): almanac_floor_sdl links SDL2 alone; almanac_floor_libs
// also links, and so loads at start, every outside library the program loads before main (the
// drawing and text stack, X11, SQLite, litehtml, JSON). With the argument "text" the second one
// also lays out and draws one line of Chinese text with Pango into the window before it shows:
// the first text a program draws pays for the font configuration and the first font load. With
// "net" it draws the text and, once the window shows, loads the network stack (libcurl,
// initialised) as the program's first exchange does right after its window shows: the memory it
// then holds is the floor of the program's memory after a minute.
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstring>

#ifdef ALMANAC_FLOOR_TEXT
#include <cairo.h>
#include <pango/pangocairo.h>

namespace {

void DrawText(SDL_Surface* surface) {
  cairo_surface_t* target = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_RGB24, surface->w, surface->h, surface->pitch);
  cairo_t* cr = cairo_create(target);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("SimSun 12");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, "\xe5\x86\x9c\xe5\x8e\x86\xe5\x85\xab\xe6\x9c\x88\xe5\x88\x9d\xe4\xb8\x80", -1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, 10, 10);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_finish(target);
  cairo_surface_destroy(target);
}

}  // namespace
#endif

int main(int argc, char** argv) {
  // As the program's back end: the window surface goes straight to the X window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 280, 640, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xf0, 0xe6, 0xd2));
  const char* mode = argc > 1 ? argv[1] : "";
#ifdef ALMANAC_FLOOR_TEXT
  if (std::strcmp(mode, "text") == 0 || std::strcmp(mode, "net") == 0) DrawText(surface);
#endif
  SDL_UpdateWindowSurface(window);
  if (std::strcmp(mode, "net") == 0) {
    // curl_global_init(CURL_GLOBAL_DEFAULT), the only call the program makes before its first exchange.
    void* curl = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    auto* init = curl ? reinterpret_cast<int (*)(long)>(dlsym(curl, "curl_global_init")) : nullptr;
    if (!init || init(3) != 0) return 1;
  }
  // SDL turns SIGTERM into a quit event.
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
