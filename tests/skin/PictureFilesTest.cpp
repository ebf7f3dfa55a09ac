// The pictures the build drew: each loads through the image-pack reader as the controls load it,
// at its manifest size; the pop-up calendar's corners carry the magenta colour key; the image pack
// named in the settings holds every picture byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "SkinTestSupport.h"
#include "pack/Tirsel.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gdi/GdiPlus.h"

namespace {

// Points the program folder at the build's output, so the reader finds the manifest's relative
// names there, and resets it to an empty path afterwards. A failed assertion in SetUp keeps the
// test body from running, so the tests can walk the manifest without checking its error again.
class BuiltSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(skintest::Manifest().error, "");
    platform::SetProgramFolderForTesting(skintest::kAppDir);
  }
  void TearDown() override { platform::SetProgramFolderForTesting({}); }
};

std::wstring Wide(const std::string& utf8) { return platform::Utf8ToWide(utf8); }

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(BuiltSkin, EveryPictureLoadsAtItsManifestSize) {
  CTirsel reader;
  for (const skin::Picture& p : skintest::Manifest().pictures) {
    std::unique_ptr<Gdiplus::Image> image(reader.FromFile(Wide(p.name).c_str(), 1));
    // A picture that does not load ends the test, as its size could not be asked; wrong sizes are
    // gathered over all pictures.
    ASSERT_NE(image, nullptr) << p.name;
    ASSERT_EQ(image->GetLastStatus(), Gdiplus::Ok) << p.name;
    EXPECT_EQ(image->GetWidth(), static_cast<UINT>(p.width)) << p.name;
    EXPECT_EQ(image->GetHeight(), static_cast<UINT>(p.height)) << p.name;
  }
}

// A recipe given an argument it does not know draws nothing; only the clear static background is
// meant to be empty.
TEST_F(BuiltSkin, EveryPictureButTheClearOneShowsSomething) {
  std::string empty;
  for (const skin::Picture& p : skintest::Manifest().pictures) {
    // Opened directly by its full path, not through the reader, so the program folder plays no
    // part here.
    std::unique_ptr<Gdiplus::Bitmap> bitmap(
        Gdiplus::Bitmap::FromFile((skintest::kAppDir.wstring() + L"/" + Wide(p.name)).c_str()));
    ASSERT_EQ(bitmap->GetLastStatus(), Gdiplus::Ok) << p.name;
    bool shows = false;
    // Both loops end at the first pixel that is not fully transparent, so only an empty picture is
    // scanned whole.
    for (INT y = 0; y < p.height && !shows; ++y)
      for (INT x = 0; x < p.width && !shows; ++x) {
        Gdiplus::Color c;
        bitmap->GetPixel(x, y, &c);
        shows = c.GetA() != 0;
      }
    const bool meantClear = p.kind == "plate" && p.argument == "clear" && p.state == 1;
    // Equal values are a fault either way: false and false is a picture that draws nothing, true
    // and true is the clear one showing something.
    if (shows == meantClear) empty += p.name + (meantClear ? " is meant to be clear\n" : " draws nothing\n");
  }
  EXPECT_EQ(empty, "");
}

TEST_F(BuiltSkin, ThePopUpCalendarCarriesTheColourKeyInItsCornersOnly) {
  // The u8 literal keeps the name in UTF-8 whatever the execution charset; the cast hands its
  // bytes to Wide as plain chars.
  const std::wstring name = Wide(reinterpret_cast<const char*>(u8"Image/Normal/SolenHelp/日历-底板_1.png"));
  std::unique_ptr<Gdiplus::Bitmap> card(
      Gdiplus::Bitmap::FromFile((skintest::kAppDir.wstring() + L"/" + name).c_str()));
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(card->GetLastStatus(), Gdiplus::Ok);
  const INT w = static_cast<INT>(card->GetWidth()), h = static_cast<INT>(card->GetHeight());
  auto argb = [&](INT x, INT y) {
    Gdiplus::Color c;
    card->GetPixel(x, y, &c);
    return c.GetValue();
  };
  // The corners must hold the key exactly: alpha FF, red FF, green 00, blue FF.
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
    EXPECT_EQ(argb(x, y), 0xFFFF00FFu) << x << "," << y;
  // The middles of the top and left edges, the centre and a point 5 pixels in must differ from the
  // key.
  for (auto [x, y] : {std::pair{5, 5}, {w / 2, 0}, {w / 2, h / 2}, {0, h / 2}})
    EXPECT_NE(argb(x, y), 0xFFFF00FFu) << x << "," << y;
}

TEST_F(BuiltSkin, TheImagePackHoldsEveryPictureAsItsFile) {
  CTirsel reader;
  ASSERT_TRUE(reader.CreateMemoryFile(L"ImageHelp.vq", L"ImageHelp.vq"));
  // The process id keeps test programs that run at the same time from writing to one file.
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("almanac-skin-entry-" + std::to_string(getpid()));
  // The reader takes writable character pointers, so the names are held in strings of their own.
  std::wstring outText = out.wstring();
  for (const skin::Picture& p : skintest::Manifest().pictures) {
    std::wstring entry = Wide(p.name);
    // Each entry goes to the same file, so a failed extraction has to stop here, before the
    // previous entry's bytes are compared.
    ASSERT_TRUE(reader.CreateTempFile(entry.data(), outText.data())) << p.name;
    EXPECT_EQ(ReadBytes(out), ReadBytes(skintest::kAppDir / p.name)) << p.name;
  }
  std::filesystem::remove(out);
}

}  // namespace
