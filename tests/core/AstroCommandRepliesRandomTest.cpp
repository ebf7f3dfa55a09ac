// Command-service replies with random bytes changed (seeded, so a failure repeats) through the
// reply reader and every conversion: a reply of any shape is a failed command, never a crash.
#include <gtest/gtest.h>

#include <random>

#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/AstroCommandProtocol.h"
#include "core/commands/CharacterList.h"
#include "core/commands/FortuneRecords.h"
#include "core/commands/ListTextRecords.h"

namespace {

TEST(AstroCommandRepliesRandom, AnyReplyIsReadOrRefused) {
  const std::string samples[] = {
      R"({"sresponbuf":"{\"sCrash\":\"\\u51b2\",\"sAppropriate\":\"a b\",\"sQuit\":\"c\"}","iresult":0})",
      R"({"sresponbuf":"{\"vecDataInfoList\":[{\"year\":2012,\"month\":5,\"day\":1,\"isRunYue\":false}]}"})",
      R"({"sresponbuf":"{\"vecComUseName\":[{\"sDetailOriginalName\":\"x\",\"sDetailModernName\":\"y\"}]}"})",
      R"({"sresponbuf":"{\"vecSimpleCharacter\":[{\"sCharacter\":\"a\",\"iJtCount\":\"3\"}],\"sTitle\":\"t\"}"})",
  };
  std::mt19937 random(20260417);
  std::uniform_int_distribution<int> byte(0, 255);
  int read = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string text = samples[i % 4];
    for (int change = 0; change < 1 + i % 3; ++change) {
      const std::size_t at = random() % text.size();
      if (random() % 4 == 0) {
        text.resize(at + 1);
      } else {
        text[at] = static_cast<char>(byte(random));
      }
    }
    Json::Value reply;
    if (!ParseAstroCommandReply(text, reply)) continue;
    ++read;
    CCYjInfo yiJi;
    CEvyDayAdviceInfo page;
    DateInfoList days;
    CTdyGoodTime hours;
    COMUSENAME names;
    TITLE_EXP headline;
    FlowLuckyInfo luck;
    SP_CHARACTER_LIST characters;
    for (IAstroData* result : std::initializer_list<IAstroData*>{&yiJi, &page, &days, &hours, &names}) {
      for (std::uint32_t index = 0; index < 13; ++index) ConvertDayResult(reply, *result, index);
    }
    ConvertFortuneResult(reply, headline, 5022);
    ConvertFortuneResult(reply, luck, 5025);
    ConvertCharacterResult(reply, characters);
  }
  EXPECT_GT(read, 100);  // the mutations leave many replies readable, so the conversions are reached
}

}  // namespace
