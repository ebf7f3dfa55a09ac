// The program folder as the build leaves it: every program and library in it looks for the
// libraries it needs beside itself ($ORIGIN) and nowhere else of the build. A search path that
// names a folder of the build machine would let whoever can later make that folder put code into
// every user's program, and a copied program folder would still load from there.
#include <elf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace apptest {
namespace {

namespace fs = std::filesystem;

struct DynamicEntry {
  std::string tag;  // "RPATH", "RUNPATH" or "NEEDED"
  std::string text;
};

template <typename T>
std::optional<T> ReadAt(const std::string& bytes, std::uint64_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return std::nullopt;
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

std::string TextAt(const std::string& bytes, std::uint64_t offset) {
  if (offset >= bytes.size()) return "<outside the file>";
  return std::string(bytes.c_str() + offset);
}

bool StartsAsElf(const fs::path& file) {
  char magic[SELFMAG] = {};
  std::ifstream in(file, std::ios::binary);
  return in.read(magic, SELFMAG) && std::memcmp(magic, ELFMAG, SELFMAG) == 0;
}

// The search paths and needed names of a 64-bit ELF file, from its dynamic section and the string
// table that section links to. Null when the file cannot be read as such.
std::optional<std::vector<DynamicEntry>> DynamicEntries(const std::string& bytes) {
  const auto header = ReadAt<Elf64_Ehdr>(bytes, 0);
  if (!header || header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_shentsize != sizeof(Elf64_Shdr))
    return std::nullopt;
  std::vector<DynamicEntry> entries;
  for (unsigned i = 0; i < header->e_shnum; ++i) {
    const auto section = ReadAt<Elf64_Shdr>(bytes, header->e_shoff + std::uint64_t{i} * sizeof(Elf64_Shdr));
    if (!section) return std::nullopt;
    if (section->sh_type != SHT_DYNAMIC) continue;
    const auto strings =
        ReadAt<Elf64_Shdr>(bytes, header->e_shoff + std::uint64_t{section->sh_link} * sizeof(Elf64_Shdr));
    if (!strings) return std::nullopt;
    for (std::uint64_t at = section->sh_offset; at + sizeof(Elf64_Dyn) <= section->sh_offset + section->sh_size;
         at += sizeof(Elf64_Dyn)) {
      const auto entry = ReadAt<Elf64_Dyn>(bytes, at);
      if (!entry || entry->d_tag == DT_NULL) break;
      const char* tag = entry->d_tag == DT_RPATH ? "RPATH" : entry->d_tag == DT_RUNPATH ? "RUNPATH"
                        : entry->d_tag == DT_NEEDED ? "NEEDED" : nullptr;
      if (tag) entries.push_back({tag, TextAt(bytes, strings->sh_offset + entry->d_un.d_val)});
    }
  }
  return entries;
}

std::vector<std::string> SplitPath(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ':');) parts.push_back(part);
  if (!text.empty() && text.back() == ':') parts.emplace_back();
  return parts;
}

TEST(ProgramFolder, ItsProgramsAndLibrariesLookForLibrariesBesideThemselvesOnly) {
  int checked = 0;
  for (const auto& item : fs::recursive_directory_iterator(ALMANAC_APP_DIR)) {
    // Links (the skin, the data) lead to files of other folders that are not code of ours.
    if (item.is_symlink() || !item.is_regular_file()) continue;
    if (!StartsAsElf(item.path())) continue;
    std::string bytes(item.file_size(), '\0');
    std::ifstream in(item.path(), std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    SCOPED_TRACE(item.path().string());
    const auto entries = DynamicEntries(bytes);
    ASSERT_TRUE(entries.has_value()) << "not a 64-bit ELF file that can be read";
    ++checked;
    for (const DynamicEntry& entry : *entries) {
      if (entry.tag == "NEEDED") {
        // A needed library named by a path is loaded from that path, whatever the search paths say.
        EXPECT_EQ(entry.text.find('/'), std::string::npos) << "NEEDED " << entry.text;
        continue;
      }
      for (const std::string& folder : SplitPath(entry.text))
        EXPECT_EQ(folder, "$ORIGIN") << entry.tag << " " << entry.text;
    }
  }
  // The program, the two helper programs and the libraries.
  EXPECT_GE(checked, 4);
}

}  // namespace
}  // namespace apptest
