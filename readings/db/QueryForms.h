#pragma once
// The condition forms of the accessors' queries and the reading of integer columns. A condition
// names its column; the value always travels as a bound parameter ("?").
#include <string>

namespace query_forms {

// "column LIKE ?" with ContainsPattern(value) bound: every text that contains the value. A percent
// sign or underscore inside the value keeps its wildcard meaning.
inline std::string ContainsPattern(const std::string& value) { return "%" + value + "%"; }

// The column equals the bound value, or is empty, or is NULL: an empty condition matches any value.
inline std::string OptionalEquals(const std::string& column) {
  return "(" + column + " = ? OR " + column + " = '' OR " + column + " IS NULL)";
}

// The column contains the bound value (bind ContainsPattern(value)), or is empty, or is NULL.
inline std::string OptionalContains(const std::string& column) {
  return "(" + column + " LIKE ? OR " + column + " = '' OR " + column + " IS NULL)";
}

// The column's text is a prefix of the bound value, so an empty or NULL column matches any value.
inline std::string PrefixOf(const std::string& column) {
  const std::string text = "IFNULL(" + column + ", '')";
  return "substr(?, 1, length(" + text + ")) = " + text;
}

// An integer column by its leading digits: blanks skipped, an optional sign, digits up to the first
// other character; 0 when there is none.
int ColumnInt(const std::string& text);

}  // namespace query_forms
