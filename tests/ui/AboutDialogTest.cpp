// The about dialog: its title, lines and links, the links opening the product site and the
// forum page through the shell, dragging from any point (the version line included), Escape
// ignored and the close button closing it, and a snapshot.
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
  EXPECT_EQ(wintest::TextOfWindow(dlg.GetDlgItem(IDC_ABOUT_SITE)->m_hWnd), L"http://site.test/");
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
