// The manifest reader: the skin's manifest reads whole, and malformed lines are refused with the
// line number, so a slip in the manifest stops the build instead of drawing a wrong picture.
#include <gtest/gtest.h>

#include "SkinTestSupport.h"

namespace {

// Stops at the first read error and shows its text, so the count below is judged only on a
// manifest that was read.
TEST(Manifest, TheSkinManifestReadsWhole) {
  const skin::ManifestResult& m = skintest::Manifest();
  ASSERT_EQ(m.error, "");
  // A floor instead of an exact count lets pictures be added freely, while a manifest cut short
  // still fails.
  EXPECT_GT(m.pictures.size(), 500u);
}

TEST(Manifest, ReadsKindArgumentAndState) {
  // The sample also holds a comment, a blank line, a CRLF ending and a last line without a
  // newline.
  const skin::ManifestResult m = skin::ParseManifest(
      "# comment\n"
      "\n"
      "a/b-2.png | 3x4 | key:@@2 | layout | the at key, hover\r\n"
      "a/c.png | 30x30 | key:| | chosen | a bar as argument\n"
      "a/d.jpg | 1x1 | background:cinnabar | chosen | no state");
  ASSERT_EQ(m.error, "");
  ASSERT_EQ(m.pictures.size(), 3u);
  EXPECT_EQ(m.pictures[0].kind, "key");
  // "key:@@2" parts at its last @: argument "@", state 2.
  EXPECT_EQ(m.pictures[0].argument, "@");
  EXPECT_EQ(m.pictures[0].state, 2);
  EXPECT_EQ(m.pictures[0].width, 3);
  EXPECT_EQ(m.pictures[0].height, 4);
  EXPECT_EQ(m.pictures[0].what, "the at key, hover");
  // The bar right after the colon belongs to the argument; the bars set off by spaces part the
  // fields.
  EXPECT_EQ(m.pictures[1].argument, "|");
  // A recipe without @ and a number has state 0.
  EXPECT_EQ(m.pictures[1].state, 0);
  EXPECT_EQ(m.pictures[2].argument, "cinnabar");
  EXPECT_EQ(skin::FolderOf(m.pictures[0].name), "a");
}

TEST(Manifest, RefusesMalformedLines) {
  const std::string good = "a/x.png | 4x4 | icon:plus@1 | chosen | ok\n";
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"a/y.png | 4x4 | icon | chosen", "line 2: expected 5 fields"},
      {"a/y.png | 4 | icon | chosen | x", "line 2: bad size"},
      {"a/y.png | 0x4 | icon | chosen | x", "line 2: bad size"},
      {"a/y.png | 4x-4 | icon | chosen | x", "line 2: bad size"},
      {"a/y.png | 4x4 | icon@5 | chosen | x", "line 2: bad recipe"},
      {"a/y.png | 4x4 | :plus | chosen | x", "line 2: bad recipe"},
      {"a/y.png | 4x4 | icon | guessed | x", "line 2: size source"},
      {"A/X.PNG | 4x4 | icon | chosen | x", "line 2: \"A/X.PNG\" is listed twice"},
      {"../y.png | 4x4 | icon | chosen | x", "line 2: bad picture name"},
      {"/a/y.png | 4x4 | icon | chosen | x", "line 2: bad picture name"},
      {"a//y.png | 4x4 | icon | chosen | x", "line 2: bad picture name"},
  };
  for (const auto& c : cases) {
    const skin::ManifestResult m = skin::ParseManifest(good + c.line);
    // Finding the text at position 0 is a prefix test, so a message may go on after the expected
    // words.
    EXPECT_EQ(m.error.rfind(c.error, 0), 0u) << c.line << " gave: " << m.error;
    // One bad line costs the whole result: the sound first line is not handed back either.
    EXPECT_TRUE(m.pictures.empty()) << c.line;
  }
}

}  // namespace
