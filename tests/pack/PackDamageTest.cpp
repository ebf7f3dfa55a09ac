// Damaged packs: every count, offset, length and size that points outside the pack gives "not
// found", never a read outside the mapping; random corruptions and truncations of a valid pack are
// read without a fault (the format reader runs on exact-size heap copies, so a read past the end is
// caught by the address sanitizer).
#include <random>
#include <vector>

#include "PackTestSupport.h"
#include "pack/PackFormat.h"

using packwriter::BuildPack;

namespace {

// The tests below count on this shape: a.png is the first entry of the first folder, its name is
// 18 characters long, and no entry holds more than the 4 bytes of "AAAA".
std::vector<packwriter::Folder> Sample() {
  return {{u8"Image/Normal", {{u8"Image/Normal/a.png", "AAAA"}, {u8"Image/Normal/b.png", "BB"}}},
          {u8"Image/Other", {{u8"Image/Other/c.png", "CCC"}}}};
}

const std::u8string kNames[] = {u8"Image/Normal/a.png", u8"Image/Normal/b.png", u8"Image/Other/c.png"};
// Bytes in one folder record: 12 bytes in front of the name, then a name field of 100 characters,
// so 12 + 200 in the wide build and 12 + 100 in the narrow one.
const std::size_t kRecord = kWide ? 212 : 112;

class Damage : public PackTest {};

TEST_F(Damage, OutOfRangeFieldsGiveNotFound) {
  packwriter::Layout l;
  const std::string good = BuildPack(Sample(), kWide, &l);
  // The folder count is the last 4 bytes of a pack, so the index is found from the end.
  const std::size_t countAt = good.size() - 4;
  // Each case overwrites one field on the way to a.png: the count, its folder's record or its
  // entry. Some values also strain the arithmetic: a high part of 3 means 6,000,000,000 bytes,
  // which does not fit in 32 bits, and 0x7FFFFFFF records of either size do not either.
  struct Case {
    const char* what;
    std::size_t at;
    std::int32_t value;
  } cases[] = {
      {"negative folder count", countAt, -1},
      {"folder count larger than the pack", countAt, 1000000},
      {"folder count at the overflow edge", countAt, 0x7FFFFFFF},
      {"negative high part", l.recordOffsets[0], -1},
      {"high part past the end", l.recordOffsets[0], 3},
      {"negative low part", l.recordOffsets[0] + 8, -7},
      {"low part past the end", l.recordOffsets[0] + 8, static_cast<std::int32_t>(good.size() + 10)},
      {"low part in the last 3 bytes", l.recordOffsets[0] + 8, static_cast<std::int32_t>(good.size() - 2)},
      {"name length past the end", l.entryOffsets[0], 0x10000000},
      {"name length huge", l.entryOffsets[0], 0x7FFFFFFE},
      {"data size past the end", l.entryOffsets[0] + 4 + 18 * (kWide ? 2 : 1), 0x7FFFFFF0},
      {"negative data size", l.entryOffsets[0] + 4 + 18 * (kWide ? 2 : 1), -3},
  };
  for (const Case& k : cases) {
    std::string bytes = good;
    packwriter::PutInt(bytes, k.at, k.value);
    const Text pack = Put("d.vq", bytes);
    CTirsel reader;
    // Opening succeeds in spite of the damage; it is the look-up that must notice it.
    ASSERT_TRUE(reader.CreateMemoryFile(pack.c_str(), nullptr)) << k.what;
    EXPECT_EQ(Lookup(reader, u8"Image/Normal/a.png"), "<none>") << k.what;
  }
}

// The field is filled to its last byte, so a name read up to a terminator would run on into
// whatever follows the record. In the wide build each "I" is the byte pair 'I', 0.
TEST_F(Damage, AFolderNameWithoutItsTerminatorNeverMatches) {
  packwriter::Layout l;
  std::string bytes = BuildPack(Sample(), kWide, &l);
  // Fill the whole name field of the first record with "I".
  for (std::size_t i = 0; i < kRecord - 12; ++i) bytes[l.recordOffsets[0] + 12 + i] = (kWide && i % 2) ? '\0' : 'I';
  const Text pack = Put("d.vq", bytes);
  CTirsel reader;
  ASSERT_TRUE(reader.CreateMemoryFile(pack.c_str(), nullptr));
  EXPECT_EQ(Lookup(reader, u8"Image/Normal/a.png"), "<none>");
  EXPECT_EQ(Lookup(reader, u8"Image/Other/c.png"), "CCC");  // the other record still works
}

TEST_F(Damage, TruncatedPacksFindNothingTheyDoNotHold) {
  const std::string good = BuildPack(Sample(), kWide);
  // Starts at 1 because an empty file cannot be opened. In a cut pack the last 4 bytes are no
  // longer the real folder count but whatever the cut left there.
  for (std::size_t cut = 1; cut < good.size(); ++cut) {
    const Text pack = Put("t.vq", good.substr(0, cut));
    CTirsel reader;
    ASSERT_TRUE(reader.CreateMemoryFile(pack.c_str(), nullptr)) << cut;
    for (const auto& name : kNames) {
      const std::string found = Lookup(reader, name);
      EXPECT_TRUE(found == "<none>" || found.size() <= 4) << cut;
    }
  }
}

// Runs the format reader over an exact-size heap copy, so the sanitizer sees any stray read.
void ReadEverything(const std::string& bytes) {
  // A string keeps a terminator and perhaps spare room behind its text, where a stray read would
  // go unnoticed; the vector's block ends with the last byte of the pack.
  std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
  const pack::PackView view({copy.data(), copy.size()}, kWide ? 2 : 1);
  for (const std::u16string folder : {u"Image/Normal", u"Image/Other", u""}) {
    pack::Folder last;
    const auto found = view.FindFolder(folder, &last);
    // When no folder is found, value_or falls back to last, so the entry search still runs on
    // whatever FindFolder left there.
    for (const pack::Folder& f : {found.value_or(last), last}) {
      for (const std::u16string name : {u"Image/Normal/a.png", u"Image/Other/c.png", u"x"}) {
        const pack::EntryResult r = view.FindEntry(f, name);
        if (r.status == pack::Lookup::Found) {
          ASSERT_LE(r.offset + r.size, copy.size());
          // Being volatile, the sink keeps the compiler from dropping the reads that the sanitizer
          // has to see.
          volatile std::uint8_t sink = 0;
          for (std::size_t i = 0; i < r.size; ++i) sink = sink ^ copy[r.offset + i];
        }
      }
    }
  }
}

TEST_F(Damage, RandomCorruptionsNeverReadOutsideThePack) {
  const std::string good = BuildPack(Sample(), kWide);
  // The fixed seed gives the same edits on each run, so a failing round can be repeated.
  std::mt19937 random(20241217);
  for (int round = 0; round < 4000; ++round) {
    std::string bytes = good;
    const int edits = 1 + static_cast<int>(random() % 6);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % bytes.size();
      // Besides single bytes and full-range integers, small ones from -8 to 55 are written, since
      // these are more likely to pass as counts or lengths and lead the reader further in.
      switch (random() % 4) {
        case 0: bytes[at] = static_cast<char>(random()); break;
        case 1: packwriter::PutInt(bytes, std::min(at, bytes.size() - 4), static_cast<std::int32_t>(random())); break;
        case 2: packwriter::PutInt(bytes, std::min(at, bytes.size() - 4), static_cast<std::int32_t>(random() % 64) - 8); break;
        // Since at lies below the current size, this never grows the pack, and keeping at least 1
        // byte leaves the next edit a valid divisor.
        default: bytes.resize(std::max<std::size_t>(1, at)); break;
      }
    }
    ReadEverything(bytes);
    if (round % 40 == 0) {
      // The whole reader, through a mapped file, now and then.
      const Text pack = Put("r.vq", bytes);
      CTirsel reader;
      if (reader.CreateMemoryFile(pack.c_str(), nullptr))
        for (const auto& name : kNames) Lookup(reader, name);
    }
  }
}

}  // namespace

