// The image-pack reader, built wide (UNICODE: Miskar) and narrow (TIRSEL_NARROW: Tirsel).
#include "pack/Tirsel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "pack/PackFormat.h"
#include "pack/PackMapping.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gdi/GdiPlusImage.h"

#if defined(UNICODE) == defined(TIRSEL_NARROW)
#error "Build the reader either with UNICODE (wide) or with TIRSEL_NARROW (narrow)"
#endif

using Text = std::basic_string<TirselChar>;

namespace {

#ifdef TIRSEL_NARROW
// Bytes per name unit, passed to PackView; it must agree with the pack's build, since record size
// and name lengths follow from it.
constexpr std::size_t kUnitSize = 1;
#else
constexpr std::size_t kUnitSize = 2;
#endif
constexpr std::size_t kChunk = 65536;
constexpr std::uint64_t kMaxPackSize = 0xFFFFFFFFull;  // sizes are kept in 32 bits

// The open pack file, closed when the last reader holding it lets go.
struct Descriptor {
  // Takes over f. FileRef copies share one Descriptor through a shared_ptr, so the file is closed
  // once.
  explicit Descriptor(int f) : fd(f) {}
  ~Descriptor() { close(fd); }
  int fd;
};

// Name units as the pack stores them: UTF-16 in wide packs, ANSI bytes in narrow ones.
std::u16string ToUnits(const Text& text) {
  std::u16string out;
  for (TirselChar c : text) {
#ifdef TIRSEL_NARROW
    // Going through unsigned char stops sign extension: byte 0xE9 becomes 0x00E9, as PackView
    // reads it, and not 0xFFE9.
    out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
#else
    const auto cp = static_cast<std::uint32_t>(c);
    // Where wchar_t has 32 bits, a character above 0xFFFF must be split into a surrogate pair to
    // match the stored UTF-16. For 0x1F600 the remainder is 0xF600, which gives 0xD83D and 0xDE00.
    if (cp > 0xFFFF && cp <= 0x10FFFF) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
#endif
  }
  return out;
}

std::wstring ToWideText(const Text& text) {
#ifdef TIRSEL_NARROW
  return platform::ToWide(text, CP_ACP);
#else
  return text;
#endif
}

Text FromWideText(const std::wstring& text) {
#ifdef TIRSEL_NARROW
  return platform::FromWide(text, CP_ACP);
#else
  return text;
#endif
}

std::filesystem::path ToPath(const Text& text) { return platform::PathFromWide(ToWideText(text)); }

// The key a mapping is registered under: the name's UTF-8 text.
std::string MappingKey(const TirselChar* name) { return name ? platform::WideToUtf8(ToWideText(name)) : std::string(); }

Text ProgramFolderText() { return FromWideText(platform::PathToWide(platform::ProgramFolder())); }

constexpr TirselChar kBackslash[] = {TirselChar('\\'), TirselChar(0)};
constexpr TirselChar kSlash[] = {TirselChar('/'), TirselChar(0)};

}  // namespace

// The heap object behind m_hFile. Copying it adds a holder of the same open file.
struct CTirsel::FileRef {
  std::shared_ptr<Descriptor> descriptor;
};

// The heap object behind m_hMapping; its shared pointer keeps m_pView mapped.
struct CTirsel::MappingRef {
  std::shared_ptr<const pack::Mapping> mapping;
};

CTirsel::CTirsel() = default;

CTirsel::~CTirsel() { Destory(); }

// Assignment releases what this reader holds first, so it relies on the handle members starting
// out null.
CTirsel::CTirsel(const CTirsel& other) { *this = other; }

// Both readers then share one file and one mapping, so m_pView stays good in the copy after the
// other is closed. Without the self test, Destory would empty the source before it is copied.
CTirsel& CTirsel::operator=(const CTirsel& other) {
  if (this == &other) return *this;
  Destory();
  if (other.m_hFile) m_hFile = new FileRef(*static_cast<FileRef*>(other.m_hFile));
  if (other.m_hMapping) m_hMapping = new MappingRef(*static_cast<MappingRef*>(other.m_hMapping));
  m_pView = other.m_pView;
  m_dwSize = other.m_dwSize;
  m_retired = other.m_retired;
  return *this;
}

