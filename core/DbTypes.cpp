#include "core/DbTypes.h"

namespace {

struct ResultDbEntry {
  int type;
  std::string_view file;
};

constexpr ResultDbEntry kResultDbs[] = {
    {1, "MainResult.db"},  {2, "ZwResult.db"},      {3, "BzResult.db"},      {4, "NameResult.db"},
    {5, "MatchResult.db"}, {6, "CustomResult.db"},  {7, "MentalResult.db"},  {11, "SimpleResult.db"},
    {12, "ProResult.db"},
};

}  // namespace

std::string_view ResultDbFile(int type) {
  for (const auto& entry : kResultDbs) {
    if (entry.type == type) return entry.file;
  }
  return {};
}
