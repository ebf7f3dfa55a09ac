#pragma once
// Helpers shared by the fuzz targets: a check that stops the run with a message (a broken promise
// of the code under test is a finding like a crash), and a private scratch folder for targets
// whose parser reads files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// Stops the process with what was expected when cond is false; libFuzzer then saves the input.
inline void Check(bool cond, const char* what) {
  if (cond) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// A new private folder under /dev/shm (or $TMPDIR when set), made on the first call and removed when the process
// exits normally (after a crash it stays, holding the files the crash read).
const std::filesystem::path& ScratchFolder();

// The bytes of text as hexadecimal pairs, for messages about a failed check.
std::string Hex(std::string_view text);

// Replaces file with size bytes of data.
void WriteFile(const std::filesystem::path& file, const void* data, std::size_t size);

}  // namespace fuzz
