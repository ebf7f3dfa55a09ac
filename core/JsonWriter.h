#pragma once
// The compact JSON writer every JSON text of the program goes through: members in ascending byte
// order of their keys, no spaces, keys and strings quoted by QuoteJsonString, one newline at the end.
#include <json/value.h>

#include <string>

class JsonFastWriter {
 public:
  std::string write(const Json::Value& root) const;
};

// JsonFastWriter().write(root).
std::string WriteJson(const Json::Value& root);