namespace {

// Touching a mapped page that lies wholly past the end of its file raises SIGBUS, so the size seen
// at opening is not enough: the reader has to notice that the file has shrunk since.
TEST_F(Damage, APackCutShortWhileOpenIsNeverReadPastItsNewEnd) {
  std::vector<packwriter::Folder> folders = Sample();
  const std::string big(200000, 'Z');
  folders.push_back({u8"Image/Big", {{u8"Image/Big/d.png", big}}});
  const std::string bytes = BuildPack(folders, kWide);
  const Text pack = Put("cut.vq", bytes);
  CTirsel reader;
  ASSERT_TRUE(reader.CreateMemoryFile(pack.c_str(), pack.c_str()));
  Text name = T(u8"Image/Big/d.png");
  Text out = T(std::u8string(reinterpret_cast<const char8_t*>((folder_ / "out.png").c_str())));
  // Each size is below the 200,000 bytes of d.png alone, so the index at the end of the pack is
  // lost from the first cut on.
  for (std::uintmax_t size : {std::uintmax_t{70000}, std::uintmax_t{4096}, std::uintmax_t{0}}) {
    SCOPED_TRACE(size);
    std::filesystem::resize_file(folder_ / "cut.vq", size);
    EXPECT_EQ(Lookup(reader, u8"Image/Normal/b.png"), "<none>");
    EXPECT_EQ(Lookup(reader, u8"Image/Big/d.png"), "<none>");
    EXPECT_FALSE(reader.CreateTempFile(name.data(), out.data()));
  }
  // Grown back to its size, the pack reads as before.
  packwriter::WriteFile(folder_ / "cut.vq", bytes);
  // No new CreateMemoryFile comes before this, so the failed look-ups above must leave the reader
  // open.
  EXPECT_EQ(Lookup(reader, u8"Image/Normal/b.png"), "BB");
  EXPECT_TRUE(reader.CreateTempFile(name.data(), out.data()));
  EXPECT_EQ(std::filesystem::file_size(folder_ / "out.png"), big.size());
}

}  // namespace
