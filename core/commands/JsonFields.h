#pragma once
// Reading and writing record fields as JSON. Reading converts a member by the record rules (an
// absent key or null gives the zero of the type; a string read as an integer gives the decimal
// number at its start) and never throws: a value of the wrong shape reads as the zero and is noted
// in a JsonReadError, so the caller can refuse the whole record.
#include <json/value.h>

#include <string>
#include <vector>

// The first conversion failure met while reading one record; later ones are ignored.
struct JsonReadError {
  bool failed = false;
  std::string message;
  void Fail(const char* text) {
    if (!failed) {
      failed = true;
      message = text;
    }
  }
};

// Conversions of one JSON value. error may be null when the caller does not need to know.
int ReadJsonInt(const Json::Value& value, JsonReadError* error);
bool ReadJsonBool(const Json::Value& value, JsonReadError* error);
std::string ReadJsonText(const Json::Value& value, JsonReadError* error);

// A record reads from an object or from null; anything else is a conversion failure. Returns the
// member under key, or null when the value is not an object or lacks it.
const Json::Value& JsonMember(const Json::Value& record, const char* key, JsonReadError* error);

// The elements of a list member, by the record rules: from index 0 up to the first absent or null
// element, or (whole) every element in order. A null or absent member gives none; a member that
// is neither an array nor null is a conversion failure.
std::vector<const Json::Value*> JsonListElements(const Json::Value& list, bool whole, JsonReadError* error);

// Reads a list of texts or integers by the rules above.
std::vector<std::string> ReadJsonTextList(const Json::Value& list, JsonReadError* error, bool whole = false);
std::vector<int> ReadJsonIntList(const Json::Value& list, JsonReadError* error, bool whole = false);

// Writes a list: null when empty, else an array of what write returns for each element.
template <typename T, typename Write>
Json::Value WriteJsonList(const std::vector<T>& list, Write write) {
  Json::Value out;
  Json::ArrayIndex i = 0;
  for (const T& item : list) out[i++] = write(item);
  return out;
}

// Reads a list of records of type R (each built by its reading constructor R(const Json::Value&,
// JsonReadError*)), by the rules above.
template <typename R>
std::vector<R> ReadJsonRecordList(const Json::Value& list, JsonReadError* error, bool whole = false) {
  std::vector<R> out;
  for (const Json::Value* element : JsonListElements(list, whole, error)) out.emplace_back(*element, error);
  return out;
}

// Builds a record of type R from outside JSON. On a conversion failure returns false, leaves out
// unchanged and, when message is given, says why.
template <typename R>
bool ReadJsonRecord(const Json::Value& json, R& out, std::string* message = nullptr) {
  JsonReadError error;
  R record(json, &error);
  if (error.failed) {
    if (message) *message = error.message;
    return false;
  }
  out = std::move(record);
  return true;
}
