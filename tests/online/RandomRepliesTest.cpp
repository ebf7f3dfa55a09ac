// Replies mutated at random (seeded, so a failure repeats) through every reader of the account
// and server replies: nothing may read past its input or throw, whatever the bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "online/LoginPackets.h"
#include "online/ReplyJson.h"
#include "online/ScanFields.h"
#include "online/ServerWire.h"

namespace {

// A valid sample with a few bytes changed, cut, or grown.
std::string Mutate(std::string text, std::mt19937& random) {
  // Four kinds of change: overwrite a byte, cut the text, insert a byte, or repeat up to 15 bytes
  // from the start of the text.
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<int> byte(0, 255);
  const int changes = 1 + static_cast<int>(random() % 4);
  // A cut at position 0 empties the text. The loop must stop then, because the next position would
  // be taken modulo zero.
  for (int i = 0; i < changes && !text.empty(); ++i) {
    const std::size_t at = random() % text.size();
    switch (kind(random)) {
      case 0: text[at] = static_cast<char>(byte(random)); break;
      case 1: text.resize(at); break;
      case 2: text.insert(at, 1, static_cast<char>(byte(random))); break;
      default: text.insert(at, text.substr(0, at % 16)); break;
    }
  }
  return text;
}

TEST(RandomReplies, PacketRepliesAreReadWithinTheirBytes) {
  // The explicit length 27 keeps the zero bytes. The literal is split before ABCD because those
  // letters would otherwise be read as part of the hex escape.
  std::string init("\0\0\xD4\x4E\0\0\0\0IT000001\x04\x00" "ABCD\x03\x00JPG", 27);
  std::mt19937 random(20130214);
  for (int i = 0; i < 5000; ++i) {
    const std::string bytes = Mutate(init, random);
    const std::vector<BYTE> received(bytes.begin(), bytes.end());
    // The same bytes are read as an init reply and as a login reply, since the two follow
    // different rules for what comes after the cipher.
    for (bool initReply : {true, false}) {
      kivclient::PacketReply reply;
      if (kivclient::ReadPacketReply(received, initReply, reply)) {
        // Cipher and picture are separate parts of the input, so together they can't be longer
        // than it.
        ASSERT_LE(reply.cipherHex.size() + reply.picture.size(), received.size());
        ASSERT_LE(reply.initText.size(), 8u);
      }
    }
  }
}

TEST(RandomReplies, ServerRepliesNeverThrowOrReadAstray) {
  const std::string samples[] = {
      R"([{"dGuid":"0C5E8A1F-2B3D-4E6F-8091-A2B3C4D5E6F1","sPersonName":"\u5f20","bIsHost":1,"iYear":"1980","iVersion":3}])",
      R"([{"code":42,"iSubjectType":6,"szTitle":"t","dateRm":"2013-2-14","toToDay":3}])",
      R"([{"szUserName":"a","iGlYear":"1980","sTqCity":"\u5b89\u5e86"}])",
  };
  std::mt19937 random(301);
  for (int i = 0; i < 3000; ++i) {
    const std::string text = Mutate(samples[i % 3], random);
    Json::Value reply;
    // Text that no longer parses has already tested the parser, and there is nothing left to read
    // from it.
    if (!ParseReplyJsonUtf8(text, reply)) continue;
    JsonReadError error;
    for (const Json::Value* element : JsonListElements(reply, false, &error)) {
      // Each element goes through all three readers whichever sample it came from, so they also
      // meet records of the wrong shape.
      PersonFromWire(*element, &error);
      ReminderFromWire(*element, &error);
      AtRdUserRecord profile;
      ProfileFromWire(*element, profile, &error);
    }
  }
  int fields[5];
  for (int i = 0; i < 3000; ++i) {
    const std::string text = Mutate("2012-3-5 14:20:33", random);
    // The format names five numbers and the sample holds six. The count may not pass 5, the size
    // of the array.
    ASSERT_LE(ScanDecimalFields(text, "d-d-d d:d:", fields), 5);
  }
}

}  // namespace
