#include "online/ReplyJson.h"

#include <json/reader.h>

#include <memory>

#include "platform/base/CodePage.h"

namespace {

constexpr int kNestingLimit = 200;

// Converts every string of value from UTF-8 to GBK; false when one holds a zero character.
bool StringsToGbk(Json::Value& value) {
  switch (value.type()) {
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      value.getString(&begin, &end);
      const std::string_view text(begin, static_cast<std::size_t>(end - begin));
      if (text.find('\0') != std::string_view::npos) return false;
      value = Json::Value(platform::Utf8ToGbk(text));
      return true;
    }
    case Json::arrayValue:
      for (Json::Value& element : value) {
        if (!StringsToGbk(element)) return false;
      }
      return true;
    case Json::objectValue: {
      Json::Value converted(Json::objectValue);
      for (const std::string& name : value.getMemberNames()) {
        if (name.find('\0') != std::string::npos) return false;
        Json::Value member = value[name];
        if (!StringsToGbk(member)) return false;
        converted[platform::Utf8ToGbk(name)] = std::move(member);
      }
      value = std::move(converted);
      return true;
    }
    default:
      return true;
  }
}

bool ParseUtf8(const std::string& utf8, Json::Value& out) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["allowComments"] = false;
  builder["failIfExtra"] = true;
  builder["allowTrailingCommas"] = false;
  builder["stackLimit"] = kNestingLimit;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  try {
    if (!reader->parse(utf8.data(), utf8.data() + utf8.size(), &value, &errors)) return false;
  } catch (const std::exception&) {
    return false;  // the reader throws past its nesting limit
  }
  if (!StringsToGbk(value)) return false;
  out = std::move(value);
  return true;
}

}  // namespace

bool ParseReplyJson(std::wstring_view text, Json::Value& out) { return ParseUtf8(platform::WideToUtf8(text), out); }

bool ParseReplyJsonA(std::string_view text, Json::Value& out) { return ParseUtf8(platform::GbkToUtf8(text), out); }
