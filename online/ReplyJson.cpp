#include "online/ReplyJson.h"

#include <json/reader.h>

#include <memory>
#include <new>

#include "core/JsonReader.h"
#include "platform/base/CodePage.h"

namespace {

constexpr int kNestingLimit = 200;

// The reader's tree of UTF-8 text; false for text that is not one JSON value, for nesting past the
// limit (the reader throws there) and when the tree does not fit in memory.
bool ParseUtf8Tree(std::string_view utf8, Json::Value& out, ReplyTail tail = ReplyTail::kRefused) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["allowComments"] = false;
  builder["failIfExtra"] = tail == ReplyTail::kRefused;
  builder["allowTrailingCommas"] = false;
  builder["stackLimit"] = kNestingLimit;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    return reader->parse(utf8.data(), utf8.data() + utf8.size(), &out, &errors);
  } catch (const std::exception&) {
    return false;
  }
}

bool ParseToGbk(const std::string& utf8, Json::Value& out) {
  Json::Value value;
  if (!ParseUtf8Tree(utf8, value)) return false;
  try {
    out = JsonStringsToGbk(value);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

bool ParseReplyJson(std::wstring_view text, Json::Value& out) { return ParseToGbk(platform::WideToUtf8(text), out); }

bool ParseReplyJsonA(std::string_view text, Json::Value& out) { return ParseToGbk(platform::GbkToUtf8(text), out); }

bool ParseReplyJsonUtf8(std::string_view utf8, Json::Value& out, ReplyTail tail) {
  Json::Value value;
  if (!ParseUtf8Tree(utf8, value, tail)) return false;
  out = std::move(value);
  return true;
}
