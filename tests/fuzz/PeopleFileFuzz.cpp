// Fuzz target for the people file: any text either is no people file or reads to persons, and
// every person read, written again and read back, is the same person.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/PeopleExportFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<PeopleInfo> persons;
  if (!ReadPeopleFileText(text, persons)) {
    if (!persons.empty()) std::abort();
    return 0;
  }
  PeopleInfoList list;
  for (const PeopleInfo& p : persons) list.vecPeople.push_back(MakePeopleInfoOpt(p));
  std::vector<PeopleInfo> again;
  if (!ReadPeopleFileText(WritePeopleFileText(list), again) || again.size() != persons.size()) std::abort();
  for (std::size_t i = 0; i < persons.size(); ++i) {
    if (again[i] != persons[i]) std::abort();
  }
  return 0;
}
