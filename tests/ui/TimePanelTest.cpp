// The time panel: the day lines and date box of a normal day, a leap-month day, the new year's eve
// and a solar-term day; the clock and the time button with its badge; the stars of the day fortune
// score; the fourth line's tool tip; which date changes start which worker; the hours pop-up and its
// message when the clock has no hours; the owner reload of a process command.
#include <json/value.h>

#include "ClockFixture.h"
#include "ServerPanelFixture.h"
#include "controls/CExMessageBoxDlg.h"
#include "controls/CVectWnd.h"
#include "controls/ExMessageBoxTemplate.h"
#include "platform/base/CodePage.h"
#include "platform/base/ShellExecute.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/CClockWndTemplate.h"
#include "ui/CDayYunshiParticWndTemplate.h"
#include "ui/CJiXiongPopWndTemplate.h"
#include "ui/CTimeWnd.h"
#include "ui/CTimeWndTemplate.h"
#include "ui/MonitorAt.h"
#include "core/AstroContextHelpers.h"
#include "core/IPeopleList.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

// What a hook on the UI thread sees: the clock workers' reports to the clock, and message boxes
// (each handed to a driver window that reads its text and closes it).
constexpr UINT UM_DRIVE_BOX = WM_APP + 1;
struct Seen {
  HWND clock = nullptr;
  HWND driver = nullptr;
  int clockData = 0;
  std::vector<std::wstring> boxes;
};
Seen g_seen;

LRESULT Watch(int code, WPARAM w, LPARAM l) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(l);
  if (cwp->hwnd == g_seen.clock && cwp->message == ui::UM_PANEL_REFRESH && cwp->wParam == ui::kPanelRefreshClockData)
    ++g_seen.clockData;
  if (cwp->message == WM_INITDIALOG && GetDlgItem(cwp->hwnd, IDC_MSGBOX_FIRST))
    PostMessageW(g_seen.driver, UM_DRIVE_BOX, 0, reinterpret_cast<LPARAM>(cwp->hwnd));
  return CallNextHookEx(nullptr, code, w, l);
}

class TimePanelTest : public ServerPanelTest {
 protected:
  void SetUp() override {
    ServerPanelTest::SetUp();
    ui::RegisterTimeWndTemplates();
    ui::RegisterClockWndTemplates();
    ui::RegisterJiXiongPopWndTemplates();
    ui::RegisterDayYunshiParticWndTemplates();
    ui::RegisterAlendarHelpPopViewTemplates();
  }
  void TearDown() override {
    WaitForWorkers();
    PumpUntil([&] { return !panel_ || g_seen.clockData >= expectedClockData_; });
    if (hook_) UnhookWindowsHookEx(hook_);
    g_seen = Seen{};
    panel_.reset();
    pw::ClearLocalTimeOverride();
    ServerPanelTest::TearDown();
  }
  // The calendar window's host and the panel in it at the local time given; the clock's first
  // hour data has arrived when this returns.
  void Open(const SYSTEMTIME& at) {
    pw::SetLocalTimeOverride(at);
    ASSERT_TRUE(host_.Open(200, 40, 290, 340));
    panel_ = std::make_unique<CTimeWnd>(&host_);
    panel_->SetParentMemoryDC(host_.GetMemoryDC());
    ASSERT_TRUE(panel_->Create(ui::IDD_TIME_PANEL, &host_));
    panel_->SetWindowPos(nullptr, 10, 20, 269, 310, SWP_NOZORDER | SWP_SHOWWINDOW);
    if (!g_seen.driver) {
      g_seen.driver = Make({0, 0, 10, 10}, nullptr, 0);
      On(g_seen.driver, [](HWND, UINT msg, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
        if (msg != UM_DRIVE_BOX) return 0;
        *handled = true;
        pw::PaintPending();
        const HWND box = reinterpret_cast<HWND>(lParam);
        std::wstring text;
        if (auto* dlg = dynamic_cast<CExMessageBoxDlg*>(CWnd::FromHandlePermanent(box)))
          for (const CStringW& line : dlg->Lines()) text += line.GetString();
        g_seen.boxes.push_back(text);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDC_MSGBOX_CLOSE, BN_CLICKED), 0);
        return 0;
      });
    }
    g_seen.clock = panel_->Clock().m_hWnd;
    g_seen.clockData = 0;
    g_seen.boxes.clear();
    if (!hook_) hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &Watch, nullptr, GetCurrentThreadId());
    WaitForClockData(1);
  }
  // Waits until n answers of clock workers have reached the clock in all.
  void WaitForClockData(int n) {
    expectedClockData_ = n;
    PumpUntil([&] { return g_seen.clockData >= n; });
  }
  // Whether star i (0..4) is drawn filled on the panel's surface.
  bool StarFilled(int i) {
    std::unique_ptr<Gdiplus::Bitmap> full(SkinPicture(L"Image/Normal/Parvel/星星1.png"));
    const COLORREF gold = OverBlack(full.get(), 8, 8);
    return Near(panel_->GetMemoryDC()->GetPixel(3 + 19 * i + 8, 252 + 8), gold, 24);
  }
  int FilledStars() {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += StarFilled(i);
    return n;
  }
  void DateChanged(WPARAM flags) {
    panel_->SendMessage(ui::UM_DATE_CHANGED, flags, 0);
    WaitForWorkers();
    Pump();
  }

  std::unique_ptr<CTimeWnd> panel_;
  HHOOK hook_ = nullptr;
  int expectedClockData_ = 0;
};

