/*
 * Converts JSON values to the plain types of record fields without throwing on a wrong shape. The
 * scalar readers switch on the stored type, and the list readers pass each element that
 * JsonListElements selects to a scalar reader. All failures go to one shared JsonReadError, so
 * reading carries on with zero values and the caller checks once at the end.
 */
#include "core/commands/JsonFields.h"

#include <climits>
#include <cmath>

#include "core/StringHelpers.h"

namespace {

void Fail(JsonReadError* error, const char* message) {
  if (error) error->Fail(message);
}

}  // namespace

// A returned 0 may be a real zero, a null or a failure; only the error object tells them apart.
int ReadJsonInt(const Json::Value& value, JsonReadError* error) {
  switch (value.type()) {
    case Json::nullValue:
      return 0;
    case Json::intValue: {
      const Json::LargestInt v = value.asLargestInt();
      if (v < INT_MIN || v > INT_MAX) {
        Fail(error, "integer out of signed integer range");
        return 0;
      }
      return static_cast<int>(v);
    }
    case Json::uintValue: {
      const Json::LargestUInt v = value.asLargestUInt();
      if (v >= static_cast<Json::LargestUInt>(INT_MAX)) {
        Fail(error, "integer out of signed integer range");
        return 0;
      }
      return static_cast<int>(v);
    }
    case Json::realValue: {
      const double v = value.asDouble();
      // The negated test also refuses NaN, which fails every comparison. The range must be checked
      // before the cast, since converting an out-of-range double to int is undefined. A value of
      // -3.7 passes and becomes -3.
      if (!(v >= -2147483648.0 && v <= 2147483647.0)) {
        Fail(error, "Real out of signed integer range");
        return 0;
      }
      return static_cast<int>(std::trunc(v));
    }
    case Json::booleanValue:
      return value.asBool() ? 1 : 0;
    case Json::stringValue:
      return LeadingInt(value.asString());
    case Json::arrayValue:
    case Json::objectValue:
      break;
  }
  Fail(error, "Type is not convertible to int");
  return 0;
}

// Every JSON type has a truth value here, so the error object is not used.
bool ReadJsonBool(const Json::Value& value, JsonReadError*) {
  switch (value.type()) {
    case Json::nullValue:
      return false;
    case Json::intValue:
      return value.asLargestInt() != 0;
    case Json::uintValue:
      return value.asLargestUInt() != 0;
    case Json::realValue:
      return value.asDouble() != 0.0;
    case Json::booleanValue:
      return value.asBool();
    // Any non-empty string is true, including "false" and "0".
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      value.getString(&begin, &end);
      return begin != end;
    }
    case Json::arrayValue:
    case Json::objectValue:
      return value.size() != 0;
  }
  return false;
}

std::string ReadJsonText(const Json::Value& value, JsonReadError* error) {
  switch (value.type()) {
    case Json::nullValue:
      return std::string();
    case Json::stringValue:
      return value.asString();
    case Json::booleanValue:
      return value.asBool() ? "true" : "false";
    // Numbers are refused rather than formatted, as are arrays and objects.
    default:
      Fail(error, "Type is not convertible to string");
      return std::string();
  }
}

// The reference points into record or to the static null, so record must outlive its use. The
// lookup never adds a missing key.
const Json::Value& JsonMember(const Json::Value& record, const char* key, JsonReadError* error) {
  static const Json::Value null;
  if (record.isNull()) return null;
  if (!record.isObject()) {
    Fail(error, "Value is not an object");
    return null;
  }
  const Json::Value* member = record.find(key, key + std::char_traits<char>::length(key));
  return member ? *member : null;
}

// The pointers refer to elements of list and are valid only while it lives unchanged.
std::vector<const Json::Value*> JsonListElements(const Json::Value& list, bool whole, JsonReadError* error) {
  std::vector<const Json::Value*> out;
  if (list.isNull()) return out;
  if (!list.isArray()) {
    Fail(error, "Value is not an array");
    return out;
  }
  for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
    const Json::Value& element = list[i];
    // For 5, null, 7 this stops after 5; with whole set, all three are kept and the null later
    // reads as the zero of its type.
    if (!whole && element.isNull()) break;
    out.push_back(&element);
  }
  return out;
}

// An element that fails still adds an empty text, so positions hold while the error is noted.
std::vector<std::string> ReadJsonTextList(const Json::Value& list, JsonReadError* error, bool whole) {
  std::vector<std::string> out;
  for (const Json::Value* element : JsonListElements(list, whole, error)) out.push_back(ReadJsonText(*element, error));
  return out;
}

std::vector<int> ReadJsonIntList(const Json::Value& list, JsonReadError* error, bool whole) {
  std::vector<int> out;
  for (const Json::Value* element : JsonListElements(list, whole, error)) out.push_back(ReadJsonInt(*element, error));
  return out;
}
