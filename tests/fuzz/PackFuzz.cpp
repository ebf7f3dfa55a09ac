// libFuzzer target for the pack format reader: any bytes, read as a wide or a narrow pack, with
// look-ups of the folders and entries the index names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pack/PackFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t unit = (data[0] & 1) ? 2 : 1;
  const pack::PackView view({data + 1, size - 1}, unit);
  pack::Folder last;
  const auto found = view.FindFolder(u"Image/Normal", &last);
  for (const pack::Folder& folder : {found.value_or(last), last}) {
    for (const std::u16string& name : {std::u16string(u"Image/Normal/a.png"), last.name + u"/a", std::u16string()}) {
      const pack::EntryResult r = view.FindEntry(folder, name);
      if (r.status == pack::Lookup::Found && (r.offset > size - 1 || r.size > size - 1 - r.offset)) __builtin_trap();
    }
  }
  return 0;
}
