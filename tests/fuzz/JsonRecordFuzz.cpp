// Fuzz target for the JSON records and the quoting rule. The bytes are read twice:
// - as JSON text received from outside (UTF-8, its texts then held as GBK), from which every record
//   type is read. A record that reads without error is written, read back the way the program reads
//   JSON and written again: both texts must be equal, so whatever a record accepts survives the
//   program's own writing and reading;
// - as one GBK text (up to a zero byte), quoted by the quoting rule: the quoted text must parse
//   as JSON and give the same characters back.
#include <json/reader.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "calendar/DateInfo.h"
#include "core/JsonWriter.h"
#include "core/StringHelpers.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CharacterList.h"
#include "core/commands/ChartRecords.h"
#include "core/commands/FortuneRecords.h"
#include "core/commands/JsonFields.h"
#include "core/commands/ListTextRecords.h"
#include "core/commands/LoveRecords.h"
#include "core/commands/NatureRecords.h"
#include "core/commands/SignRecords.h"
#include "core/commands/TabooCheckRecords.h"
#include "core/commands/ZodiacRecords.h"
#include "platform/base/CodePage.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

bool ParseUtf8(const std::string& text, Json::Value& out) {
  static const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  std::string errors;
  return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
}

void TextsToGbk(Json::Value& value) {
  if (value.isString()) {
    value = platform::Utf8ToGbk(value.asString());
  } else if (value.isArray() || value.isObject()) {
    for (Json::Value& member : value) TextsToGbk(member);
  }
}

// JSON text as the program reads its own: GBK text decoded to UTF-8, parsed, texts back to GBK.
bool ReadOwnJson(const std::string& gbkText, Json::Value& out) {
  if (!ParseUtf8(platform::GbkToUtf8(gbkText), out)) return false;
  TextsToGbk(out);
  return true;
}

template <class R>
void CheckRecord(const Json::Value& json) {
  JsonReadError error;
  const R first(json, &error);
  if (error.failed) return;
  const std::string written = WriteJson(first.ToJson());
  Json::Value again;
  fuzz::Check(ReadOwnJson(written, again), "a written record parses");
  JsonReadError againError;
  const R second(again, &againError);
  fuzz::Check(!againError.failed, "a written record reads without error");
  fuzz::Check(WriteJson(second.ToJson()) == written, "a written record reads back as written");
}

template <class... R>
void CheckRecords(const Json::Value& json) {
  (CheckRecord<R>(json), ...);
}

void CheckQuoting(const std::string& gbk) {
  const std::string quoted = QuoteJsonString(gbk.c_str());
  Json::Value parsed;
  fuzz::Check(ParseUtf8(platform::GbkToUtf8(quoted), parsed) && parsed.isString(), "a quoted text parses");
  const std::string back = platform::Utf8ToGbk(parsed.asString());
  const std::string expected = platform::WideToGbk(platform::GbkToWide(gbk.c_str()));
  if (back != expected)
    std::fprintf(stderr, "text %s\nquoted %s\nread %s\nexpected %s\n", fuzz::Hex(gbk.c_str()).c_str(),
                 fuzz::Hex(quoted).c_str(), fuzz::Hex(back).c_str(), fuzz::Hex(expected).c_str());
  fuzz::Check(back == expected, "a quoted text reads back as its characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Json::Value json;
  if (ParseUtf8(bytes, json)) {
    TextsToGbk(json);
    CheckRecords<DateInfo, DateInfoList, CCYjInfo, CDzHeHunResult, CEvyDayAdviceInfo, CLoveTaoHuaResult, CNatureResult,
                 COMUSENAME, CTdyGoodTime, CZxJrParam, ChildJxValueInfo, DZYS_FLOWYEAR_EXP, Dorrin_COMUSENAME,
                 DzFateInfo, FlowLuckyInfo, HostPageInfo, JiShenPosition, MingZhuInfo, NatureMainResult, NatureScore,
                 PALACE_JXVALUE_FORMOBILE, PepDayInfo, PillarInfo, SP_CHARACTER_INFO, SP_CHARACTER_LIST, STRINFO,
                 ShengXiaoParam, TITLE_EXP, TabooCheckParam, TaoHuaInfo, XINZUOINFO, XingYunTaoHuaInfo,
                 XingZuoParam>(json);
  }
  CheckQuoting(bytes);
  return 0;
}
