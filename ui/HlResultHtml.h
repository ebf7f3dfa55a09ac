#pragma once
// The HTML text of the search result page's result element: one title block per searched term,
// followed by one block per day with its date line and its suitable and avoid lists. Every text
// from the records is escaped, so markup in a term or a list shows as text. Each term of a list and
// each part of a date line is one unbreakable piece, so the page's lines end only between terms,
// never inside a word like "归宁" or a date like "2026年11月9日": its characters are tied by word
// joiners (U+2060), which the page's layout keeps on one line; a piece with a bold part, which
// the joiners cannot tie across, is an inline block of class "term". Both draw the same; the
// joined text lays out at a fraction of the cost of a block per term.
#include <cstdint>
#include <string>
#include <vector>

#include "core/commands/Dorrin_HDJR.h"
#include "core/commands/ListTextRecords.h"
#include "ui/HtmlEscape.h"

namespace ui {

// The modern wording of a classic term: the last entry of the list with that exact classic name;
// empty when none has it.
std::wstring FindModernName(const COMUSENAME& terms, const std::string& classic);

// A list's terms (or, with dateParts, a date line's parts, also cut before an opening bracket) as
// unbreakable pieces, escaped, each occurrence of bold inside a piece set in <b> (such a piece as
// an inline block).
std::wstring UnbreakablePieces(const std::wstring& text, const std::wstring& bold, bool dateParts);

// The page's rows up to the first day block past dayLimit: that block and everything after it are
// left out. A title always gives its term's whole count of days.
std::wstring BuildResultHtml(const std::vector<Dorrin_HDJR>& results, const COMUSENAME& terms,
                             std::size_t dayLimit = SIZE_MAX);

// The day blocks of all the results.
std::size_t CountDays(const std::vector<Dorrin_HDJR>& results);

}  // namespace ui
