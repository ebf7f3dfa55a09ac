#include "online/ReplyJson.h"

#include <json/reader.h>

#include <memory>

#include "core/JsonReader.h"
#include "platform/base/CodePage.h"

namespace {

constexpr int kNestingLimit = 200;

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
  out = JsonStringsToGbk(value);
  return true;
}

}  // namespace

bool ParseReplyJson(std::wstring_view text, Json::Value& out) { return ParseUtf8(platform::WideToUtf8(text), out); }

bool ParseReplyJsonA(std::string_view text, Json::Value& out) { return ParseUtf8(platform::GbkToUtf8(text), out); }
