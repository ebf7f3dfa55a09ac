#pragma once
// The common-term ordering of a list of almanac terms. The text is cut at every single space (two
// spaces in a row, or a space at the end, give an empty token); a token that occurs anywhere in
// termList as GBK bytes is common (so are a part of a term and the empty token). With A the common
// tokens and B the others, each token followed by one space and each group in the text's order, a
// space is put before B when A is not empty, and the text becomes A and B each without its last byte.
#include <string>

void OrderCommonTerms(std::string& text, const std::string& termList);
