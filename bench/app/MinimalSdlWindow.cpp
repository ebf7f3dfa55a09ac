// The least a program built on SDL2 does to show a painted window on an X desktop: the video
// subsystem set up as the program's back end sets it up, one window of the calendar window's width,
// its surface filled with one colour and shown; then it waits for events until asked to quit. The
// start-up benchmark starts it beside the program and the reference calendar: its time is the floor
// that SDL2 and the X server put under any start of the program.
#include <SDL.h>

#include <csignal>

namespace {

constexpr int kWidth = 280;
constexpr int kHeight = 600;

// Fills the window's surface with one colour and shows it; false when there is no surface.
bool Paint(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return false;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x3a, 0x6e, 0xa5));
  return SDL_UpdateWindowSurface(window) == 0;
}

}  // namespace

int main(int, char**) {
  // The hints of the program's back end that change how a window is made.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("MinimalSdlWindow", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        kWidth, kHeight, SDL_WINDOW_SHOWN);
  if (!window || !Paint(window)) return 1;
  // The benchmark ends it with SIGTERM: at once, with nothing to save.
  std::signal(SIGTERM, SIG_DFL);
  SDL_Event e;
  while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED && !Paint(window)) break;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