// Closes the current pack. With keepViewAlive the mapping moves to m_retired before its holder is
// deleted, so pointers from GetDataBuff stay mapped; without it they may dangle once the last
// holder is gone. Calling it with no pack open does nothing harmful, as deleting null is allowed.
void CTirsel::Release(bool keepViewAlive) {
  auto* mapping = static_cast<MappingRef*>(m_hMapping);
  // Each view is kept once, however often the same pack is opened again.
  if (keepViewAlive && mapping && mapping->mapping &&
      std::find(m_retired.begin(), m_retired.end(), mapping->mapping) == m_retired.end())
    m_retired.push_back(mapping->mapping);
  delete static_cast<FileRef*>(m_hFile);
  delete mapping;
  m_hFile = nullptr;
  m_hMapping = nullptr;
  m_pView = nullptr;
  m_dwSize = 0;
}

void CTirsel::Destory() {
  Release(false);
  // Pointers from earlier packs end here too, unless another reader or copy holds the same
  // mapping.
  m_retired.clear();
}

// Maps the file when no live mapping has mapName; OpenMemoryFile only joins one that exists and
// fails otherwise.
bool CTirsel::CreateMemoryFile(const TirselChar* packName, const TirselChar* mapName) {
  return Open(packName, mapName, true);
}

bool CTirsel::OpenMemoryFile(const TirselChar* packName, const TirselChar* mapName) {
  return Open(packName, mapName, false);
}

// The old pack is released before anything is checked, so a failed call leaves the reader closed,
// not on its former pack. packName is taken relative to the program folder.
bool CTirsel::Open(const TirselChar* packName, const TirselChar* mapName, bool create) {
  // Data pointers into a pack this reader held stay readable until Destory or destruction.
  Release(true);
  TirselChar full[MAX_PATH];
  if (!packName || !GetFullPath(packName, full)) return false;
  const std::filesystem::path path = ToPath(full);
  struct stat st {};
  // The pack is opened for reading and writing, so a file marked read-only is not opened.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return false;
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  auto descriptor = std::make_shared<Descriptor>(fd);
  // descriptor already owns fd, so each return from here on closes it. An empty file cannot be
  // mapped, and a larger one would not fit m_dwSize.
  if (fstat(fd, &st) != 0 || st.st_size <= 0 || static_cast<std::uint64_t>(st.st_size) > kMaxPackSize) return false;
  const std::string key = MappingKey(mapName);
  // An empty key finds nothing: an unnamed pack gets a mapping of its own from CreateMemoryFile
  // and is refused by OpenMemoryFile.
  std::shared_ptr<const pack::Mapping> mapping = pack::Mapping::Find(key);
  if (!mapping) {
    if (!create) return false;
    mapping = pack::Mapping::Create(fd, static_cast<std::size_t>(st.st_size), key);
    if (!mapping) return false;
  }
  // The members are set only after the last step that returns false, so they are not left half
  // filled by such a failure.
  m_hFile = new FileRef{std::move(descriptor)};
  m_hMapping = new MappingRef{mapping};
  m_pView = const_cast<BYTE*>(mapping->Data());
  m_dwSize = static_cast<DWORD>(st.st_size);
  return true;
}

// output must have room for MAX_PATH characters. A path that does not fit with its NUL is refused,
// leaving output empty, not cut.
bool CTirsel::GetFullPath(const TirselChar* name, TirselChar* output) {
  if (!output) return false;
  output[0] = TirselChar(0);
  if (!name) return false;
  const Text path = ProgramFolderText() + TirselChar('/') + Text(name);
  if (path.size() + 1 > static_cast<std::size_t>(MAX_PATH)) return false;
  std::copy(path.begin(), path.end(), output);
  output[path.size()] = TirselChar(0);
  return true;
}

