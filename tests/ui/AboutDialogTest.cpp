// The about dialog: its title, lines and links, the links opening the product site and the
// forum page through the shell, dragging from any point (the version line included), Escape
// ignored and the close button closing it, and a snapshot.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DialogsFixture.h"
#include "platform/base/ShellExecute.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "support/Contrast.h"
#include "support/DialogFoot.h"
#include "ui/CAboutDlg.h"
#include "ui/CAboutDlgTemplate.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

class AboutDialogTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    ui::RegisterAboutTemplates();
    std::ofstream(program_ / "config.ini") << "[Services]\nProductSite=http://site.test/\nForum=http://forum.test\n";
    platform::RecordShellCalls(true);
  }
  void TearDown() override {
    platform::RecordShellCalls(false);
    DialogsTest::TearDown();
  }
  void Open(CAboutDlg& dlg) {
    ASSERT_TRUE(dlg.Create(IDD_ABOUT, nullptr));
    dlg.SetWindowPos(nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    Pump();
  }
  static RECT WindowRectOf(CWnd* w) {
    RECT r;
    w->GetWindowRect(&r);
    return r;
  }
};

TEST_F(AboutDialogTest, LinksOpenTheSiteAndTheForumPage) {
  CAboutDlg dlg;
  Open(dlg);
  // The site reads as a person reads it; a click opens the whole address.
  EXPECT_EQ(wintest::TextOfWindow(dlg.GetDlgItem(IDC_ABOUT_SITE)->m_hWnd), L"site.test");
  EXPECT_EQ(wintest::TextOfWindow(dlg.GetDlgItem(IDC_ABOUT_VERSION)->m_hWnd), L"Movo每日Kelvaro 版本v1.4.4.Beta.418833");
  EXPECT_FALSE(dlg.HelpButton()->IsWindowVisible());
  EXPECT_FALSE(dlg.MinimizeButton()->IsWindowVisible());
  EXPECT_TRUE(dlg.CloseButton()->IsWindowVisible());
  for (UINT id : {IDC_ABOUT_SITE, IDC_ABOUT_FEEDBACK}) {
    RECT r = WindowRectOf(dlg.GetDlgItem(id));
    pw::InjectClick(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Pump();
  }
  const auto calls = platform::RecordedShellCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].file, L"http://site.test/");
  EXPECT_EQ(calls[1].file, L"http://forum.test/board/33-110.html");
  for (const auto& call : calls) {
    EXPECT_EQ(call.verb, L"");
    EXPECT_EQ(call.parameters, L"");
    EXPECT_EQ(call.show, SW_HIDE);
  }
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(dlg.m_hWnd, Artifact("about-dialog.png")));
  EXPECT_EQ(FootFaults(dlg.m_hWnd), "");
}

TEST_F(AboutDialogTest, LinksAreUnderlinedWithoutThePointerOverThem) {
  CAboutDlg dlg;
  Open(dlg);
  pw::InjectMouseMove(POINT{0, 0});
  pw::PaintPending();
  for (auto [id, colour] : {std::pair{IDC_ABOUT_SITE, CAboutDlg::kSiteColour},
                            std::pair{IDC_ABOUT_FEEDBACK, CAboutDlg::kFeedbackColour}}) {
    // Some row of the link is a line of its colour as long as most of its text.
    const RECT r = WindowRectOf(dlg.GetDlgItem(id));
    auto near = [colour](COLORREF c) {
      return std::abs(GetRValue(c) - GetRValue(colour)) < 24 && std::abs(GetGValue(c) - GetGValue(colour)) < 24 &&
             std::abs(GetBValue(c) - GetBValue(colour)) < 24;
    };
    int longest = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      int run = 0;
      for (int x = r.left; x < r.right; ++x) {
        run = near(pw::ScreenPixel(POINT{x, y})) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
    }
    EXPECT_GE(longest, 36) << id;  // both texts are about 50 pixels wide
  }
  EXPECT_TRUE(pw::SaveWindowPng(dlg.m_hWnd, Artifact("about-dialog-links.png")));
}

