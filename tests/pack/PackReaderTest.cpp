// The pack reader: opening and mapping, folder and entry look-ups, extraction, sharing a mapping.
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <csignal>
#include <thread>

#include "PackTestSupport.h"

using packwriter::BuildPack;

namespace {

// Holds the awkward entries on purpose: a name outside ASCII, an entry without data, and one of
// 70,000 bytes that the pipe test needs to be larger than a pipe's buffer.
std::vector<packwriter::Folder> Sample() {
  return {
      {u8"Image/Normal", {{u8"Image/Normal/a.png", "AAAA"}, {u8"Image/Normal/按钮-1.png", "button"}}},
      {u8"Image/Other", {{u8"Image/Other/b.png", ""}, {u8"Image/Other/c.png", std::string(70000, 'c')}}},
  };
}

class Reader : public PackTest {};

TEST_F(Reader, FindsEntriesByWholeNameInTheirFolders) {
  const Text pack = Put("Image.vq", BuildPack(Sample(), kWide));
  CTirsel reader;
  ASSERT_TRUE(reader.CreateMemoryFile(pack.c_str(), pack.c_str()));
  EXPECT_TRUE(reader.IsOpen());
  struct Case {
    std::u8string name;
    std::string want;
  } cases[] = {
      {u8"Image/Normal/a.png", "AAAA"},
      {u8"Image/Normal/按钮-1.png", "button"},
      {u8"Image/Other/b.png", ""},
      {u8"Image/Normal/a.pn", "<none>"},        // a prefix is not a match
      {u8"Image/Normal/a.png2", "<none>"},
      {u8"image/normal/a.png", "<none>"},       // letter case counts
      {u8"Image/Normal", "<none>"},
      {u8"a.png", "<none>"},                    // no folder part
      {u8"Image/Missing/a.png", "<none>"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(Lookup(reader, k.name), k.want) << std::string(k.name.begin(), k.name.end());
  // The folder look-up takes the full entry name and matches the part before the last slash, so
  // the record it fills names the folder without a trailing separator.
  PAKC_INDEX_INFO record{};
  ASSERT_TRUE(TirselInspector::Folder(reader, record, T(u8"Image/Other/b.png")));
  EXPECT_EQ(Text(record.folderName), T(u8"Image/Other"));
}

TEST_F(Reader, FirstWholeMatchWinsOverEntriesThatOnlyBeginWithTheName) {
  // A comparison over only the length of the wanted name would stop at b.png1 and return "first".
  // The two entries named b.png show that the earlier of two equal names is taken.
  const Text pack = Put("p.vq", BuildPack({{u8"a", {{u8"a/b.png1", "first"}, {u8"a/b.png", "second"}, {u8"a/b.png", "third"}}}}, kWide));
  CTirsel reader;
  ASSERT_TRUE(reader.CreateMemoryFile(pack.c_str(), nullptr));
  EXPECT_EQ(Lookup(reader, u8"a/b.png"), "second");
  EXPECT_EQ(Lookup(reader, u8"a/b.png1"), "first");
}

TEST_F(Reader, ExtractsAnEntryToAFileAndReportsFailures) {
  const Text pack = Put("Image.vq", BuildPack(Sample(), kWide));
  CTirsel reader;
  ASSERT_TRUE(reader.CreateMemoryFile(pack.c_str(), pack.c_str()));
  Text entry = T(u8"Image/Other/c.png");
  Text out = T(std::u8string(reinterpret_cast<const char8_t*>((folder_ / "out.png").c_str())));
  // A read-only output file is overwritten.
  packwriter::WriteFile(folder_ / "out.png", "old");
  chmod((folder_ / "out.png").c_str(), 0444);
  // The old file has lost its write permission, so for an ordinary user a plain open for writing
  // would fail here.
  ASSERT_TRUE(reader.CreateTempFile(entry.data(), out.data()));
  EXPECT_EQ(packwriter::ReadFile(folder_ / "out.png"), std::string(70000, 'c'));
  Text empty = T(u8"Image/Other/b.png");
  // An empty entry is a success, and it must also cut the file left by the extraction above from
  // 70,000 bytes to none.
  EXPECT_TRUE(reader.CreateTempFile(empty.data(), out.data()));
  EXPECT_EQ(packwriter::ReadFile(folder_ / "out.png"), "");
  Text missing = T(u8"Image/Other/zz.png");
  EXPECT_FALSE(reader.CreateTempFile(missing.data(), out.data()));
  // The folders on this path do not exist, and extraction fails instead of creating them.
  Text nowhere = T(std::u8string(reinterpret_cast<const char8_t*>((folder_ / "no/such/dir/x").c_str())));
  EXPECT_FALSE(reader.CreateTempFile(entry.data(), nowhere.data()));
  // A write that fails (a full device) is a failed extraction, and the device stays.
  if (access("/dev/full", W_OK) == 0) {
    // Opening this device works and only the write fails, which tests the error path after a
    // successful open. Clean-up on that path must not delete the output.
    Text full = T(u8"/dev/full");
    EXPECT_FALSE(reader.CreateTempFile(entry.data(), full.data()));
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
  }
  EXPECT_FALSE(reader.CreateTempFile(nullptr, out.data()));
}

// An output that is not a regular file is never removed, not even after a failed write: here a
// pipe whose reader leaves without reading more than the pipe holds.
TEST_F(Reader, AFailedWriteLeavesAnOutputThatIsNotARegularFileInPlace) {
  const Text pack = Put("Image.vq", BuildPack(Sample(), kWide));
  CTirsel reader;
  ASSERT_TRUE(reader.CreateMemoryFile(pack.c_str(), pack.c_str()));
  const std::filesystem::path fifo = folder_ / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. Ignored,
  // it turns into an error from the write, which CreateTempFile can report.
  const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
  // Opening a pipe for writing waits for a reader, so another thread must open the other end. It
  // closes at once; even if some data fits into the pipe first, the rest of the 70,000 bytes has
  // nowhere to go.
  std::thread leaver([&] {
    const int fd = open(fifo.c_str(), O_RDONLY);
    if (fd >= 0) close(fd);
  });
  Text entry = T(u8"Image/Other/c.png");  // 70,000 bytes: more than a pipe buffers
  Text out = T(std::u8string(reinterpret_cast<const char8_t*>(fifo.c_str())));
  EXPECT_FALSE(reader.CreateTempFile(entry.data(), out.data()));
  // The handler is put back only after both ends are done with the pipe.
  leaver.join();
  std::signal(SIGPIPE, oldHandler);
  struct stat st {};
  // lstat looks at the path itself, so a link or a regular file put in the pipe's place would
  // show.
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(Reader, APackWithoutFoldersOrWithAnEmptyBlockFindsNothingAndStaysOpen) {
  const Text none = Put("none.vq", BuildPack({}, kWide));
  const Text empty = Put("empty.vq", BuildPack({{u8"a", {}}}, kWide));
  for (const Text& name : {none, empty}) {
    CTirsel reader;
    ASSERT_TRUE(reader.CreateMemoryFile(name.c_str(), name.c_str()));
    EXPECT_EQ(Lookup(reader, u8"a/b.png"), "<none>");
    Text entry = T(u8"a/b.png"), out = T(u8"/tmp/never-written");
    EXPECT_FALSE(reader.CreateTempFile(entry.data(), out.data()));
    // Finding nothing is an ordinary answer and leaves the reader open, unlike a negative name
    // length, which closes it.
    EXPECT_TRUE(reader.IsOpen());
  }
}

TEST_F(Reader, MissingAndReadOnlyPacksAreNotOpened) {
  CTirsel reader;
  const Text missing = T(u8"nothing.vq");
  EXPECT_FALSE(reader.CreateMemoryFile(missing.c_str(), missing.c_str()));
  EXPECT_FALSE(reader.IsOpen());
  const Text readOnly = Put("ro.vq", BuildPack(Sample(), kWide));
  // A pack without write permission is refused, although the look-ups only read from it.
  chmod((folder_ / "ro.vq").c_str(), 0444);
  EXPECT_FALSE(reader.CreateMemoryFile(readOnly.c_str(), readOnly.c_str()));
  // A file of length 0 cannot be mapped, so opening it has to fail rather than give an empty pack.
  const Text empty = Put("zero.vq", "");
  EXPECT_FALSE(reader.CreateMemoryFile(empty.c_str(), empty.c_str()));
  std::filesystem::create_directory(folder_ / "dir.vq");
  const Text dir = T(u8"dir.vq");
  EXPECT_FALSE(reader.CreateMemoryFile(dir.c_str(), dir.c_str()));
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_FALSE(reader.CreateMemoryFile(nullptr, nullptr));
}

TEST_F(Reader, PathsThatDoNotFitTheBufferAreRefusedNotOverrun) {
  // Left uninitialised, so the terminator checked after the refused name must have been written by
  // GetFullPath itself.
  TirselChar out[MAX_PATH];
  const Text longName(300, TirselChar('x'));
  EXPECT_FALSE(TirselInspector::FullPath(longName, out));
  EXPECT_EQ(out[0], TirselChar(0));
  CTirsel reader;
  EXPECT_FALSE(reader.CreateMemoryFile(longName.c_str(), longName.c_str()));
  // The same buffer works for a name that fits, which is joined to the program folder.
  ASSERT_TRUE(TirselInspector::FullPath(T(u8"a.vq"), out));
  EXPECT_EQ(Text(out), T(std::u8string(reinterpret_cast<const char8_t*>((folder_ / "a.vq").c_str()))));
}

TEST_F(Reader, ReadersOfOnePackShareOneMappingAndOutliveEachOther) {
  const Text pack = Put("Image.vq", BuildPack(Sample(), kWide));
  // Held by pointer so that it can be destroyed halfway through, while the copy made from it lives
  // on.
  auto second = std::make_unique<CTirsel>();
  CTirsel first;
  // OpenMemoryFile only joins a mapping that some reader already holds under that name; it does
  // not create one from the file, which does exist here.
  EXPECT_FALSE(second->OpenMemoryFile(pack.c_str(), pack.c_str()));  // no mapping of that name yet
  ASSERT_TRUE(first.CreateMemoryFile(pack.c_str(), pack.c_str()));
  ASSERT_TRUE(second->OpenMemoryFile(pack.c_str(), pack.c_str()));
  // Equal addresses show one shared view; two separate mappings of the same file would give equal
  // bytes at different addresses.
  EXPECT_EQ(TirselInspector::View(first), TirselInspector::View(*second));
  first.Destory();
  EXPECT_FALSE(first.IsOpen());
  EXPECT_EQ(Lookup(*second, u8"Image/Normal/a.png"), "AAAA");
  CTirsel copy(*second);
  second.reset();
  EXPECT_EQ(Lookup(copy, u8"Image/Normal/a.png"), "AAAA");
  // An unnamed mapping is not shared.
  CTirsel third, fourth;
  ASSERT_TRUE(third.CreateMemoryFile(pack.c_str(), nullptr));
  // The file is mapped at this point, by third among others, but without a name there is nothing
  // to join.
  EXPECT_FALSE(fourth.OpenMemoryFile(pack.c_str(), nullptr));
}

TEST_F(Reader, ANamedMappingOverAnotherFileIsUsedButNeverReadPastItsEnd) {
  const Text big = Put("big.vq", BuildPack(Sample(), kWide));
  const Text small = Put("small.vq", BuildPack({{u8"s", {{u8"s/x", "x"}}}}, kWide));
  const Text name = T(u8"shared-name");
  CTirsel a, b;
  ASSERT_TRUE(a.CreateMemoryFile(small.c_str(), name.c_str()));
  // The name decides which mapping is used and the file name does not, so b must take its size
  // from the mapping. With the size of big.vq, over 70,000 bytes, it would look for the folder
  // count far beyond the small pack's end.
  ASSERT_TRUE(b.CreateMemoryFile(big.c_str(), name.c_str()));  // uses the small pack's mapping
  EXPECT_EQ(Lookup(b, u8"s/x"), "x");
  EXPECT_EQ(Lookup(b, u8"Image/Normal/a.png"), "<none>");
}

// A negative name length closes the reader; data pointers handed out before stay readable until
// the reader is destroyed or Destory is called.
TEST_F(Reader, ADamagedBlockClosesTheReaderButKeepsEarlierPointersValid) {
  packwriter::Layout layout;
  std::string bytes = BuildPack({{u8"a", {{u8"a/x", "payload"}}}, {u8"b", {{u8"b/y", "y"}}}}, kWide, &layout);
  // A block begins with the name length of its first entry, so this damages folder b only and
  // leaves a/x readable until b is searched.
  packwriter::PutInt(bytes, layout.blockOffsets[1], -5);
  const Text pack = Put("damaged.vq", bytes);
  CTirsel reader;
  ASSERT_TRUE(reader.CreateMemoryFile(pack.c_str(), pack.c_str()));
  DWORD size = 0;
  // The pointer leads straight into the mapped pack, so it stays good only while that mapping
  // exists.
  const char* early = TirselInspector::Data(reader, size, T(u8"a/x"));
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(Lookup(reader, u8"b/y"), "<none>");
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(Lookup(reader, u8"a/x"), "<none>");  // closed: later look-ups fail
  EXPECT_EQ(std::string(early, size), "payload");
  // Extraction meets the same damage: false, and the reader closes.
  ASSERT_TRUE(reader.CreateMemoryFile(pack.c_str(), pack.c_str()));
  Text entry = T(u8"b/y"), out = T(std::u8string(reinterpret_cast<const char8_t*>((folder_ / "y").c_str())));
  EXPECT_FALSE(reader.CreateTempFile(entry.data(), out.data()));
  EXPECT_FALSE(reader.IsOpen());
  // By now the reader has been closed by damage, opened again and closed once more; the mapping
  // from the first opening must have been kept through all of it.
  EXPECT_EQ(std::string(early, size), "payload");
}

// Opening another pack on a reader that is open keeps the earlier pack's data pointers readable
// until the reader is destroyed or Destory is called.
TEST_F(Reader, ReopeningKeepsEarlierPointersValid) {
  const Text first = Put("first.vq", BuildPack({{u8"a", {{u8"a/x", "from the first pack"}}}}, kWide));
  const Text second = Put("second.vq", BuildPack({{u8"b", {{u8"b/y", "y"}}}}, kWide));
  CTirsel reader;
  ASSERT_TRUE(reader.CreateMemoryFile(first.c_str(), first.c_str()));
  DWORD size = 0;
  const char* early = TirselInspector::Data(reader, size, T(u8"a/x"));
  ASSERT_NE(early, nullptr);
  ASSERT_TRUE(reader.CreateMemoryFile(second.c_str(), second.c_str()));
  // Only the newest pack is searched; the earlier one is kept for its pointers alone.
  EXPECT_EQ(Lookup(reader, u8"a/x"), "<none>");
  EXPECT_EQ(Lookup(reader, u8"b/y"), "y");
  EXPECT_EQ(std::string(early, size), "from the first pack");
  const Text missing = T(u8"missing.vq");
  // A failed open still closes the pack that was open, so b/y is no longer reachable afterwards,
  // while the old pointers remain readable.
  EXPECT_FALSE(reader.CreateMemoryFile(missing.c_str(), missing.c_str()));  // a failed open too
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(std::string(early, size), "from the first pack");
}

// A block offset's high part counts units of 2,000,000,000 bytes.
TEST_F(Reader, HighPartOfTheBlockOffsetCountsTwoBillionBytes) {
  std::string tail = BuildPack({{u8"far", {{u8"far/z", "zz"}}}}, kWide);
  // Move the block to byte 2,000,000,005 of a sparse file; the index follows it.
  const std::size_t block = 0, indexStart = tail.size() - 4 - (kWide ? 212 : 112);
  const std::string blockBytes = tail.substr(block, indexStart);
  // The index here is one folder record followed by the 4-byte count, and it must stay the last
  // thing in the file.
  std::string index = tail.substr(indexStart);
  // The high part is at byte 0 of the record and the low part at byte 8, so 1 and 5 give 1 ×
  // 2,000,000,000 + 5, the offset written to below.
  packwriter::PutInt(index, 0, 1);
  packwriter::PutInt(index, 8, 5);
  const std::filesystem::path file = folder_ / "huge.vq";
  const int fd = open(file.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const off_t at = 2000000005;
  // Writing far past the start leaves a hole that takes no disk space on file systems with sparse
  // files; elsewhere the write may fail, and the test is skipped.
  const bool written = pwrite(fd, blockBytes.data(), blockBytes.size(), at) == static_cast<ssize_t>(blockBytes.size()) &&
                       pwrite(fd, index.data(), index.size(), at + static_cast<off_t>(blockBytes.size())) ==
                           static_cast<ssize_t>(index.size());
  close(fd);
  if (!written) GTEST_SKIP() << "no room for a sparse 2 GB file";
  CTirsel reader;
  const Text name = T(u8"huge.vq");
  ASSERT_TRUE(reader.CreateMemoryFile(name.c_str(), name.c_str()));
  EXPECT_EQ(Lookup(reader, u8"far/z"), "zz");
}

}  // namespace
