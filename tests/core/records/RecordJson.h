#pragma once
// Helpers of the record tests: the written text of a record, and JSON text read back the way the
// program reads it (ParseJsonGbk).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/commands/JsonFields.h"
#include "platform/base/CodePage.h"

namespace record_test {

// GBK texts whose characters end in the byte 0x5C (淺, 癨), beside a real backslash and quote.
inline const std::string kAwkward = "淺a\\癨\"";
inline const std::string kAwkwardQuoted = "\"淺a\\\\癨\\\"\"";
// A text of double-byte characters only, two of them ending in 0x5C; written unchanged.
inline const std::string kAllDoubleByte = "淺癨中";

// Parses GBK JSON text as the program reads it. Fails the test on a syntax error.
inline Json::Value ParseJson(const std::string& gbkText) {
  Json::Value value;
  std::string errors;
  EXPECT_TRUE(ParseJsonGbk(gbkText, value, &errors)) << errors << gbkText;
  return value;
}

// The text the program writes for a record, without the closing newline.
template <class R>
std::string Text(const R& record) {
  std::string text = WriteJson(record.ToJson());
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// A record read from JSON text; fails the test when the text does not convert.
template <class R>
R Read(const std::string& gbkText) {
  JsonReadError error;
  R record(ParseJson(gbkText), &error);
  EXPECT_FALSE(error.failed) << error.message << " in " << gbkText;
  return record;
}

// The first conversion failure met while reading text as an R, or "" when it converts.
template <class R>
std::string ReadFailure(const std::string& gbkText) {
  JsonReadError error;
  R record(ParseJson(gbkText), &error);
  return error.failed ? error.message : std::string();
}

// Writes record, reads the text back and checks that the copy writes the same text.
template <class R>
void ExpectRoundTrip(const R& record) {
  const std::string text = Text(record);
  EXPECT_EQ(Text(Read<R>(text)), text);
}

struct FailureCase {
  const char* name;
  std::string (*read)(const std::string&);
  std::string json;
  const char* message;
};

inline void ExpectFailures(std::initializer_list<FailureCase> cases) {
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(c.json), c.message);
  }
}

struct TextCase {
  const char* name;
  std::string written;
  std::string expected;
};

inline void ExpectTexts(std::initializer_list<TextCase> cases) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.written, c.expected);
  }
}

}  // namespace record_test
