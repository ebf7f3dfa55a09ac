// The calendar window's panel list: the height for every combination of expanded panels, the
// layout of the slots, expanding and collapsing through the panel buttons, and how it looks.
#include "CalendarWindowFixture.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "ui/CTodayHuaLiWnd.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

constexpr int kTop = 418, kLuckGuide = 56, kCollapsed = 25, kAlmanac = 112, kReminders = 100, kQuickNotes = 100,
              kBottom = 15;

// Whether a panel of the list shows its content (expanded) or only its header.
bool ContentShown(CWnd* panel) {
  if (auto* almanac = dynamic_cast<CTodayHuaLiWnd*>(panel)) return almanac->IsExpanded() != FALSE;
  if (auto* reminders = dynamic_cast<CReminWnd*>(panel)) return reminders->IsExpanded();
  if (auto* notes = dynamic_cast<CQuickReminWnd*>(panel)) return notes->IsExpanded();
  ADD_FAILURE() << "a panel of unknown kind";
  return false;
}

TEST_F(CalendarWindowTest, TheHeightFollowsTheExpandedPanelsInEveryCombination) {
  Open();
  for (int flags = 0; flags < 16; ++flags) {
    SCOPED_TRACE(flags);
    WriteSetting(L"IsShowWhichOne", flags);
    Place();
    // The luck guide strip is as high collapsed as expanded.
    const int heights[] = {kLuckGuide, flags & 0x2 ? kAlmanac : kCollapsed, flags & 0x4 ? kReminders : kCollapsed,
                           flags & 0x8 ? kQuickNotes : kCollapsed};
    const int expected = kTop + heights[0] + heights[1] + heights[2] + heights[3] + kBottom;
    EXPECT_EQ(wnd_->ComputeWindowHeight(), expected);
    EXPECT_EQ(wnd_->GetWindowHeight(), expected);
    RECT client;
    wnd_->GetClientRect(&client);
    EXPECT_EQ(client.bottom, expected);
    int y = kTop;
    for (int i = 0; i < 4; ++i) {
      const RECT r = ChildRect(*wnd_->Panel(i).pWnd);
      EXPECT_EQ(r.left, 1) << i;
      EXPECT_EQ(r.right, 279) << i;
      EXPECT_EQ(r.top, y) << i;
      EXPECT_EQ(r.bottom - r.top, heights[i]) << i;
      y = r.bottom;
    }
    EXPECT_EQ(wnd_->Panel(0).bExpanded, (flags & 0x1) != 0);
    for (int i = 1; i < 4; ++i) {
      EXPECT_EQ(wnd_->Panel(i).bExpanded, (flags & (1 << i)) != 0) << i;
      EXPECT_EQ(ContentShown(wnd_->Panel(i).pWnd), (flags & (1 << i)) != 0) << i;
    }
  }
}

TEST_F(CalendarWindowTest, ByDefaultOnlyTheAlmanacIsExpandedAndTheWindowStandsAtTheTopRight) {
  Open();
  EXPECT_EQ(wnd_->PanelFlags(), 2);
  const RECT w = WindowRect();
  EXPECT_EQ(w.left, 1640);
  EXPECT_EQ(w.top, 0);
  EXPECT_EQ(w.right - w.left, 280);
  EXPECT_EQ(w.bottom - w.top, 651);
  // The weather strip and the time panel above the list.
  const RECT weather = ChildRect(wnd_->WeatherStrip()), time = ChildRect(wnd_->TimePanel());
  EXPECT_EQ(weather.left, 10);
  EXPECT_EQ(weather.top, 20);
  EXPECT_EQ(weather.right - weather.left, 269);
  EXPECT_EQ(weather.bottom - weather.top, 88);
  EXPECT_EQ(time.left, 10);
  EXPECT_EQ(time.top, 108);
  EXPECT_EQ(time.right - time.left, 269);
  EXPECT_EQ(time.bottom, kTop);
  // Every expanded figure of the issue: all expanded 801, all collapsed 564.
  for (auto [flags, height] : {std::pair{15, 801}, std::pair{0, 564}, std::pair{2, 651}}) {
    WriteSetting(L"IsShowWhichOne", flags);
    EXPECT_EQ(wnd_->ComputeWindowHeight(), height) << flags;
  }
}