TEST_F(TimePanelTest, TheDayLinesAndDateBoxOfEveryKindOfDay) {
  struct Case {
    const char* name;
    SYSTEMTIME at;
    std::vector<std::wstring> lines;
    bool tip;
  };
  const Case cases[] = {
      {"normal", LocalAt(2026, 12, 17, 9, 30),
       {L"丙午年(马) 十一月初九 星期四", L"庚子月 乙丑日 辛巳时", L"二十八宿: 斗木獬宿星", L"射手座 "}, false},
      // A day of a leap month is named as one.
      {"leap-month", LocalAt(2023, 4, 1, 15, 5),
       {L"癸卯年(兔) 闰二月十一 星期六", L"乙卯月 己丑日 壬申时", L"二十八宿: 柳土獐宿星", L"白羊座 愚人节"}, false},
      // The lunar festival is shown; the year names follow the start of spring (02-04). After 23:00
      // the day's stem-branch is the next day's, and the line says which day that is (in place of
      // the month's, so the line stays clear of the badge).
      {"new-years-eve", LocalAt(2024, 2, 9, 23, 40),
       {L"甲辰年(龙) 腊月三十 星期五", L"甲辰日（10日） 甲子时", L"二十八宿: 亢金龙宿星", L"水瓶座 除夕"}, false},
      {"new-years-eve-evening", LocalAt(2024, 2, 9, 22, 59),
       {L"甲辰年(龙) 腊月三十 星期五", L"丙寅月 癸卯日 癸亥时", L"二十八宿: 亢金龙宿星", L"水瓶座 除夕"}, false},
      // The last day of a month names the first of the next.
      {"month-end-night", LocalAt(2026, 11, 30, 23, 5),
       {L"丙午年(马) 十月廿二 星期一", L"己酉日（1日） 甲子时", L"二十八宿: 毕月乌宿星", L"射手座 "}, false},
      // The term first; the line is wider than the third and gets a tool tip.
      {"solar-term", LocalAt(2024, 12, 21, 11, 0),
       {L"甲辰年(龙) 十一月廿一 星期六", L"丙子月 己未日 庚午时", L"二十八宿: 女土蝠宿星", L"冬至 射手座 国际篮球日"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.at);
    AnswerCommands({{5022, Headline(L"吉", L"今日宜静不宜动，诸事稳中求进。")}, {5018, Palaces(65)}});
    DateChanged(ui::kDateChangedAll);
    EXPECT_EQ(panel_->DayLines(), c.lines);
    EXPECT_EQ(panel_->FourthLineTip(), c.tip ? c.lines[3] : L"");
    // The time of the shown moment on the visible time button.
    wchar_t time[16];
    swprintf(time, 16, L"%02d:%02d", c.at.wHour, c.at.wMinute);
    EXPECT_TRUE(panel_->TimeButton().IsWindowVisible());
    EXPECT_EQ(wintest::TextOfWindow(panel_->TimeButton().m_hWnd), time);
    pw::PaintPending();
    ASSERT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact((std::string("time-panel-") + c.name + ".png").c_str())));
    panel_.reset();
    host_.DestroyWindow();
  }
}

