/*
 * Looks up data in a pack in two steps: FindFolder searches the index at the end of the range, and
 * FindEntry walks the block that the folder record points at. Integers go through ReadInt, which
 * checks its bounds; ReadUnits checks none, so its callers prove the range first. The result is an
 * offset and size within the range, not a copy.
 */
#include "pack/PackFormat.h"

namespace pack {

bool PackView::ReadInt(std::size_t at, std::int32_t& value) const {
  // Written as a subtraction after the first test, because at + 4 could wrap around for a huge at.
  if (at > bytes_.size() || bytes_.size() - at < 4) return false;
  const std::uint32_t v = static_cast<std::uint32_t>(bytes_[at]) | (static_cast<std::uint32_t>(bytes_[at + 1]) << 8) |
                          (static_cast<std::uint32_t>(bytes_[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
  value = static_cast<std::int32_t>(v);
  return true;
}

// The caller must have shown that count units from at lie within the range.
std::u16string PackView::ReadUnits(std::size_t at, std::size_t count) const {
  std::u16string out(count, u'\0');
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t p = at + i * unit_;
    out[i] = unit_ == 2 ? static_cast<char16_t>(bytes_[p] | (bytes_[p + 1] << 8)) : static_cast<char16_t>(bytes_[p]);
  }
  return out;
}

std::optional<Folder> PackView::FindFolder(const std::u16string& folder, Folder* last) const {
  std::int32_t count = 0;
  if (bytes_.size() < 4 || !ReadInt(bytes_.size() - 4, count) || count <= 0) return std::nullopt;
  const std::size_t recordSize = RecordSize();
  const std::size_t available = bytes_.size() - 4;
  // Dividing avoids an overflowing product. In a wide pack of 1004 bytes, 1000 / 212 gives 4, so a
  // count of 5 is refused and a count of 4 starts at 1000 - 848 = 152. This test also covers the
  // unchecked reads in the loop.
  if (static_cast<std::uint64_t>(count) > available / recordSize) return std::nullopt;
  const std::size_t first = available - static_cast<std::size_t>(count) * recordSize;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t at = first + static_cast<std::size_t>(i) * recordSize;
    Folder record;
    ReadInt(at, record.high);
    ReadInt(at + 4, record.reserved);
    ReadInt(at + 8, record.low);
    const std::u16string field = ReadUnits(at + 12, kFolderUnits);
    const std::size_t end = field.find(u'\0');
    // Filled before the skip, so last also reports a record without a terminator, with all 100
    // units as its name.
    if (last) *last = Folder{record.high, record.reserved, record.low, field.substr(0, end)};
    // A name without its terminator cannot be compared: the record is skipped.
    if (end == std::u16string::npos) continue;
    record.name = field.substr(0, end);
    if (record.name == folder) return record;
  }
  return std::nullopt;
}

EntryResult PackView::FindEntry(const Folder& folder, const std::u16string& name) const {
  EntryResult result;
  if (folder.high < 0 || folder.low < 0) return result.status = Lookup::Damaged, result;
  // Computed in 64 bits: high 2 and low 5 give 4,000,000,005, beyond a signed 32-bit integer.
  const std::uint64_t start = static_cast<std::uint64_t>(folder.high) * kHighUnit + static_cast<std::uint64_t>(folder.low);
  if (start >= bytes_.size()) return result.status = Lookup::Damaged, result;
  std::size_t at = static_cast<std::size_t>(start);
  // Each pass moves at forward by at least the eight bytes of two integers, so a block without an
  // end mark stops at the range's end as Damaged.
  for (;;) {
    std::int32_t length = 0;
    if (!ReadInt(at, length)) return result.status = Lookup::Damaged, result;
    if (length < 0) return result.status = Lookup::NegativeLength, result;
    if (length == kEndOfBlock) return result.status = Lookup::NotFound, result;
    at += 4;
    const std::uint64_t nameBytes = static_cast<std::uint64_t>(length) * unit_;
    if (nameBytes > bytes_.size() - at) return result.status = Lookup::Damaged, result;
    // The lengths are compared first, so ReadUnits reads only units the check above has covered.
    const bool same = static_cast<std::size_t>(length) == name.size() && ReadUnits(at, name.size()) == name;
    at += static_cast<std::size_t>(nameBytes);
    std::int32_t dataSize = 0;
    if (!ReadInt(at, dataSize) || dataSize < 0) return result.status = Lookup::Damaged, result;
    at += 4;
    if (static_cast<std::size_t>(dataSize) > bytes_.size() - at) return result.status = Lookup::Damaged, result;
    // A match is returned only after its data size is checked, so Found means that all the data
    // lies in the range.
    if (same) {
      result.status = Lookup::Found;
      result.offset = at;
      result.size = static_cast<std::size_t>(dataSize);
      return result;
    }
    at += static_cast<std::size_t>(dataSize);
  }
}

}  // namespace pack