TEST_F(AboutDialogTest, WithoutASiteOfItsOwnTheSiteLineIsHidden) {
  // The shipped configuration names a loopback placeholder, no site a person could visit.
  std::ofstream(program_ / "config.ini") << "[Services]\nProductSite=http://127.0.0.1:80/\nForum=http://forum.test\n";
  CAboutDlg dlg;
  Open(dlg);
  EXPECT_FALSE(dlg.GetDlgItem(IDC_ABOUT_SITE)->IsWindowVisible());
  EXPECT_TRUE(dlg.GetDlgItem(IDC_ABOUT_FEEDBACK)->IsWindowVisible());
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(dlg.m_hWnd, Artifact("about-dialog-no-site.png")));
}

TEST_F(AboutDialogTest, AClickThatOpensNothingSaysSo) {
  // No program to open web pages: the opener is not on the path.
  platform::RecordShellCalls(false);
  const char* oldPath = getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  const auto empty = root_ / "no-programs";
  std::filesystem::create_directories(empty);
  setenv("PATH", empty.c_str(), 1);
  CAboutDlg dlg;
  Open(dlg);
  RECT r = WindowRectOf(dlg.GetDlgItem(IDC_ABOUT_FEEDBACK));
  pw::InjectClick(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  Pump();
  setenv("PATH", saved.c_str(), 1);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, L"提示");
  EXPECT_NE(boxes[0].text.find(L"网页没能打开"), std::wstring::npos) << boxes[0].text;
  EXPECT_TRUE(dlg.IsWindowVisible());
}

TEST_F(AboutDialogTest, EveryTextReadsOnThePaper) {
  CAboutDlg dlg;
  Open(dlg);
  pw::PaintPending();
  for (auto [id, colour] : {std::pair{IDC_ABOUT_VERSION, CAboutDlg::kVersionColour}, std::pair{IDC_ABOUT_RIGHTS, CAboutDlg::kRightsColour},
                            std::pair{IDC_ABOUT_SITE, CAboutDlg::kSiteColour}, std::pair{IDC_ABOUT_FEEDBACK, CAboutDlg::kFeedbackColour}}) {
    RECT r = WindowRectOf(dlg.GetDlgItem(id));
    dlg.ScreenToClient(&r);
    EXPECT_GE(wintest::ContrastRatio(colour, wintest::AverageColour(dlg.GetMemoryDC()->GetSafeHdc(), r)),
              wintest::kLegibleContrast)
        << id;
  }
}

TEST_F(AboutDialogTest, DraggedFromTheVersionLineAndFromBelowTheTitleBand) {
  CAboutDlg dlg;
  Open(dlg);
  for (bool onVersion : {true, false}) {
    const RECT version = WindowRectOf(dlg.GetDlgItem(IDC_ABOUT_VERSION));
    const RECT before = WindowRectOf(&dlg);
    const POINT p = onVersion ? POINT{(version.left + version.right) / 2, (version.top + version.bottom) / 2}
                              : POINT{before.left + 20, before.bottom - 8};
    pw::InjectMouseMove(p);
    pw::InjectMouseButton(pw::MouseButton::kLeft, true, p);
    pw::InjectMouseMove(POINT{p.x + 40, p.y + 25});
    pw::InjectMouseButton(pw::MouseButton::kLeft, false, POINT{p.x + 40, p.y + 25});
    Pump();
    const RECT after = WindowRectOf(&dlg);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 25);
  }
}

TEST_F(AboutDialogTest, EscapeDoesNotCloseTheCloseButtonDoes) {
  CWinApp app(L"ui_tests");
  CAboutDlg dlg;
  Open(dlg);
  dlg.SetFocus();
  pw::InjectKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_TRUE(dlg.IsWindowVisible());
  const RECT close = WindowRectOf(dlg.CloseButton());
  pw::InjectClick(POINT{(close.left + close.right) / 2, (close.top + close.bottom) / 2});
  Pump();
  EXPECT_FALSE(dlg.IsWindowVisible());
}

}  // namespace