TEST_F(TimePanelTest, ScoresGiveStars) {
  const std::pair<int, int> cases[] = {{0, 1}, {19, 1}, {20, 2}, {59, 3}, {79, 4}, {80, 5}, {100, 5}, {101, 0}, {-5, 0}};
  for (auto [score, stars] : cases) EXPECT_EQ(CTimeWnd::ScoreToStars(score), stars) << score;
}

TEST_F(TimePanelTest, TheDayFortuneScoreIsDrawnAsStarsAndNoScoreDrawsNone) {
  Open(LocalAt(2026, 12, 17, 9, 30));
  server_->Http().Stop();  // offline first: the failure text and no stars
  DateChanged(ui::kDateChangedAll);
  EXPECT_EQ(panel_->Fortune().Text(), CDayYunshiParticWnd::kFailedText);
  EXPECT_EQ(FilledStars(), 0);
  EXPECT_FALSE(StarFilled(0));
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("time-panel-offline.png")));
}

TEST_F(TimePanelTest, ALongFortuneTextStaysClearOfTheDetailArrow) {
  Open(LocalAt(2026, 12, 17, 9, 30));
  AnswerCommands({{5022, Headline(L"吉", L"百事顺遂，上午宜处理积压的事务，午后适合与朋友相聚，财运小有收获，不宜冒进投资。")},
                  {5018, Palaces(85)}});
  DateChanged(ui::kDateChangedAll);
  // The arrow's base is drawn at (216, 252)-(264, 272) of the panel; the text's viewport starts below it.
  CRect viewport;
  panel_->Viewport()->GetWindowRect(&viewport);
  panel_->ScreenToClient(&viewport);
  EXPECT_GE(viewport.top, 272);
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("time-panel-long-fortune.png")));
}

TEST_F(TimePanelTest, AnAnsweredScoreFillsItsStars) {
  Open(LocalAt(2026, 12, 17, 9, 30));
  for (auto [score, stars] : {std::pair{0, 1}, std::pair{45, 3}, std::pair{85, 5}}) {
    AnswerCommands({{5022, Headline(L"吉", L"平")}, {5018, Palaces(score)}});
    DateChanged(ui::kDateChangedAll);
    EXPECT_EQ(FilledStars(), stars) << score;
  }
}

