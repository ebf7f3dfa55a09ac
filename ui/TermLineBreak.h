#pragma once
// Line breaking for lists of almanac terms ("嫁娶 纳采 订盟 ..."): lines end between terms, so a
// word like "纳采" never splits across two lines; only a term longer than a whole line is cut
// inside: it starts a line of its own and is cut where each line is full.
#include <functional>
#include <string>
#include <vector>

namespace ui {

// The text cut into its terms, each with the separators (blanks, punctuation) that follow it; the
// pieces joined give the text again. Lines may end only between two pieces.
std::vector<std::wstring> SplitTerms(const std::wstring& text);

// The text with a line feed wherever a line of the given width ends. Terms are separated by blanks
// or punctuation; a separator stays with the term before it, blanks at a line's end are dropped
// (they take no room there). A line's width is the sum of its characters' widths (charWidth), so
// each line the answer holds fits when cut by that sum. Line feeds in the text are kept.
std::wstring BreakBetweenTerms(const std::wstring& text, int width, const std::function<int(wchar_t)>& charWidth);

}  // namespace ui
