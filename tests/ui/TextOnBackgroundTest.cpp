// The texts written straight onto the user's background read on every background the skin chooser
// offers: the time on the time panel, the reminder rows and the message box's caption on its title
// band, each colour against the average of the surface behind it.
#include "CalendarWindowFixture.h"
#include "controls/CExMessageBoxDlg.h"
#include "controls/ExMessageBox.h"
#include "controls/ExMessageBoxTemplate.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/MessageBox.h"
#include "support/Contrast.h"
#include "ui/CReminWnd.h"
#include "ui/CTimeWnd.h"
#include "ui/ReminderRows.h"

using namespace uitest;

namespace {

// The average of a panel's surface under one of its children.
COLORREF BehindChild(CJiuGongBaseDlg& panel, CWnd& child) {
  RECT r;
  child.GetWindowRect(&r);
  panel.ScreenToClient(&r);
  EXPECT_GT(r.right - r.left, 20);
  EXPECT_GT(r.bottom - r.top, 10);
  return wintest::AverageColour(panel.GetMemoryDC()->GetSafeHdc(), r);
}

TEST_F(CalendarWindowTest, TheTimeAndTheReminderRowsReadOnEveryShippedBackground) {
  Open();
  WriteSetting(L"IsShowWhichOne", 15);  // every panel expanded
  Place();
  Pump();
  auto* time = dynamic_cast<CTimeWnd*>(&wnd_->TimePanel());
  auto* reminders = dynamic_cast<CReminWnd*>(wnd_->Panel(2).pWnd);
  ASSERT_NE(time, nullptr);
  ASSERT_NE(reminders, nullptr);
  for (const wchar_t* background : {L"skin/BG1.jpg", L"skin/BG2.jpg", L"skin/BG3.jpg"}) {
    SCOPED_TRACE(platform::WideToUtf8(background));
    context_->SetBackgroundImage(background);
    ASSERT_TRUE(context_->RefreshRegisteredWindows());
    Pump();
    const COLORREF behindTime = BehindChild(*time, time->TimeButton());
    for (COLORREF text : {CTimeWnd::kTimeColour, CTimeWnd::kLuckyTimeColour, CTimeWnd::kUnluckyTimeColour})
      EXPECT_GE(wintest::ContrastRatio(text, behindTime), wintest::kLegibleContrast)
          << std::hex << "time " << text << " on " << behindTime;
    const COLORREF behindRows = BehindChild(*reminders, reminders->List());
    for (COLORREF text : {ui::kReminderSoon, ui::kReminderWeek, ui::kReminderLater})
      EXPECT_GE(wintest::ContrastRatio(text, behindRows), wintest::kLegibleContrast)
          << std::hex << "reminder row " << text << " on " << behindRows;
  }
}

// The message box's caption in each style's title colour, against the average of the box's own
// background (its frame over the user's background) under the caption.
TEST_F(CalendarWindowTest, TheMessageBoxCaptionReadsOnItsTitleBandOnEveryShippedBackground) {
  RegisterExMessageBoxTemplate();
  const std::wstring ini = platform::PathToWide(program_ / "userprofile.ini");
  for (const wchar_t* background : {L"skin/BG1.jpg", L"skin/BG2.jpg", L"skin/BG3.jpg"}) {
    WritePrivateProfileStringW(L"userprofile", L"skin_Bk", background, ini.c_str());
    for (int style : {1, 6}) {
      SCOPED_TRACE(platform::WideToUtf8(background) + " style " + std::to_string(style));
      const ExMessageBoxStyle& row = FindExMessageBoxStyle(style);
      CExMessageBoxDlg box(L"要删除这条提醒吗？", L"提示", MB_YESNO, nullptr);
      box.SetColors(row.textColor, row.titleColor);
      ASSERT_TRUE(box.Create(IDD_EXMESSAGEBOX, nullptr));
      RECT client, title;
      box.GetClientRect(&client);
      box.GetDlgItem(IDC_MSGBOX_TITLE)->GetWindowRect(&title);
      box.ScreenToClient(&title);
      ASSERT_GT(title.right - title.left, 100);
      // The box's erase copies its background surface: the band without the caption's own pixels.
      HDC window = ::GetDC(box.GetSafeHwnd());
      HDC surface = ::CreateCompatibleDC(window);
      HBITMAP bitmap = ::CreateCompatibleBitmap(window, client.right, client.bottom);
      HGDIOBJ old = ::SelectObject(surface, bitmap);
      box.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface), 0);
      const COLORREF behind = wintest::AverageColour(surface, title);
      ::SelectObject(surface, old);
      ::DeleteObject(bitmap);
      ::DeleteDC(surface);
      ::ReleaseDC(box.GetSafeHwnd(), window);
      box.DestroyWindow();
      EXPECT_GE(wintest::ContrastRatio(row.titleColor, behind), wintest::kLegibleContrast)
          << std::hex << "caption " << row.titleColor << " on " << behind;
    }
  }
}

}  // namespace
