// Parameters from outside (tool plug-ins) reach the local module as JSON: mangled, mistyped or
// truncated texts for every code must give an answer, never a crash, and a refused command leaves
// the caller's result value as it was.
#include <gtest/gtest.h>
#include <json/reader.h>

#include <random>
#include <string>
#include <vector>

#include "ResultDbFixture.h"
#include "core/commands/CAstroApiMgr.h"

namespace {

using namespace readings_test;

const char* const kSeeds[] = {
    R"({"year":2012,"month":5,"day":1,"hour":23,"minute":0,"isRunYue":false})",
    R"({"beginDate":{"year":2012,"month":5,"day":1},"endDate":{"year":2012,"month":6,"day":1},"bAppropriate":false,"sContent":"祭祀"})",
    R"({"iSex":0,"datePep":{"year":1988,"month":2,"day":29},"dateQue":{"year":2012,"month":5,"day":1}})",
    R"({"strInfo":"嫁娶"})",
    R"({"glDateBegin":{"year":2012,"month":1,"day":1},"glDateEnd":{"year":2012,"month":12,"day":31},"iCheckTypeId":1})",
};

// Replaces, inserts or drops a few characters of the text.
std::string Mangle(std::string text, std::mt19937& random) {
  const char alphabet[] = "{}[]\":,-0123456789eE.tfnul\\ ";
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < edits && !text.empty(); ++i) {
    const std::size_t at = random() % text.size();
    const char c = alphabet[random() % (sizeof(alphabet) - 1)];
    switch (random() % 3) {
      case 0:
        text[at] = c;
        break;
      case 1:
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
        break;
      default:
        text.erase(at, 1 + random() % 8);
    }
  }
  return text;
}

TEST(CommandJsonRobustness, MangledParametersNeverCrashAndRefusalsLeaveTheResult) {
  DbShelf shelf;
  shelf.Put(6, ShippedCustomResultDb());
  CAstroApiMgr facade(&shelf);
  ASSERT_TRUE(facade.Init());
  std::mt19937 random(20120501);
  Json::Reader reader;
  int answered = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string text = Mangle(kSeeds[round % std::size(kSeeds)], random);
    Json::Value param;
    if (!reader.parse(text, param)) param = Json::Value(text);  // a plain string parameter
    const std::uint32_t code = 4000 + static_cast<std::uint32_t>(random() % 24);
    Json::Value result = "untouched";
    if (facade.CallJson(code, param, result)) {
      ++answered;
      EXPECT_TRUE(result.isObject()) << code << " " << text;
    } else {
      EXPECT_EQ(result, Json::Value("untouched")) << code << " " << text;
    }
  }
  EXPECT_GT(answered, 0);
  facade.Uninit();
}

}  // namespace
