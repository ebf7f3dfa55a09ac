#include "online/ReplyJson.h"

#include <json/reader.h>

#include <algorithm>
#include <memory>
#include <new>

#include "core/JsonReader.h"
#include "platform/base/CodePage.h"

namespace {

constexpr int kNestingLimit = 200;
// The GBK text converted at a time; a piece ends after a byte below 0x40, which is neither a lead
// nor a trail byte of a GBK pair, so no character is split.
constexpr std::size_t kConvertPiece = 64 * 1024;

std::unique_ptr<Json::CharReader> StrictReader(ReplyTail tail) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["allowComments"] = false;
  builder["failIfExtra"] = tail == ReplyTail::kRefused;
  builder["allowTrailingCommas"] = false;
  builder["stackLimit"] = kNestingLimit;
  return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// The reader's tree of UTF-8 text; false for text that is not one JSON value, for nesting past the
// limit (the reader throws there) and when the tree does not fit in memory.
bool ParseWith(Json::CharReader& reader, std::string_view utf8, Json::Value& out) {
  std::string errors;
  try {
    return reader.parse(utf8.data(), utf8.data() + utf8.size(), &out, &errors);
  } catch (const std::exception&) {
    return false;
  }
}

bool ParseUtf8Tree(std::string_view utf8, Json::Value& out, ReplyTail tail = ReplyTail::kRefused) {
  return ParseWith(*StrictReader(tail), utf8, out);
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

std::string ReplyGbkToUtf8(std::string_view gbk) {
  std::size_t high = 0;
  for (char c : gbk) high += static_cast<unsigned char>(c) >= 0x80;
  std::string out;
  out.reserve(gbk.size() + high / 2);  // a GBK pair of two bytes is three bytes of UTF-8
  std::size_t at = 0;
  while (at < gbk.size()) {
    std::size_t end = std::min(gbk.size(), at + kConvertPiece);
    while (end < gbk.size() && static_cast<unsigned char>(gbk[end - 1]) >= 0x40) ++end;
    out += platform::GbkToUtf8(gbk.substr(at, end - at));
    at = end;
  }
  return out;
}

bool ParseReplyJson(std::wstring_view text, Json::Value& out) { return ParseToGbk(platform::WideToUtf8(text), out); }

bool ParseReplyJsonA(std::string_view text, Json::Value& out) { return ParseToGbk(ReplyGbkToUtf8(text), out); }

bool ParseReplyJsonUtf8(std::string_view utf8, Json::Value& out, ReplyTail tail) {
  Json::Value value;
  if (!ParseUtf8Tree(utf8, value, tail)) return false;
  out = std::move(value);
  return true;
}

namespace {

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && IsJsonSpace(text[at])) ++at;
  return at;
}

// The end of the list element that starts at start: the first "," or "]" outside every string and
// every bracket the element opens. npos when the text ends first. Only the boundaries are found
// here; the element's own text is checked when it is parsed.
std::size_t ElementEnd(std::string_view text, std::size_t start) {
  long depth = 0;
  bool inString = false;
  for (std::size_t at = start; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\') {
        ++at;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        ++depth;
        break;
      case ']':
      case '}':
        if (depth == 0) return at;
        --depth;
        break;
      case ',':
        if (depth == 0) return at;
        break;
      default:
        break;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool ForEachReplyElement(std::string_view utf8, const std::function<ElementStep(const Json::Value&)>& take) {
  std::size_t at = SkipSpace(utf8, 0);
  if (at == utf8.size() || utf8[at] != '[') {
    // Not a list: only null (no elements) is a reply of this kind.
    Json::Value value;
    return ParseReplyJsonUtf8(utf8, value) && value.isNull();
  }
  at = SkipSpace(utf8, at + 1);
  if (at < utf8.size() && utf8[at] == ']') return SkipSpace(utf8, at + 1) == utf8.size();
  const std::unique_ptr<Json::CharReader> reader = StrictReader(ReplyTail::kRefused);
  bool handing = true;
  for (;;) {
    const std::size_t end = ElementEnd(utf8, at);
    if (end == std::string_view::npos || (utf8[end] != ',' && utf8[end] != ']')) return false;
    Json::Value element;
    if (!ParseWith(*reader, utf8.substr(at, end - at), element)) return false;  // an empty one included
    if (handing) {
      const ElementStep step = take(element);
      if (step == ElementStep::kRefuse) return false;
      handing = step == ElementStep::kNext;
    }
    if (utf8[end] == ']') return SkipSpace(utf8, end + 1) == utf8.size();
    at = end + 1;
  }
}
