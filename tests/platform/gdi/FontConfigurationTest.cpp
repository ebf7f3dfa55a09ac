// The program's own font configuration against the system's whole one: for every face name the
// program draws with, each character of its kinds of text is drawn with the same font file and the
// same rendering settings in both.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GdiTestSupport.h"
#include "platform/gdi/FontConfiguration.h"

namespace {

// Characters of the kinds the windows show: Chinese, full-width and ASCII punctuation, digits,
// Latin, and the symbols of the almanac and weather texts; and characters the CJK faces lack, which
// other fonts draw (Latin and Greek letters with marks, Hebrew, Thai, Arabic, signs).
constexpr char32_t kSample[] = U"今日宜忌农历甲子年正月初一星期日冬至龘 0123456789 AZaz@&%#~ ，。：；！？（）【】《》“”‘’—…·"
                               U"℃★☆●○◆◇■□▲△↑↓←→①⑩㈠〇々"
                               U"ĄąŁőǅάאกابℵ⅓⌘␣◊♫✓";

std::string Formatted(FcPattern* p, const char* format) {
  FcChar8* s = FcPatternFormat(p, reinterpret_cast<const FcChar8*>(format));
  std::string out = s ? reinterpret_cast<const char*>(s) : "(none)";
  FcStrFree(s);
  return out;
}

// The font and its rendering settings a character of a text in the family list is drawn with, the
// way Pango asks fontconfig: the families, weight, slant, size and language substituted, the fonts
// sorted, the first that has the character prepared for rendering.
std::vector<std::string> FontsPerCharacter(FcConfig* config, const std::string& families, int weight, bool italic,
                                           double pixels) {
  FcPattern* p = FcPatternCreate();
  std::size_t from = 0;
  while (from <= families.size()) {
    const std::size_t comma = families.find(',', from);
    const std::string family = families.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddDouble(p, FC_PIXEL_SIZE, pixels);
  FcPatternAddDouble(p, FC_SIZE, pixels * 72 / 96);
  FcPatternAddDouble(p, FC_DPI, 96);
  FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcConfigSubstitute(config, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result;
  FcFontSet* sorted = FcFontSort(config, p, FcFalse, nullptr, &result);
  std::vector<std::string> fonts;
  for (const char32_t* c = kSample; *c; ++c) {
    std::string chosen = "(none)";
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
      FcCharSet* charset = nullptr;
      if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch ||
          !FcCharSetHasChar(charset, static_cast<FcChar32>(*c)))
        continue;
      FcPattern* prepared = FcFontRenderPrepare(config, p, sorted->fonts[i]);
      chosen = Formatted(prepared,
                         "%{file}#%{index} aa=%{antialias} hint=%{hinting}/%{hintstyle} autohint=%{autohint} "
                         "embolden=%{embolden} matrix=%{matrix} lcd=%{lcdfilter} rgba=%{rgba} bitmaps=%{embeddedbitmap} "
                         "px=%{pixelsize}");
      FcPatternDestroy(prepared);
      break;
    }
    fonts.push_back(chosen);
  }
  if (sorted) FcFontSetDestroy(sorted);
  FcPatternDestroy(p);
  return fonts;
}

TEST(FontConfiguration, TheProgramsFacesDrawWithTheFontsAndSettingsOfTheSystemsConfiguration) {
  if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH") || std::getenv("FONTCONFIG_SYSROOT"))
    GTEST_SKIP() << "the environment names a font configuration: the program uses the system's";
  FcConfig* own = platform::gdi::ProgramFontConfig();
  FcConfig* system = platform::gdi::SystemFontConfig();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(system, nullptr);
  ASSERT_NE(own, system);
  EXPECT_EQ(FcConfigGetCurrent(), own);
  // Each face InProgramFontConfig accepts as the fonts ask for it: the default face alone, any other
  // followed by it; and monospace, the face of Pango's boxes for characters no font has (UTF-8, as
  // fontconfig reads names; the program's narrow strings are GBK).
  const char8_t* names[] = {u8"宋体", u8"新宋体,宋体", u8"MS Shell Dlg,宋体", u8"MS Shell Dlg 2,宋体", u8"黑体,宋体",
                            u8"SimHei,宋体", u8"华文彩云,宋体", u8"STCaiyun,宋体", u8"Arial,宋体", u8"monospace"};
  for (const char8_t* name : names) {
    const std::string family(reinterpret_cast<const char*>(name));
    for (int weight : {400, 700})
      for (bool italic : {false, true})
        for (double pixels : {9.0, 12.0, 16.0, 30.0}) {
          const std::vector<std::string> mine = FontsPerCharacter(own, family, weight, italic, pixels);
          const std::vector<std::string> theirs = FontsPerCharacter(system, family, weight, italic, pixels);
          ASSERT_EQ(mine.size(), theirs.size());
          for (std::size_t i = 0; i < mine.size(); ++i)
            EXPECT_EQ(mine[i], theirs[i]) << family << " weight " << weight << (italic ? " italic " : " ") << pixels
                                          << " px, character U+" << std::hex << static_cast<unsigned>(kSample[i]);
        }
  }
}

// Run in a fresh process: text in a face the program does not name, measured and drawn before any
// other, leaves the program's own configuration the current one (not one fontconfig loaded from the
// system's files for the first font map).
[[noreturn]] void DrawAnUnknownFaceFirst() {
  {
    gditest::MemoryCanvas c(120, 20);
    HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, FF_SWISS, L"No Such Face 7");
    HGDIOBJ old = SelectObject(c.dc(), font);
    SIZE size{};
    GetTextExtentPoint32W(c.dc(), L"今日 ab", 5, &size);
    TextOutW(c.dc(), 0, 0, L"今日 ab", 5);
    SelectObject(c.dc(), old);
    DeleteObject(font);
  }
  FcConfig* current = FcConfigGetCurrent();
  const bool ok = current == platform::gdi::ProgramFontConfig() && current != platform::gdi::SystemFontConfig();
  std::fprintf(stderr, "current %s\n", ok ? "own" : "another");
  std::fflush(stderr);
  std::_Exit(ok ? 0 : 1);
}

TEST(FontConfigurationFirstFont, AFaceTheProgramDoesNotNameLeavesTheOwnConfigurationCurrent) {
  if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH") || std::getenv("FONTCONFIG_SYSROOT"))
    GTEST_SKIP() << "the environment names a font configuration: the program uses the system's";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(DrawAnUnknownFaceFirst(), ::testing::ExitedWithCode(0), "current own");
}

}  // namespace
