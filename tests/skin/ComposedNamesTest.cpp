// Pictures whose names the code composes at run time (from a weather text, a key's character, a
// person's head-picture name) rather than spelling them out: every name it can compose is drawn.
#include <gtest/gtest.h>

#include "PictureLiterals.h"
#include "SkinTestSupport.h"

namespace {

std::string Utf8(std::u8string_view s) { return std::string(s.begin(), s.end()); }

std::string Missing(const std::vector<std::string>& names) {
  std::string missing;
  for (const std::string& name : names)
    if (!skintest::FoldedManifestNames().count(skintest::Folded(name))) missing += name + "\n";
  return missing;
}

TEST(ComposedNames, EveryWeatherIconTheStripCanAskForIsDrawn) {
  // The icon names the weather rules map texts to, and the common texts that no rule maps and
  // that therefore need a picture of their own name.
  const std::u8string_view icons[] = {u8"雷阵雨", u8"大雨", u8"暴雨", u8"大雪", u8"多云", u8"小雨", u8"阵雨",
                                      u8"大风",   u8"雾",   u8"沙尘暴", u8"晴", u8"阴",   u8"霾"};
  std::vector<std::string> names = {Utf8(u8"Image/Normal/SolenHelp/天气图标/没有数据.gif")};
  for (std::u8string_view icon : icons) names.push_back(Utf8(u8"Image/Normal/SolenHelp/天气图标/") + Utf8(icon) + ".png");
  EXPECT_EQ(Missing(names), "");
}

TEST(ComposedNames, EveryKeyOfTheOnScreenKeyboardHasItsPictures) {
  const std::string folder = "Image/Normal/Controls/SecureEdit/";
  // Characters that cannot stand in a file name use fixed names.
  const std::pair<char, std::u8string_view> fixed[] = {{'*', u8"星号"}, {'\\', u8"反斜杠"}, {'/', u8"斜杠"},
                                                       {'.', u8"点"},   {'"', u8"引号"},    {':', u8"冒号"},
                                                       {'<', u8"小于号"}, {'>', u8"大于号"}, {'?', u8"问号"},
                                                       {'|', u8"竖杠"}};
  std::vector<std::string> names;
  for (char c : std::string("`~1!2@3#4$5%6^7&8*9(0)-_=+[{]};:'\"\\|,<.>/?")) {
    std::string stem(1, c);
    for (const auto& [special, name] : fixed)
      if (special == c) stem = Utf8(name);
    for (int state = 1; state <= 3; ++state) names.push_back(folder + stem + "-" + std::to_string(state) + ".png");
  }
  for (char c = 'a'; c <= 'z'; ++c)
    for (int state = 1; state <= 3; ++state) {
      names.push_back(folder + c + "-1-" + std::to_string(state) + ".png");
      names.push_back(folder + static_cast<char>(c - 'a' + 'A') + "-2-" + std::to_string(state) + ".png");
    }
  for (const char* key : {"shift-1", "shift-3", "capslock-1", "capslock-3", "backspace-1", "backspace-2", "backspace-3"})
    names.push_back(folder + key + ".png");
  for (int state = 1; state <= 3; ++state) names.push_back(folder + Utf8(u8"确定-") + std::to_string(state) + ".png");
  EXPECT_EQ(names.size(), 42u * 3 + 26 * 6 + 10);
  EXPECT_EQ(Missing(names), "");
}

TEST(ComposedNames, TheDefaultHeadPicturesAreDrawn) {
  // A new person's head picture name, and the one used when a person has none.
  EXPECT_EQ(Missing({"Image/Normal/HeadImg/000-1.png", "Image/Normal/HeadImg/001-1.png"}), "");
}

}  // namespace
