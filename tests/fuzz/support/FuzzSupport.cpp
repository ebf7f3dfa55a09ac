/*
 * Gives the fuzz targets their file and message helpers. The scratch path sits in one global that
 * the first ScratchFolder call fills and an exit handler clears from disk; a folder or file that
 * cannot be made ends the run through Check.
 */
#include "tests/fuzz/support/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace fuzz {

namespace {

std::filesystem::path g_scratch;

void RemoveScratch() {
  std::error_code ec;
  std::filesystem::remove_all(g_scratch, ec);
}

}  // namespace

const std::filesystem::path& ScratchFolder() {
  if (g_scratch.empty()) {
    // Memory-backed when there is such a folder: the parsers under test flush their files to disk.
    std::error_code ec;
    const bool shm = std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", ec) &&
                     access("/dev/shm", W_OK) == 0;
    const std::filesystem::path base = shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "almanac-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so pattern holds the real folder name only
    // after this call.
    Check(mkdtemp(pattern.data()) != nullptr, "a scratch folder is made");
    g_scratch = pattern;
    std::atexit(RemoveScratch);
  }
  return g_scratch;
}

std::string Hex(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    if (!out.empty()) out += ' ';
    // Without the cast, a byte such as D5 would be negative where char is signed and index before
    // kDigits.
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 15];
  }
  return out;
}

void WriteFile(const std::filesystem::path& file, const void* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Flushing first brings errors of still buffered bytes into the check.
  Check(static_cast<bool>(out.flush()), "the scratch file is written");
}

}  // namespace fuzz