TEST_F(TimePanelTest, EachKindOfDateChangeStartsItsWorkers) {
  Open(LocalAt(2026, 12, 17, 9, 30));
  AnswerCommands({{5022, Headline(L"吉", L"平")}, {5018, Palaces(50)}});
  struct Case {
    WPARAM flags;
    std::size_t fortunes;
    int clockWorkers;
  };
  // A minute or an hour starts nothing; a full refresh the fortune; a midnight tick both.
  const Case cases[] = {{ui::kDateChangedMinute, 0, 0}, {ui::kDateChangedHour, 0, 0}, {ui::kDateChangedAll, 1, 0},
                        {ui::kDateChangedDay | ui::kDateChangedHour | ui::kDateChangedMinute, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const std::size_t before = server_->Bodies("astrocommand").size();
    const int answers = g_seen.clockData;
    DateChanged(c.flags);
    WaitForClockData(answers + c.clockWorkers);
    EXPECT_EQ(server_->Bodies("astrocommand").size() - before, 2 * c.fortunes);  // 5022 and 5018
    // A minute alone does not build the day lines; an hour does.
    EXPECT_EQ(panel_->DayLines().size(), c.flags == ui::kDateChangedMinute ? 0u : 4u);
  }
  WaitForWorkers();
  Pump();
  EXPECT_EQ(g_seen.clockData, expectedClockData_);  // no other clock worker ran
}

TEST_F(TimePanelTest, TheTimeFollowsTheLocalClockAndIsStoredAsTheCurrentDate) {
  Open(LocalAt(2026, 12, 17, 9, 30));
  context_->SetCurrentDate(DateInfo(2027, 1, 5, 0, 0));  // a day picked in the month grid
  pw::SetLocalTimeOverride(LocalAt(2026, 12, 17, 14, 7));
  DateChanged(ui::kDateChangedMinute);
  EXPECT_EQ(wintest::TextOfWindow(panel_->TimeButton().m_hWnd), L"14:07");
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2027, 1, 5, 14, 7));
}

TEST_F(TimePanelTest, TheHoursButtonOpensThePopupNextToItAndInsideTheMonitor) {
  struct Case {
    int hostX, hostY;
    bool left, above;
  };
  const Case cases[] = {{200, 40, false, false}, {1920 - 290, 40, true, false}, {1920 - 290, 1080 - 330, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hostX);
    Open(LocalAt(2026, 12, 17, 9, 30));
    host_.SetWindowPos(nullptr, c.hostX, c.hostY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    DateChanged(ui::kDateChangedMinute);
    CRect button, popup;
    panel_->TimeButton().GetWindowRect(&button);
    pw::InjectMouseMove(button.CenterPoint());
    pw::InjectClick(button.CenterPoint());
    Pump();
    ASSERT_TRUE(panel_->HoursPopup().IsWindowVisible());
    panel_->HoursPopup().GetWindowRect(&popup);
    EXPECT_EQ(popup.left, c.left ? button.left - popup.Width() : button.left);
    EXPECT_EQ(popup.top, c.above ? button.bottom - popup.Height() : button.bottom);
    EXPECT_TRUE(g_seen.boxes.empty());
    panel_->HoursPopup().ShowWindow(SW_HIDE);
    panel_.reset();
    host_.DestroyWindow();
  }
}

// Pixels of a pop-up's surface on a coarse grid.
std::vector<COLORREF> SurfaceOf(CJiuGongBaseDlg& popup) {
  std::vector<COLORREF> pixels;
  CDC* surface = popup.GetMemoryDC();
  if (!surface) return pixels;
  CRect client;
  popup.GetClientRect(&client);
  for (int y = 2; y < client.Height(); y += 7)
    for (int x = 2; x < client.Width(); x += 7) pixels.push_back(surface->GetPixel(x, y));
  return pixels;
}

TEST_F(TimePanelTest, ThePopupsAreMadeWhenFirstOpenedAndShowTheSkinOfThatMoment) {
  // Each pop-up opened with the pointer (the hours by the time button, the month by the arrow) and
  // its surface read while it shows: the hours pop-up hides as soon as the other takes activation.
  struct Surfaces {
    std::vector<COLORREF> hours, month;
  };
  const auto openBoth = [&](Surfaces& seen) {
    CRect button, arrow;
    panel_->TimeButton().GetWindowRect(&button);
    pw::InjectClick(button.CenterPoint());
    Pump();
    ASSERT_NE(panel_->HoursPopupIfMade(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return panel_->HoursPopupIfMade()->IsWindowVisible() != FALSE; }));
    seen.hours = SurfaceOf(*panel_->HoursPopupIfMade());
    panel_->HoursPopupIfMade()->ShowWindow(SW_HIDE);
    panel_->ArrowButton().GetWindowRect(&arrow);
    pw::InjectClick(arrow.CenterPoint());
    Pump();
    ASSERT_NE(panel_->PopupCalendarIfMade(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return panel_->PopupCalendarIfMade()->IsWindowVisible() != FALSE; }));
    seen.month = SurfaceOf(*panel_->PopupCalendarIfMade());
    panel_->PopupCalendarIfMade()->ShowWindow(SW_HIDE);
  };
  Open(LocalAt(2026, 12, 17, 9, 30));
  DateChanged(ui::kDateChangedAll);
  // Nothing of them exists before they are opened: the settings page finds no month pop-up to tell
  // of a save.
  EXPECT_EQ(panel_->HoursPopupIfMade(), nullptr);
  EXPECT_EQ(panel_->PopupCalendarIfMade(), nullptr);
  EXPECT_EQ(FindWndHelper(L"CAlendarHelpPopView"), nullptr);
  Surfaces before;
  openBoth(before);
  if (HasFatalFailure()) return;
  ASSERT_FALSE(before.hours.empty());
  ASSERT_FALSE(before.month.empty());
  // Once made, the month pop-up is registered by name, so a later save reaches it.
  EXPECT_EQ(FindWndHelper(L"CAlendarHelpPopView"), panel_->PopupCalendarIfMade()->m_hWnd);
  // Hidden, the hours pop-up holds no pixel buffer; shown again, it is drawn as it was.
  EXPECT_EQ(panel_->HoursPopupIfMade()->GetMemoryDC(), nullptr);
  Surfaces again;
  openBoth(again);
  if (HasFatalFailure()) return;
  EXPECT_EQ(again.hours, before.hours);

  // The user picks another background: the pop-ups made already follow it.
  context_->SetBackgroundImage(L"skin/BG1.jpg");
  ASSERT_TRUE(context_->RefreshRegisteredWindows());
  Surfaces followed;
  openBoth(followed);
  if (HasFatalFailure()) return;
  ASSERT_NE(followed.hours, before.hours);
  panel_.reset();
  host_.DestroyWindow();

  // Pop-ups made only now, after the change, read it themselves and look the same.
  Open(LocalAt(2026, 12, 17, 9, 30));
  DateChanged(ui::kDateChangedAll);
  EXPECT_EQ(panel_->HoursPopupIfMade(), nullptr);
  Surfaces late;
  openBoth(late);
  if (HasFatalFailure()) return;
  EXPECT_EQ(late.hours, followed.hours);
  EXPECT_EQ(late.month, followed.month);
}

