#pragma once
// The skin chooser's fixture: the dialogs' fixture with the chooser's templates, the third
// background stored as the user's, and a folder of pictures to add from.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "ui/CSkinSetDlg.h"
#include "ui/CSkinSetDlgTemplate.h"

namespace uitest {

class SkinChooserFixture : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    ui::RegisterSkinSetTemplates();
    Store(L"skin_Bk", L"skin/BG3.jpg");
    std::filesystem::create_directories(root_ / "pick");
  }

  // A picture file to add, copied from a background (or of a given size, content aside).
  std::filesystem::path Pick(const std::filesystem::path& name, std::uintmax_t size = 0) {
    const std::filesystem::path file = root_ / "pick" / name;
    if (size == 0) {
      std::filesystem::copy_file(program_ / "skin" / "BG1.jpg", file,
                                 std::filesystem::copy_options::overwrite_existing);
    } else {
      std::ofstream(file, std::ios::binary) << std::string(size, '\0');
    }
    return file;
  }
  void Own(const char* name) {
    std::filesystem::copy_file(program_ / "skin" / "BG2.jpg", program_ / "skin" / name);
  }
  static std::vector<std::wstring> Titles(CSkinSetDlg& dlg) {
    std::vector<std::wstring> out;
    for (int i = 0; i < dlg.List().GetCount(); ++i) out.push_back(dlg.List().Item(i)->text.GetString());
    return out;
  }
};

}  // namespace uitest
