// The font stack's libraries (GLib, HarfBuzz, Cairo, Pango, pixman) are not built with the thread
// sanitizer, which then cannot see the locks that order their accesses; their internals are not
// reported. The sanitizer reads these from the program itself, not from a shared library, so
// platform/gdi/CMakeLists.txt compiles this file into every program that links the GDI layer.
// The test programs' fake HTTP servers run on the system's HTTP library (libcpp-httplib), built
// without the sanitizer as well: of its work the sanitizer sees only the calls it intercepts
// (memcpy, memcmp, locks), not the library's own accesses and atomics, and reports copies the
// library makes on its serving threads as races between two of its own threads.
// A lost X connection ends the program from Xlib's IO-error callback (EndOnLostDisplay), which Xlib
// calls with its display lock held; the shutdown it runs takes the window layer's locks, which
// elsewhere are held around Xlib calls. Both orders happen only on the UI thread, the one thread
// that talks to X, and the callback never returns: the reported order cannot deadlock.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libglib-2.0.so\n"
         "race:libharfbuzz.so\n"
         "race:libcairo.so\n"
         "race:libpango-1.0.so\n"
         "race:libpangoft2-1.0.so\n"
         "race:libpangocairo-1.0.so\n"
         "race:libpixman-1.so\n"
         "race:libfontconfig.so\n"
         "race:libcpp-httplib.so\n"
         "called_from_lib:libglib-2.0.so\n"
         "deadlock:EndOnLostDisplay\n";
}