TEST_F(TimePanelTest, WithoutHoursTheButtonShowsTheMessageAndAsksForThemAgain) {
  // The local almanac answers no hours for a year beyond its tables.
  Open(LocalAt(2250, 6, 1, 9, 30));
  ASSERT_TRUE(panel_->Clock().GoodHours().empty());
  ASSERT_TRUE(panel_->Clock().BadHours().empty());
  DateChanged(ui::kDateChangedMinute);
  CRect button;
  panel_->TimeButton().GetWindowRect(&button);
  pw::InjectClick(button.CenterPoint());
  Pump();
  EXPECT_EQ(g_seen.boxes, std::vector<std::wstring>{L"黄历只载1800年至2099年的日子，此日无吉凶时辰可查"});
  EXPECT_FALSE(panel_->HoursPopup().IsWindowVisible());
  WaitForClockData(2);  // the clock was asked again
}

// A day whose hours the almanac does not hold shows none of the day before: no hour lucky on the
// dial, and neither badge.
TEST_F(TimePanelTest, ADayWithoutHoursKeepsNoLuckOfTheDayBefore) {
  // Whether a badge picture shows at its place on the panel's surface (its middle pixel).
  const auto badgeShown = [&](const wchar_t* picture, POINT at) {
    std::unique_ptr<Gdiplus::Bitmap> badge(SkinPicture(picture));
    const int x = static_cast<int>(badge->GetWidth()) / 2, y = static_cast<int>(badge->GetHeight()) / 2;
    return Near(panel_->GetMemoryDC()->GetPixel(at.x + x, at.y + y), OverBlack(badge.get(), x, y), 8);
  };
  constexpr const wchar_t* kLucky = L"Image/Normal/Parvel/吉.png";
  constexpr const wchar_t* kUnlucky = L"Image/Normal/Parvel/凶.png";
  Open(LocalAt(2099, 12, 31, 11, 30));
  DateChanged(ui::kDateChangedMinute);
  ASSERT_TRUE(panel_->Clock().HasHourLuck());
  ASSERT_FALSE(panel_->Clock().GoodHours().empty());
  ASSERT_TRUE(panel_->Clock().IsCurrentHourLucky() ? badgeShown(kLucky, POINT{202, 40})
                                                   : badgeShown(kUnlucky, POINT{205, 58}));
  context_->SetCurrentDate(DateInfo(2100, 1, 1, 11, 30));
  DateChanged(ui::kDateChangedDay);
  WaitForClockData(2);
  DateChanged(ui::kDateChangedMinute);
  EXPECT_FALSE(panel_->Clock().HasHourLuck());
  EXPECT_FALSE(panel_->Clock().IsCurrentHourLucky());
  for (const ui::HourRecord& r : panel_->Clock().HourTable()) {
    EXPECT_FALSE(r.lucky) << r.hour;
    EXPECT_TRUE(r.name.empty()) << r.hour;
  }
  EXPECT_FALSE(badgeShown(kLucky, POINT{202, 40}));
  EXPECT_FALSE(badgeShown(kUnlucky, POINT{205, 58}));
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("time-panel-day-without-hours.png")));
}

