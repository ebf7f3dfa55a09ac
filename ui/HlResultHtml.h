#pragma once
// The HTML text of the search result page's result element: one title block per searched term,
// followed by one block per day with its date line and its suitable and avoid lists. Every text
// from the records is escaped, so markup in a term or a list shows as text.
#include <string>
#include <vector>

#include "core/commands/Dorrin_HDJR.h"
#include "core/commands/ListTextRecords.h"
#include "ui/HtmlEscape.h"

namespace ui {

// The modern wording of a classic term: the last entry of the list with that exact classic name;
// empty when none has it.
std::wstring FindModernName(const COMUSENAME& terms, const std::string& classic);

std::wstring BuildResultHtml(const std::vector<Dorrin_HDJR>& results, const COMUSENAME& terms);

}  // namespace ui