// Replaces each occurrence from left to right. Replacement text is not searched again: "a" to "aa"
// turns "aba" into "aabaa". The source is copied first, so destination may be the same buffer.
bool CTirsel::SubRepace(const TirselChar* source, TirselChar* destination, std::size_t capacity,
                        const TirselChar* pattern, const TirselChar* replacement) {
  if (!source || !destination || capacity == 0) return false;
  // A null pattern counts as empty and leaves the text unchanged; a null replacement deletes each
  // match.
  const Text src(source), from(pattern ? pattern : Text().c_str()), to(replacement ? replacement : Text().c_str());
  Text out;
  for (std::size_t i = 0; i < src.size();) {
    // An empty pattern would match everywhere without moving i forward, and the loop would not
    // end.
    if (!from.empty() && src.compare(i, from.size(), from) == 0) {
      out += to;
      i += from.size();
    } else {
      out += src[i++];
    }
  }
  // A result that is too long gives an empty destination; a part of it is not delivered.
  if (out.size() + 1 > capacity) {
    destination[0] = TirselChar(0);
    return false;
  }
  std::copy(out.begin(), out.end(), destination);
  destination[out.size()] = TirselChar(0);
  return true;
}

// Finds the index record of the entry's folder, the part before the last "/": for "a/b/c.png" that
// is "a/b". When no folder matches, record still receives the last one read, so only the return
// value tells whether it was found.
bool CTirsel::GetFilePost(PAKC_INDEX_INFO& record, const TirselChar* entryName) {
  auto* ref = static_cast<MappingRef*>(m_hMapping);
  if (!entryName || !ref || !m_pView) return false;
  const std::u16string units = ToUnits(entryName);
  const std::size_t slash = units.rfind(u'/');
  if (slash == std::u16string::npos) return false;
  // The readable size is taken afresh for each look-up, because the file may have become shorter
  // since it was mapped.
  const pack::PackView view({ref->mapping->Data(), ref->mapping->Readable()}, kUnitSize);
  pack::Folder last;
  last.name = u"";
  const std::optional<pack::Folder> found = view.FindFolder(units.substr(0, slash), &last);
  const pack::Folder& r = found ? *found : last;
  record.highPart = r.high;
  record.reserved = r.reserved;
  record.lowPart = r.low;
  // A record without a terminator can carry 100 units; stopping at 99 leaves room for the NUL.
  const std::size_t n = std::min(r.name.size(), pack::kFolderUnits - 1);
  for (std::size_t i = 0; i < n; ++i) record.folderName[i] = static_cast<TirselChar>(r.name[i]);
  record.folderName[n] = TirselChar(0);
  return found.has_value();
}

// Returns a pointer into the mapping, not a copy: the caller must neither free it nor write to it,
// as the pages are read-only. size is set only on success.
char* CTirsel::GetDataBuff(DWORD& size, const TirselChar* entryName) {
  auto* ref = static_cast<MappingRef*>(m_hMapping);
  if (!entryName || !ref || !m_pView) return nullptr;
  PAKC_INDEX_INFO record{};
  if (!GetFilePost(record, entryName)) return nullptr;
  const pack::PackView view({ref->mapping->Data(), ref->mapping->Readable()}, kUnitSize);
  pack::Folder folder;
  folder.high = record.highPart;
  folder.low = record.lowPart;
  // The whole entry name is looked up, folder included, so a block has to store "a/b/c.png" and
  // not just "c.png".
  const pack::EntryResult entry = view.FindEntry(folder, ToUnits(entryName));
  switch (entry.status) {
    case pack::Lookup::Found:
      size = static_cast<DWORD>(entry.size);
      return reinterpret_cast<char*>(m_pView) + entry.offset;
    case pack::Lookup::NegativeLength:
      // A damaged block closes the pack; the view stays mapped for pointers already handed out.
      Release(true);
      return nullptr;
    // A missing entry or a Damaged block leaves the pack open; only a negative name length closes
    // it.
    default: return nullptr;
  }
}

