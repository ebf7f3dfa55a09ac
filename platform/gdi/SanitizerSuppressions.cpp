// Memory that the font stack (fontconfig, Pango, Cairo, GLib) and the desktop libraries under the
// SDL2 back end (SDL2, Xlib, D-Bus) keep for the life of the process is not a leak of ours: leak checks of sanitizer builds skip it. (The thread sanitizer
// reads its suppressions from the program only; see tsan/TsanSuppressions.cpp.)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libcairo.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libSDL2\n"
         "leak:libX11.so\n"
         "leak:libdbus-1.so\n";
}
