// Fuzz target for image packs: the first byte picks wide (odd) or narrow names, the rest is a pack.
// The format reader looks up folders and entries the index names, and every entry it finds lies
// inside the pack. A wide pack is also written to a file and read the way the program reads
// packs: mapped by the reader, one entry copied out.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "pack/PackFormat.h"
#include "pack/Tirsel.h"
#include "platform/base/ProgramFolder.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

void ReadAsFile(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fuzz::ScratchFolder() / "fuzz.vq";
  fuzz::WriteFile(file, data, size);
  const std::wstring pack = platform::PathToWide(file);
  std::wstring out = platform::PathToWide(fuzz::ScratchFolder() / "entry.out");
  std::wstring entry = L"Image/Normal/a.png";
  CTirsel reader;
  if (!reader.CreateMemoryFile(pack.c_str(), nullptr)) return;
  reader.CreateTempFile(entry.data(), out.data());
  reader.Destory();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t unit = (data[0] & 1) ? 2 : 1;
  const pack::PackView view({data + 1, size - 1}, unit);
  pack::Folder last;
  const auto found = view.FindFolder(u"Image/Normal", &last);
  for (const pack::Folder& folder : {found.value_or(last), last}) {
    for (const std::u16string& name : {std::u16string(u"Image/Normal/a.png"), last.name + u"/a", std::u16string()}) {
      const pack::EntryResult r = view.FindEntry(folder, name);
      fuzz::Check(r.status != pack::Lookup::Found || (r.offset <= size - 1 && r.size <= size - 1 - r.offset),
                  "a found entry lies inside the pack");
    }
  }
  if (unit == 2) ReadAsFile(data + 1, size - 1);
  return 0;
}