TEST_F(TimePanelTest, AProcessCommandReloadsTheOwnerAndRefreshesEverything) {
  Open(LocalAt(2026, 12, 17, 9, 30));
  AnswerCommands({{5022, Headline(L"吉", L"平")}, {5018, Palaces(50)}});
  IPeopleList* people = nullptr;
  ASSERT_EQ(context_->GetPeopleList(&people), 1);
  PeopleInfo host;
  people->GetHostPerson(host, true);
  PeopleInfo other;
  other.sPersonName = "别人";
  context_->SetOptPerson(other);
  panel_->SendMessage(ui::UM_PROCESS_COMMAND, 0, ui::kProcessCommandOwnerReload);
  WaitForWorkers();
  PeopleInfo now;
  context_->GetOptPerson(&now);
  EXPECT_EQ(now, host);
  EXPECT_EQ(server_->Bodies("astrocommand").size(), 2u);
}

TEST_F(TimePanelTest, APressOnTheDateBoxOpensThePopupCalendarWhichStaysUntilTheRelease) {
  Open(LocalAt(2026, 12, 17, 9, 30));
  DateChanged(ui::kDateChangedAll);
  context_->SetCurrentDate(DateInfo(2027, 3, 8, 9, 30));  // a day picked earlier
  CRect panel, arrow, popup;
  panel_->GetWindowRect(&panel);
  panel_->ArrowButton().GetWindowRect(&arrow);
  const POINT box{panel.left + panel_->DateBoxRect().CenterPoint().x, panel.top + panel_->DateBoxRect().CenterPoint().y};
  pw::InjectMouseMove(box);
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, box);
  Pump();
  ASSERT_TRUE(panel_->PopupCalendar().IsWindowVisible());
  panel_->PopupCalendar().GetWindowRect(&popup);
  EXPECT_EQ(popup.TopLeft(), CPoint(arrow.left - 40, arrow.bottom + 35));
  EXPECT_FALSE(panel_->PopupCalendar().m_bHideOnDeactivate);  // while the press holds
  // The grid shows today and stored it as the current date.
  EXPECT_EQ(panel_->PopupCalendar().GetGrid()->Today().day, 17);
  EXPECT_EQ(context_->GetCurrentDate().day, 17);
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, box);
  Pump();
  EXPECT_TRUE(panel_->PopupCalendar().IsWindowVisible());
  EXPECT_TRUE(panel_->PopupCalendar().m_bHideOnDeactivate);
  EXPECT_EQ(GetCapture(), nullptr);
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveScreenPng(Artifact("time-panel-month-popup.png"), &panel));
  panel_->PopupCalendar().ShowWindow(SW_HIDE);

  // The arrow opens it 15 pixels lower, without holding the mouse.
  pw::InjectClick(arrow.CenterPoint());
  Pump();
  ASSERT_TRUE(panel_->PopupCalendar().IsWindowVisible());
  panel_->PopupCalendar().GetWindowRect(&popup);
  EXPECT_EQ(popup.TopLeft(), CPoint(arrow.left - 40, arrow.bottom + 50));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(TimePanelTest, TheDetailCommandOpensTheFortunePage) {
  Open(LocalAt(2026, 12, 17, 9, 30));
  platform::RecordShellCalls(true);
  panel_->SendMessage(WM_COMMAND, MAKEWPARAM(ui::IDC_TIME_DETAIL, BN_CLICKED), 0);
  const auto calls = platform::RecordedShellCalls();
  platform::RecordShellCalls(false);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].verb, L"open");
  EXPECT_EQ(calls[0].file.rfind(L"http://fortune.fake.test/", 0), 0u) << platform::WideToUtf8(calls[0].file);
}

