// The file dialog: the listing of a folder through the filter, entering folders, choosing a file
// by typing, by double-click or by OK, and cancelling.
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/base/CodePage.h"
#include "platform/win/CFileDialog.h"
#include "platform/win/ListStyles.h"
#include "platform/win/Screen.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;
namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kPictures = L"文件类型 (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|全部|*.*||";

class TestFileDialog : public CFileDialog {
 public:
  using CFileDialog::CFileDialog;
  std::function<void(TestFileDialog&)> onInit;
  std::vector<std::wstring> Listed() {
    std::vector<std::wstring> out;
    const LRESULT n = SendDlgItemMessageW(m_hWnd, kFileDlgList, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      wchar_t buf[512] = {0};
      SendDlgItemMessageW(m_hWnd, kFileDlgList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
      out.emplace_back(buf);
    }
    return out;
  }
  // A double-click on the listed entry named shown.
  void DoubleClick(const std::wstring& shown) {
    const LRESULT i = SendDlgItemMessageW(m_hWnd, kFileDlgList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(shown.c_str()));
    ASSERT_GE(i, 0) << platform::WideToUtf8(shown);
    SendDlgItemMessageW(m_hWnd, kFileDlgList, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SendMessage(WM_COMMAND, MAKEWPARAM(kFileDlgList, LBN_DBLCLK),
                reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, kFileDlgList)));
  }

 protected:
  BOOL OnInitDialog() override {
    const BOOL r = CFileDialog::OnInitDialog();
    if (onInit) onInit(*this);
    return r;
  }
};

class FileDialogTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    dir_ = fs::temp_directory_path() / ("file-dialog-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / Utf8(L"子目录"));
    for (const wchar_t* name : {L"a.png", L"B.JPG", L"c.txt", L"子目录/d.bmp"}) std::ofstream(dir_ / Utf8(name)) << "x";
    folder_ = platform::Utf8ToWide(dir_.string());
  }
  void TearDown() override {
    fs::remove_all(dir_);
    WinTest::TearDown();
  }
  // Narrow literals are GBK here, so names are written wide and stored as UTF-8.
  static fs::path Utf8(const wchar_t* s) { return fs::path(platform::WideToUtf8(s)); }
  std::wstring In(const wchar_t* name) { return platform::Utf8ToWide((dir_ / Utf8(name)).string()); }
  fs::path dir_;
  std::wstring folder_;
};

TEST_F(FileDialogTest, ListsFoldersThenTheFilesTheFilterAdmits) {
  TestFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kPictures);
  dlg.m_ofn.lpstrInitialDir = folder_.c_str();
  std::vector<std::wstring> pictures, all;
  dlg.onInit = [&](TestFileDialog& d) {
    pictures = d.Listed();
    d.ShowWindow(SW_SHOW);
    pw::PaintPending();
    EXPECT_TRUE(pw::SaveWindowPng(d.m_hWnd, fs::path(ALMANAC_TEST_ARTIFACTS) / "platform" / "win" / "file-dialog.png"));
    SendDlgItemMessageW(d.m_hWnd, kFileDlgFilter, CB_SETCURSEL, 1, 0);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(kFileDlgFilter, CBN_SELCHANGE), 0);
    all = d.Listed();
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(pictures, (std::vector<std::wstring>{L"[..]", L"[子目录]", L"a.png", L"B.JPG"}));
  EXPECT_EQ(all, (std::vector<std::wstring>{L"[..]", L"[子目录]", L"a.png", L"B.JPG", L"c.txt"}));
}

TEST_F(FileDialogTest, TypingANameAndEnterChoosesIt) {
  TestFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
  dlg.m_ofn.lpstrInitialDir = folder_.c_str();
  pw::InjectText(L"B.JPG");
  pw::InjectKeyPress(VK_RETURN);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName().str(), In(L"B.JPG"));
  EXPECT_EQ(dlg.GetFileName().str(), L"B.JPG");
}

TEST_F(FileDialogTest, DoubleClicksEnterFoldersAndChooseFiles) {
  TestFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
  dlg.m_ofn.lpstrInitialDir = folder_.c_str();
  std::vector<std::wstring> inside;
  dlg.onInit = [&](TestFileDialog& d) {
    d.DoubleClick(L"[子目录]");
    inside = d.Listed();
    d.DoubleClick(L"d.bmp");
  };
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(inside, (std::vector<std::wstring>{L"[..]", L"d.bmp"}));
  EXPECT_EQ(dlg.GetPathName().str(), In(L"子目录/d.bmp"));
  EXPECT_EQ(dlg.GetFolderPath().str(), In(L"子目录"));
}

TEST_F(FileDialogTest, TypedFolderIsEnteredAndParentIsReachable) {
  TestFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
  dlg.m_ofn.lpstrInitialDir = folder_.c_str();
  std::wstring entered, back;
  dlg.onInit = [&](TestFileDialog& d) {
    SetDlgItemTextW(d.m_hWnd, kFileDlgName, L"子目录");
    d.SendMessage(WM_COMMAND, IDOK, 0);  // a folder: entered, the dialog stays
    entered = d.GetFolderPath().str();
    d.DoubleClick(L"[..]");
    back = d.GetFolderPath().str();
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(entered, In(L"子目录"));
  EXPECT_EQ(back, folder_);
}

TEST_F(FileDialogTest, EscapeCancelsAndLeavesTheGivenName) {
  struct Case {
    const wchar_t* given;
    const wchar_t* want;
  };
  const Case cases[] = {{nullptr, L""}, {L"old.png", L"old.png"}};
  for (const Case& c : cases) {
    TestFileDialog dlg(TRUE, nullptr, c.given, OFN_HIDEREADONLY, kPictures);
    dlg.m_ofn.lpstrInitialDir = folder_.c_str();
    pw::InjectKeyPress(VK_ESCAPE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetPathName().str(), c.want);
  }
}

}  // namespace
