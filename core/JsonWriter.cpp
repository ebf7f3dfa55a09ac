#include "core/JsonWriter.h"

#include <json/writer.h>

#include "core/StringHelpers.h"

namespace {

void WriteValue(const Json::Value& value, std::string& out) {
  switch (value.type()) {
    case Json::nullValue:
      out += "null";
      break;
    case Json::intValue:
      out += Json::valueToString(value.asLargestInt());
      break;
    case Json::uintValue:
      out += Json::valueToString(value.asLargestUInt());
      break;
    case Json::realValue:
      out += Json::valueToString(value.asDouble());
      break;
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      value.getString(&begin, &end);
      // Texts are zero-terminated GBK strings: a zero byte ends them as it ends a C string.
      out += QuoteJsonString(begin ? std::string(begin, end).c_str() : "");
      break;
    }
    case Json::booleanValue:
      out += value.asBool() ? "true" : "false";
      break;
    case Json::arrayValue: {
      out += '[';
      const Json::ArrayIndex size = value.size();
      for (Json::ArrayIndex i = 0; i < size; ++i) {
        if (i > 0) out += ',';
        WriteValue(value[i], out);
      }
      out += ']';
      break;
    }
    case Json::objectValue: {
      out += '{';
      bool first = true;
      // Members come out in the library's order, which is ascending byte order of the keys.
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ',';
        first = false;
        out += QuoteJsonString(it.name().c_str());
        out += ':';
        WriteValue(*it, out);
      }
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string JsonFastWriter::write(const Json::Value& root) const {
  std::string out;
  WriteValue(root, out);
  out += '\n';
  return out;
}

std::string WriteJson(const Json::Value& root) { return JsonFastWriter().write(root); }
