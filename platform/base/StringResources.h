#pragma once
// The string table of the program: texts registered by id as C++ data, found by LoadString
// (CStringW::LoadString and the window layer's LoadStringW).
#include <cstddef>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"

namespace platform {

struct StringResource {
  UINT id;
  const wchar_t* text;
};
// Makes strings findable by id; a later registration of an id replaces the earlier one.
void RegisterStrings(const StringResource* table, std::size_t count);
// The text of id; nothing when it was never registered.
std::optional<std::wstring> FindStringResource(UINT id);

}  // namespace platform
