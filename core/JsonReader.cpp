#include "core/JsonReader.h"

#include <json/reader.h>

#include <memory>

#include "platform/base/CodePage.h"

namespace {

Json::Value ToGbk(const Json::Value& value) {
  switch (value.type()) {
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      value.getString(&begin, &end);
      return Json::Value(platform::Utf8ToGbk(std::string_view(begin, static_cast<std::size_t>(end - begin))));
    }
    case Json::arrayValue: {
      Json::Value out(Json::arrayValue);
      for (const Json::Value& element : value) out.append(ToGbk(element));
      return out;
    }
    case Json::objectValue: {
      Json::Value out(Json::objectValue);
      for (auto it = value.begin(); it != value.end(); ++it) out[platform::Utf8ToGbk(it.name())] = ToGbk(*it);
      return out;
    }
    default:
      return value;
  }
}

}  // namespace

bool ParseJsonGbk(const std::string& gbkText, Json::Value& out, std::string* errors) {
  const std::string utf8 = platform::GbkToUtf8(gbkText);
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value parsed;
  std::string messages;
  const bool ok = reader->parse(utf8.data(), utf8.data() + utf8.size(), &parsed, &messages);
  if (errors) *errors = messages;
  out = ok ? ToGbk(parsed) : Json::Value();
  return ok;
}
