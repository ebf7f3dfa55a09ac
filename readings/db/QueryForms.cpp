/*
 * Forwards integer column reading to LeadingInt, keeping core/StringHelpers.h out of the header.
 */
#include "readings/db/QueryForms.h"

#include "core/StringHelpers.h"

namespace query_forms {

int ColumnInt(const std::string& text) { return LeadingInt(text); }

}  // namespace query_forms
