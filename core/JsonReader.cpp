#include "core/JsonReader.h"

#include <json/reader.h>

#include <exception>
#include <memory>

#include "platform/base/CodePage.h"

Json::Value JsonStringsToGbk(const Json::Value& value) {
  switch (value.type()) {
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      value.getString(&begin, &end);
      return Json::Value(platform::Utf8ToGbk(std::string_view(begin, static_cast<std::size_t>(end - begin))));
    }
    case Json::arrayValue: {
      Json::Value out(Json::arrayValue);
      for (const Json::Value& element : value) out.append(JsonStringsToGbk(element));
      return out;
    }
    case Json::objectValue: {
      Json::Value out(Json::objectValue);
      for (auto it = value.begin(); it != value.end(); ++it) out[platform::Utf8ToGbk(it.name())] = JsonStringsToGbk(*it);
      return out;
    }
    default:
      return value;
  }
}

bool ParseJsonGbk(const std::string& gbkText, Json::Value& out, std::string* errors) {
  const std::string utf8 = platform::GbkToUtf8(gbkText);
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value parsed;
  std::string messages;
  bool ok = false;
  try {
    ok = reader->parse(utf8.data(), utf8.data() + utf8.size(), &parsed, &messages);
  } catch (const std::exception& e) {
    messages = e.what();  // the reader throws past its nesting limit
  }
  if (errors) *errors = messages;
  out = ok ? JsonStringsToGbk(parsed) : Json::Value();
  return ok;
}
