// Every picture the windows and controls load has a line in the manifest: the names the design
// text gives (named-pictures.txt, listed by tools/gen/skin-names) and every picture-name literal in
// the code of controls/ and ui/, so the check keeps up as that code is written.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "PictureLiterals.h"
#include "SkinTestSupport.h"

namespace {

using skintest::Folded;

// Reads the bytes unchanged, line ends included. A file that cannot be opened comes back as empty
// text; for the name list the count check below then fails.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(NamedPictures, EveryNameOfTheDesignTextIsInTheManifest) {
  std::istringstream list(ReadText(skintest::kSourceDir / "tests/skin/named-pictures.txt"));
  std::string name, missing;
  int count = 0;
  while (std::getline(list, name)) {
    // Blank lines and # comments are not names and do not count towards the floor below.
    if (name.empty() || name.front() == '#') continue;
    ++count;
    if (!skintest::FoldedManifestNames().count(Folded(name))) missing += name + "\n";
  }
  // Without this floor an empty or unreadable list would pass, as nothing would be missing.
  EXPECT_GT(count, 200);
  EXPECT_EQ(missing, "");
}

TEST(NamedPictures, EveryPictureLiteralInControlsAndUiIsInTheManifest) {
  std::string missing;
  int files = 0;
  for (const char* folder : {"controls", "ui"}) {
    const std::filesystem::path root = skintest::kSourceDir / folder;
    // Either folder may be absent; the file count after the loop fails the test if neither gave a
    // source file.
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".inc")) continue;
      ++files;
      // The literals come back already resolved to program-folder names, so only letter case has
      // to be folded before the lookup.
      for (const std::string& name : skintest::PictureLiterals(ReadText(entry.path())))
        if (!skintest::FoldedManifestNames().count(Folded(name)))
          missing += std::filesystem::relative(entry.path(), skintest::kSourceDir).string() + ": " + name + "\n";
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_EQ(missing, "");
}

// Three strings must be left out: the one with %s, the bare "吉.png" without a folder, and the text
// that merely begins with a picture name. The '"' character must not open a string, or the quotes
// after it would pair up wrongly. Of the pieces joined with +, only the last ends in an extension;
// its leading slash puts it under Image/Normal.
TEST(PictureLiterals, FindsTheLoadedNamesAsTheControlsResolveThem) {
  const std::u8string source =
      u8"m_btn.SetPic(L\"/Parvel/按钮-1.png\", L\"/Parvel/按钮-2.png\", L\"\", L\"\");\n"
      u8"Load(L\"Image/Normal/Dialog/menuhover.png\"); Load(\"/Image/Normal/Parvel/输入框.png\");\n"
      u8"path = run + L\"/image/\" + L\"normal\" + L\"/controls/SkinTree/tree_bk.png\";\n"
      u8"fmt(L\"Image/Normal/MainFrm/%s.png\", text); Draw(L\"吉.png\"); bg = L\"skin/BG3.jpg\";\n"
      u8"char q = '\"'; name = L\"Image\\\\Normal\\\\Star\\\\分页按钮-1.PNG\"; text = L\"a.png is a picture\";\n";
  const std::vector<std::string> found = skintest::PictureLiterals(std::string(source.begin(), source.end()));
  const std::vector<std::u8string> expected = {
      u8"Image/Normal/Parvel/按钮-1.png",
      u8"Image/Normal/Parvel/按钮-2.png",
      u8"Image/Normal/Dialog/menuhover.png",
      u8"Image/Normal/Parvel/输入框.png",
      u8"Image/Normal/controls/SkinTree/tree_bk.png",
      u8"skin/BG3.jpg",
      u8"Image/Normal/Star/分页按钮-1.PNG",
  };
  // Has to stop the test on a mismatch, since the loop indexes found by the length of expected.
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(found[i], std::string(expected[i].begin(), expected[i].end())) << i;
}

}  // namespace