// Writes one entry's data to outPath, which is used as given and not placed under the program
// folder. On failure a regular output file is removed, so no partial copy stays behind.
bool CTirsel::CreateTempFile(TirselChar* entryName, TirselChar* outPath) {
  if (!entryName || !outPath) return false;
  DWORD size = 0;
  const char* data = GetDataBuff(size, entryName);
  if (!data) return false;
  // This extra holder keeps the pages mapped for the whole copy.
  const std::shared_ptr<const pack::Mapping> mapping = static_cast<MappingRef*>(m_hMapping)->mapping;
  // Readable counts from the start of the mapping, so the entry's place there is needed for the
  // check in the loop.
  const std::size_t start = static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(data) - mapping->Data());
  const std::filesystem::path path = ToPath(outPath);
  std::error_code ec;
  // A read-only output file is made writable first, so it can be overwritten.
  if (std::filesystem::is_regular_file(path, ec))
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  // Only a regular file is removed after a failed write: a device or pipe named as the output
  // belongs to someone else.
  struct stat st {};
  const bool regular = fstat(fileno(out), &st) == 0 && S_ISREG(st.st_mode);
  // Without nothrow, a failed allocation would leave the function with out still open; this way it
  // goes through the clean-up below.
  char* buffer = new (std::nothrow) char[kChunk];
  bool ok = buffer != nullptr;
  // 150000 bytes are written as 65536, 65536 and 18928. An entry of size 0 skips the loop and
  // gives an empty file and true.
  for (std::size_t done = 0; ok && done < size;) {
    const std::size_t n = std::min<std::size_t>(kChunk, size - done);
    // The pack may have been cut short since the look-up: nothing past its present end is read.
    if (start + done + n > mapping->Readable()) {
      ok = false;
      break;
    }
    std::memcpy(buffer, data + done, n);
    ok = std::fwrite(buffer, 1, n, out) == n;
    done += n;
  }
  delete[] buffer;
  // fclose stands first so that it runs even after a failed write. It also flushes the last
  // buffered bytes, so its result counts.
  ok = (std::fclose(out) == 0) && ok;
  if (!ok && regular) std::filesystem::remove(path, ec);
  return ok;
}

namespace {

// "\" counts as "/" in picture names, as it does on the original platform. The path has no fixed
// length limit here.
Gdiplus::Image* LoadPicture(const Text& path, bool (*replace)(const TirselChar*, TirselChar*, std::size_t,
                                                               const TirselChar*, const TirselChar*)) {
  // One character replaces one character, so the length stays the same and the path plus its NUL
  // fits.
  std::vector<TirselChar> buffer(path.size() + 1);
  replace(path.c_str(), buffer.data(), buffer.size(), kBackslash, kSlash);
  // The caller owns the image; null means that memory ran out.
  return new (std::nothrow) Gdiplus::Image(ToWideText(buffer.data()).c_str());
}

}  // namespace

#ifdef TIRSEL_NARROW
Gdiplus::Image* CTirsel::FromFile(const char* name) {
  if (!name) return new (std::nothrow) Gdiplus::Image(nullptr);
  return LoadPicture(ProgramFolderText() + '/' + Text(name), &SubRepace);
}
#else
// A nonzero relative puts the name under the program folder; zero uses it as it stands.
Gdiplus::Image* CTirsel::FromFile(const wchar_t* name, int relative) {
  if (!name) return new (std::nothrow) Gdiplus::Image(nullptr);
  return LoadPicture(relative ? ProgramFolderText() + L'/' + Text(name) : Text(name), &SubRepace);
}
#endif

// Takes the size and pointer that GetDataBuff delivers, so a failed look-up passed on as null
// gives a null image.
Gdiplus::Image* CTirsel::GetImage(DWORD size, char* bytes) {
  if (!bytes) return nullptr;
  return Gdiplus::DecodeImageBytes(bytes, size);
}
