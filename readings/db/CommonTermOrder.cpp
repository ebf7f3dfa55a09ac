/*
 * Splits a text at its spaces and writes it back with the common terms first.
 */
#include "readings/db/CommonTermOrder.h"

void OrderCommonTerms(std::string& text, const std::string& termList) {
  std::string common;
  std::string others;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = text.find(' ', start);
    const std::string token =
        text.substr(start, space == std::string::npos ? std::string::npos : space - start);
    std::string& group = termList.find(token) != std::string::npos ? common : others;
    group += token;
    group += ' ';
    if (space == std::string::npos) break;
    start = space + 1;
  }
  // This space replaces the one popped from common: "a b c" with b common becomes "b" and " a c".
  if (!common.empty()) others.insert(others.begin(), ' ');
  if (!common.empty()) common.pop_back();
  if (!others.empty()) others.pop_back();
  text = common + others;
}
