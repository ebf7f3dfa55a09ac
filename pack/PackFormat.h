#pragma once
// Reading the pack format from a mapped byte range, every count, offset, length and size checked
// against the range. Used by the reader in both builds and by the fuzz target; needs nothing else.
//
// Format (little-endian signed 32-bit integers): the last 4 bytes hold the number N of index
// records, which lie directly before it (212 bytes each in wide packs, 112 in narrow ones: three
// integers and a 100-unit folder name ending in a NUL). A record points at its folder's block at
// high × 2,000,000,000 + low. A block is a run of entries (name length in units, name, data size,
// data) ended by the name length 999999.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pack {

constexpr std::int32_t kEndOfBlock = 999999;
constexpr std::int64_t kHighUnit = 2000000000;
constexpr std::size_t kFolderUnits = 100;

struct Folder {
  std::int32_t high = 0;
  std::int32_t reserved = 0;
  std::int32_t low = 0;
  std::u16string name;  // units as stored (one byte per unit in narrow packs)
};

enum class Lookup { Found, NotFound, Damaged, NegativeLength };

struct EntryResult {
  Lookup status = Lookup::NotFound;
  std::size_t offset = 0;  // of the data, within the range
  std::size_t size = 0;
};

// unitSize: 2 for wide packs, 1 for narrow ones.
class PackView {
 public:
  PackView(std::span<const std::uint8_t> bytes, std::size_t unitSize) : bytes_(bytes), unit_(unitSize) {}

  // The first record whose folder name equals folder (exact units); nullopt when none does or the
  // index is damaged. last (when given) receives the last record read.
  std::optional<Folder> FindFolder(const std::u16string& folder, Folder* last = nullptr) const;
  // The entry named name (whole name, exact units) in the block the folder record points at.
  EntryResult FindEntry(const Folder& folder, const std::u16string& name) const;

  std::size_t RecordSize() const { return 12 + kFolderUnits * unit_; }

 private:
  bool ReadInt(std::size_t at, std::int32_t& value) const;
  std::u16string ReadUnits(std::size_t at, std::size_t count) const;
  std::span<const std::uint8_t> bytes_;
  std::size_t unit_;
};

}  // namespace pack
