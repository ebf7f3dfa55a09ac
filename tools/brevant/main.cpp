// Brevant: run after an update, clears the compatibility-mode entries of the main program and of
// the login program beside it, listing every entry it saw on the standard output.
#include <cstdio>

#include "tools/brevant/CompatLayers.h"

int main() {
  ClearCompatLayers(stdout);
  return 0;
}
