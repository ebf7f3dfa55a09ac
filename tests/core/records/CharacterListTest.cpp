/*
 * Checks the JSON form of a list of characters with their two counts, in both directions. The
 * first test fixes the exact text and reads it back; the second reads hand-written replies with
 * nulls, convertible values and wrong shapes. In this list a null element keeps its place as a
 * default record.
 */
#include <gtest/gtest.h>

#include "core/commands/CharacterList.h"
#include "tests/core/records/RecordJson.h"

using namespace record_test;

namespace {

// The counts come in the order jt, ft, while the written text has iFtCount first because its keys
// are sorted.
SP_CHARACTER_INFO Character(const std::string& simplified, const std::string& traditional, int jt, int ft) {
  SP_CHARACTER_INFO c;
  c.sCharacter = simplified;
  c.sTraditChar = traditional;
  c.iJtCount = jt;
  c.iFtCount = ft;
  return c;
}

TEST(CharacterList, WrittenAndReadBack) {
  EXPECT_EQ(SP_CHARACTER_LIST().GetType(), 3);
  SP_CHARACTER_LIST list;
  // An empty list is written as null, not as [].
  EXPECT_EQ(Text(list), R"({"vecSimpleCharacter":null})");
  list.vecSimpleCharacter = {Character("浅", "淺", 8, 11), Character("癨", "癨", 0, -1)};
  EXPECT_EQ(Text(list),
            R"({"vecSimpleCharacter":[{"iFtCount":11,"iJtCount":8,"sCharacter":"浅","sTraditChar":"淺"},)"
            R"({"iFtCount":-1,"iJtCount":0,"sCharacter":"癨","sTraditChar":"癨"}]})");
  ExpectRoundTrip(list);
  EXPECT_EQ(Read<SP_CHARACTER_LIST>(Text(list)).vecSimpleCharacter[0].sTraditChar, "淺");
}

TEST(CharacterList, ReadsEveryElement) {
  EXPECT_TRUE(Read<SP_CHARACTER_LIST>("{}").vecSimpleCharacter.empty());
  EXPECT_TRUE(Read<SP_CHARACTER_LIST>(R"({"vecSimpleCharacter":null})").vecSimpleCharacter.empty());
  // The middle null must still count, giving three elements. The text "12" converts to 12 and true
  // converts to 1.
  const SP_CHARACTER_LIST list = Read<SP_CHARACTER_LIST>(
      R"({"vecSimpleCharacter":[{"sCharacter":"一","iJtCount":"12"},null,{"sCharacter":"三","iFtCount":true}]})");
  ASSERT_EQ(list.vecSimpleCharacter.size(), 3u);
  EXPECT_EQ(list.vecSimpleCharacter[0].sCharacter, "一");
  EXPECT_EQ(list.vecSimpleCharacter[0].iJtCount, 12);
  // The records are compared through their written text, which covers all their written members at
  // once.
  EXPECT_EQ(Text(list.vecSimpleCharacter[1]), Text(SP_CHARACTER_INFO()));
  EXPECT_EQ(list.vecSimpleCharacter[2].sCharacter, "三");
  EXPECT_EQ(list.vecSimpleCharacter[2].iFtCount, 1);
  // One bad member deep inside an element fails the read of the whole list. Each row holds a
  // label, the reader, the JSON and the message expected.
  ExpectFailures({
      {"count as an object", ReadFailure<SP_CHARACTER_LIST>, R"({"vecSimpleCharacter":[{"iFtCount":{}}]})",
       "Type is not convertible to int"},
      {"character as a number", ReadFailure<SP_CHARACTER_LIST>, R"({"vecSimpleCharacter":[{"sCharacter":1}]})",
       "Type is not convertible to string"},
      {"list as an object", ReadFailure<SP_CHARACTER_LIST>, R"({"vecSimpleCharacter":{}})", "Value is not an array"},
  });
}

}  // namespace
