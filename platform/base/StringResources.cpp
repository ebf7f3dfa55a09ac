/*
 * Keeps one process-wide table of texts by id, filled by RegisterStrings and read by
 * FindStringResource under the same mutex.
 */
#include "platform/base/StringResources.h"

#include <map>
#include <mutex>

namespace platform {
namespace {
std::mutex g_stringsMutex;
std::map<UINT, std::wstring>& Strings() {
  static auto* map = new std::map<UINT, std::wstring>();
  return *map;
}
}  // namespace

void RegisterStrings(const StringResource* table, std::size_t count) {
  std::lock_guard lock(g_stringsMutex);
  // A null text is stored as an empty one, so its id still counts as registered.
  for (std::size_t i = 0; i < count; ++i) Strings()[table[i].id] = table[i].text ? table[i].text : L"";
}

std::optional<std::wstring> FindStringResource(UINT id) {
  std::lock_guard lock(g_stringsMutex);
  auto it = Strings().find(id);
  if (it == Strings().end()) return std::nullopt;
  return it->second;
}

}  // namespace platform