TEST_F(TimePanelTest, AShorterFourthLineLeavesNoToolTipBehind) {
  Open(LocalAt(2024, 12, 21, 11, 0));
  DateChanged(ui::kDateChangedAll);
  ASSERT_FALSE(panel_->FourthLineTip().empty());
  context_->SetCurrentDate(DateInfo(2026, 12, 17, 11, 0));
  DateChanged(ui::kDateChangedHour);
  EXPECT_EQ(panel_->DayLines()[3], L"射手座 ");
  EXPECT_EQ(panel_->FourthLineTip(), L"");
}

}  // namespace

TEST_F(TimePanelTest, ThePopupCalendarStaysInsideTheWorkAreaOfItsMonitor) {
  // A 1280 x 1024 monitor with a 40-pixel task bar along its bottom, the window docked at its
  // right edge and low: the pop-up shifts left and up just enough.
  const RECT monitor{0, 0, 1280, 1024}, work{0, 0, 1280, 984};
  pw::SetMonitors({{monitor, work, true}});
  struct Restore {
    ~Restore() { pw::SetMonitors({}); }
  } restore;
  Open(LocalAt(2026, 12, 17, 9, 30));
  host_.SetWindowPos(nullptr, 1280 - 290, 984 - 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  DateChanged(ui::kDateChangedAll);
  CRect arrow, popup;
  panel_->ArrowButton().GetWindowRect(&arrow);
  pw::InjectClick(arrow.CenterPoint());
  Pump();
  ASSERT_TRUE(panel_->PopupCalendar().IsWindowVisible());
  panel_->PopupCalendar().GetWindowRect(&popup);
  // Where it opens by itself runs past both edges.
  ASSERT_GT(arrow.left - 40 + popup.Width(), work.right);
  ASSERT_GT(arrow.bottom + 50 + popup.Height(), work.bottom);
  EXPECT_EQ(popup.right, work.right);
  EXPECT_EQ(popup.bottom, work.bottom);
  panel_->PopupCalendar().ShowWindow(SW_HIDE);

  // Each edge alone: a window past one edge moves in along that axis only.
  const RECT area{100, 50, 1380, 1074};
  const SIZE size{271, 200};
  const struct {
    POINT at, kept;
  } cases[] = {{{1200, 500}, {1109, 500}}, {{500, 900}, {500, 874}}, {{60, 20}, {100, 50}}, {{500, 500}, {500, 500}}};
  for (const auto& c : cases) {
    const POINT kept = ui::KeptWithin(c.at, size, area);
    EXPECT_EQ(kept.x, c.kept.x) << c.at.x << "," << c.at.y;
    EXPECT_EQ(kept.y, c.kept.y) << c.at.x << "," << c.at.y;
  }
}
