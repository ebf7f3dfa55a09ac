#pragma once
// Writes image packs, for the skin build and for the reader's tests: folders of named entries in
// the pack format, wide (UTF-16 names, 212-byte index records) or narrow (ANSI names, 112-byte
// records), plus the raw integers the damaged-pack tests overwrite.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace packwriter {

struct Entry {
  std::u8string name;  // folder/file, as text
  std::string data;
};

struct Folder {
  std::u8string name;
  std::vector<Entry> entries;
};

struct Layout {
  std::vector<std::size_t> blockOffsets;  // where each folder's block starts
  std::vector<std::size_t> recordOffsets;  // where each index record starts
  std::vector<std::size_t> entryOffsets;   // where each entry's name length stands, in writing order
};

// The pack bytes; layout (optional) tells where the parts went.
std::string BuildPack(const std::vector<Folder>& folders, bool wide, Layout* layout = nullptr);
// Overwrites the little-endian 32-bit integer at offset.
void PutInt(std::string& pack, std::size_t offset, std::int32_t value);
// False when the file could not be written whole.
bool WriteFile(const std::filesystem::path& file, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& file);

}  // namespace packwriter
