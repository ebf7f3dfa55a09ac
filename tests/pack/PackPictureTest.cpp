// Skin pictures load from files beside the program, never from the pack.
#include <memory>

#include "PackTestSupport.h"
#include "platform/gdi/GdiPlus.h"

namespace {

const std::filesystem::path kPicture = std::filesystem::path(ALMANAC_SOURCE_DIR) / "tests/platform/gdi/fixtures/quad.png";

class Pictures : public PackTest {};

std::unique_ptr<Gdiplus::Image> Load(CTirsel& reader, const Text& name, int relative) {
#ifdef TIRSEL_NARROW
  (void)relative;
  return std::unique_ptr<Gdiplus::Image>(reader.FromFile(name.c_str()));
#else
  return std::unique_ptr<Gdiplus::Image>(reader.FromFile(name.c_str(), relative));
#endif
}

TEST_F(Pictures, RelativeNamesLoadFromTheProgramFolderInEitherReaderState) {
  // Narrow literals are GBK bytes; file names are UTF-8.
  std::filesystem::create_directories(folder_ / std::u8string(u8"Image/Normal/按钮"));
  std::filesystem::copy_file(kPicture, folder_ / std::u8string(u8"Image/Normal/按钮/确定-1.png"));
  CTirsel reader;  // holds no pack
  struct Case {
    std::u8string name;
    bool loads;
  } cases[] = {
      {u8"Image/Normal/按钮/确定-1.png", true},
      {u8"/Image/Normal/按钮/确定-1.png", true},    // a doubled separator is harmless
      {u8"Image\\Normal\\按钮\\确定-1.png", true},  // backslashes count as separators
      {u8"image/normal/按钮/确定-1.PNG", true},     // letter case does not matter
      {u8"Image/Normal/按钮/确定-2.png", false},
  };
  for (const Case& k : cases) {
    auto image = Load(reader, T(k.name), 1);
    ASSERT_NE(image, nullptr);
    const std::string label(k.name.begin(), k.name.end());
    if (k.loads) {
      EXPECT_EQ(image->GetLastStatus(), Gdiplus::Ok) << label;
      EXPECT_EQ(image->GetWidth(), 4u) << label;
    } else {
      EXPECT_NE(image->GetLastStatus(), Gdiplus::Ok) << label;
      EXPECT_EQ(image->GetWidth(), 0u) << label;
    }
  }
}

#ifndef TIRSEL_NARROW
TEST_F(Pictures, AbsoluteNamesLoadAsGivenWithBackslashesTurnedIntoSlashes) {
  std::filesystem::create_directories(folder_ / "skin");
  std::filesystem::copy_file(kPicture, folder_ / "skin/a.png");
  CTirsel reader;
  const std::wstring withBackslashes = platform::PathToWide(folder_) + L"\\skin\\a.png";
  auto image = Load(reader, withBackslashes, 0);
  EXPECT_EQ(image->GetLastStatus(), Gdiplus::Ok);
  auto relativeOff = Load(reader, L"skin/a.png", 0);  // not relative to the program folder
  EXPECT_NE(relativeOff->GetLastStatus(), Gdiplus::Ok);
  auto none = Load(reader, std::wstring(), 1);
  EXPECT_EQ(none->GetWidth(), 0u);
}
#endif

}  // namespace