// The panel buttons, shown for the test (the host hides them), stand in a row at the bottom.
TEST_F(CalendarWindowTest, ThePanelButtonsExpandAndCollapseTheirPanels) {
  Open();
  const UINT buttons[] = {ui::IDC_CAL_PANEL0, ui::IDC_CAL_PANEL1, ui::IDC_CAL_PANEL2, ui::IDC_CAL_PANEL3};
  for (UINT id : buttons) wnd_->Button(id).ShowWindow(SW_SHOW);
  auto click = [&](UINT id) {
    RECT r;
    wnd_->Button(id).GetWindowRect(&r);
    pw::InjectClick(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Pump();
  };
  auto checkRow = [&] {
    RECT client;
    wnd_->GetClientRect(&client);
    int x = 5;
    for (UINT id : buttons) {
      const RECT r = ChildRect(wnd_->Button(id));
      EXPECT_EQ(r.left, x) << id;
      EXPECT_EQ(r.bottom, client.bottom - 3) << id;
      x = r.right + 5;
    }
  };
  checkRow();
  const struct {
    UINT button;
    int height;           // of the window afterwards
    int quickNotesTop;    // the last panel's top afterwards
  } steps[] = {
      {ui::IDC_CAL_PANEL2, 651 + 75, kTop + 56 + 112 + 100},  // reminders open
      {ui::IDC_CAL_PANEL1, 726 - 87, kTop + 56 + 25 + 100},   // almanac closes
      {ui::IDC_CAL_PANEL2, 639 - 75, kTop + 56 + 25 + 25},    // reminders close
      {ui::IDC_CAL_PANEL0, 564, kTop + 56 + 25 + 25},         // the luck guide has one height
      {ui::IDC_CAL_PANEL3, 564 + 75, kTop + 56 + 25 + 25},    // quick notes open
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.button);
    click(s.button);
    EXPECT_EQ(WindowRect().bottom - WindowRect().top, s.height);
    EXPECT_EQ(wnd_->GetWindowHeight(), s.height);
    EXPECT_EQ(ChildRect(*wnd_->Panel(3).pWnd).top, s.quickNotesTop);
    checkRow();
  }
  // The answer of a toggle says whether the panel is open afterwards.
  EXPECT_TRUE(wnd_->ExpandPanel(2));
  EXPECT_FALSE(wnd_->ExpandPanel(2));
  EXPECT_FALSE(wnd_->ExpandPanel(4));
  EXPECT_FALSE(wnd_->ExpandPanel(-1));
}

TEST_F(CalendarWindowTest, SavedPanelSettingsShowAtOnce) {
  Open();
  ASSERT_EQ(wnd_->GetWindowHeight(), 651);  // the almanac expanded, the others collapsed
  // What the settings dialog saves: reminders and quick notes on, the almanac off.
  const struct {
    int flags;
    int height;
    BOOL almanac, reminders, quickNotes;
  } steps[] = {
      {0xC, 651 - 87 + 75 + 75, FALSE, TRUE, TRUE},
      {0xC, 651 - 87 + 75 + 75, FALSE, TRUE, TRUE},  // the same again changes nothing
      {0x2, 651, TRUE, FALSE, FALSE},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.flags);
    WriteSetting(L"IsShowWhichOne", s.flags);
    wnd_->SendMessage(ui::UM_SETTINGS_SAVED, 0, ui::ID_SETTINGS_SAVED);
    Pump();
    EXPECT_EQ(WindowRect().bottom - WindowRect().top, s.height);
    EXPECT_EQ(wnd_->Panel(1).bExpanded, s.almanac);
    EXPECT_EQ(wnd_->Panel(2).bExpanded, s.reminders);
    EXPECT_EQ(wnd_->Panel(3).bExpanded, s.quickNotes);
    // Each panel shows its controls as its own arrow would have left them.
    EXPECT_EQ(wnd_->Panel(1).pWnd->GetDlgItem(IDC_HUALI_EDIT)->IsWindowVisible(), s.almanac);
  }
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(wnd_->m_hWnd, Artifact("calendar-window-settings-applied.png")));
}

TEST_F(CalendarWindowTest, SnapshotOfTheWindow) {
  SignInLoginFree();
  Open();
  Pump();
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(wnd_->m_hWnd, Artifact("calendar-window.png")));
  // The corner texture sits at (1, 1) over the frame's top band.
  Gdiplus::Bitmap* corner = SkinPicture(L"Image/Normal/Parvel/右上角纹理.png");
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->GetWidth(), 110u);
  delete corner;
  // The menu button shows its gear icon in the top band, over the window's own surface.
  const RECT menu = ChildRect(wnd_->Button(ui::IDC_CAL_MENU));
  EXPECT_GT(menu.left, 200);
  EXPECT_LT(menu.bottom, 30);
  // All panels expanded, hovering the account button.
  WriteSetting(L"IsShowWhichOne", 15);
  Place();
  RECT account;
  wnd_->Button(ui::IDC_CAL_ACCOUNT).GetWindowRect(&account);
  pw::InjectMouseMove(POINT{account.left + 5, account.top + 5});
  Pump();
  pw::AdvanceTime(50);
  Pump();
  EXPECT_TRUE(wnd_->Button(ui::IDC_CAL_ACCOUNT).IsHovered());
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(wnd_->m_hWnd, Artifact("calendar-window-all-expanded.png")));
  // The panels' white titles (今日黄历, 提醒, 速记) start at one left edge: the first column of
  // white in each panel's title band.
  int titleLeft[3] = {-1, -1, -1};
  for (int i = 0; i < 3; ++i) {
    RECT panel;
    wnd_->Panel(CParvelCalendarWnd::kAlmanacPanel + i).pWnd->GetWindowRect(&panel);
    for (int x = panel.left; x < panel.left + 60 && titleLeft[i] < 0; ++x)
      for (int y = panel.top + 4; y < panel.top + 22; ++y)
        if (const COLORREF c = pw::ScreenPixel(POINT{x, y}); GetRValue(c) > 0xE0 && GetGValue(c) > 0xE0 && GetBValue(c) > 0xE0) {
          titleLeft[i] = x - panel.left;
          break;
        }
  }
  EXPECT_GE(titleLeft[0], 0);
  EXPECT_NEAR(titleLeft[1], titleLeft[0], 1) << "提醒";
  EXPECT_NEAR(titleLeft[2], titleLeft[0], 1) << "速记";
  const RECT band{1640, 0, 1920, 40};
  EXPECT_TRUE(pw::SaveScreenPng(Artifact("calendar-window-top-band.png"), &band));
}

}  // namespace
