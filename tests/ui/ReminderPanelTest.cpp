// The reminder panel against the fake program server: the status line and refusals without an
// account login, the three filters and their rows, and adding, changing and deleting reminders
// through the reminder dialog, each success told to the calendar view; changes that a server keeps
// waiting leave the panel running and end in their order, also when the panel closes meanwhile.
#include <gtest/gtest.h>

#include <thread>

#include "AccountServers.h"
#include "MessageLoopProbe.h"
#include "SidePanelsFixture.h"
#include "controls/CExComboBox.h"
#include "controls/CalendarCtrl.h"
#include "core/StringHelpers.h"
#include "platform/base/CodePage.h"
#include "platform/win/Screen.h"
#include "support/ReplyText.h"
#include "support/DialogFoot.h"
#include "ui/CAtRdDateInfoDlgTemplate.h"
#include "ui/CReminWnd.h"
#include "ui/CReminWndTemplate.h"
#include "ui/ReminderRows.h"
#include "ui/SidePanelLook.h"
#include "ui/UiMessages.h"

namespace uitest {
namespace {

namespace pw = platform::win;
constexpr int kUid = 123456;
constexpr int kArrivalMs = 10000;  // deadline for a request to reach the server

Json::Value ServerRecord(int code, int kind, const char* titleUtf8, const char* relationUtf8, const char* date, int days) {
  Json::Value r;
  r["code"] = code;
  r["iSubjectType"] = kind;
  r["szTitle"] = titleUtf8;
  r["szSex"] = "";
  r["szRelation"] = relationUtf8;
  r["dateRm"] = date;
  r["toToDay"] = days;
  return r;
}

class ReminderPanelTest : public SidePanelsTest {
 protected:

  void Open() {
    ASSERT_TRUE(host_.Open(panel_, ui::IDD_REMINDERS));
    panel_.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedAll, 0);
    Settle();
  }
  // Lets the loads end and their list-ready messages arrive.
  void Settle() {
    panel_.WaitForExchanges();
    Pump();
  }
  std::vector<std::wstring> Rows() {
    std::vector<std::wstring> out;
    for (int i = 0; i < panel_.List().GetCount(); ++i) out.push_back(panel_.List().Item(i)->text.GetString());
    return out;
  }
  LPARAM CodeOfRow(int row) {
    void* data = nullptr;
    panel_.List().GetDataPtr(row, &data);
    return reinterpret_cast<LPARAM>(data);
  }
  std::vector<std::string> Options() {
    std::vector<std::string> out;
    for (const auto& body : server_->Bodies("downatrdrcddata")) out.push_back(body["option"].asString());
    return out;
  }
  // Near-white text pixels of the panel's surface in the rectangle given.
  int TextPixels(const RECT& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = panel_.GetMemoryDC()->GetPixel(x, y);
        n += GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200;
      }
    return n;
  }
  void Filter(UINT id) {
    ClickControl(panel_, id);
    Settle();
  }
  // "新增" and a birthday of that name on that day of June 2013 in the dialog; returns when the
  // panel has handled it, the upload maybe still on its way.
  // Signs in with a client that waits as long as a held change takes, in one attempt.
  void SignInPatiently() {
    server_->WriteConfig((program_ / "config.ini").string(), kPatientTimeoutMs, 1);
    SignIn();
  }
  void AddBirthday(const wchar_t* name, int day) {
    WhenReminderDialogOpens([name, day](CAtRdDateInfoDlg& dialog) {
      dialog.GetDlgItem(ui::IDC_RMD_NAME)->SetWindowText(name);
      DateInfo date(2013, 6, day);
      dialog.Picker(CAtRdDateInfoDlg::kBirthday).SetGongliDate(date);
      dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    ClickControl(panel_, ui::IDC_REMINDER_ADD);
    EXPECT_EQ(DialogsLeft(), 0u);
  }
  std::vector<std::string> StoredTitles() {
    std::vector<std::string> out;
    for (const auto& r : server_->Reminders(kUid)) out.push_back(r["szTitle"].asString());
    return out;
  }

  CReminWnd panel_;
};

TEST_F(ReminderPanelTest, ALoginFreeLoginHidesTheListAndRefusesToAdd) {
  ASSERT_EQ(dialogsContext_->LoginByJson("{\"UserTabName\":\"T1\",\"User\":\"alice\",\"uid\":123456,\"sysDate\":\"\","
                                         "\"sid\":\"S1\"}"),
            1);
  Open();
  EXPECT_FALSE(panel_.List().IsWindowVisible());
  IPlayer* player = nullptr;
  dialogsContext_->GetPlayer(&player);
  EXPECT_EQ(std::wstring(CReminWnd::StatusText(player)), L"尚未登录，无法使用该功能，请登录！！！！！！！");
  EXPECT_TRUE(panel_.AddButton().IsWindowVisible());
  ClickControl(panel_, ui::IDC_REMINDER_ADD);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"请登录再使用该功能！");
  EXPECT_TRUE(Options().empty());
  EXPECT_TRUE(host_.covers.empty());
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Snapshot("reminders-login-free.png")));
  // The text is wider than its rectangle (10, 50, 200, 80): it wraps onto a second line there
  // instead of running out of the panel.
  RECT client;
  panel_.GetClientRect(&client);
  EXPECT_GT(TextPixels(RECT{10, 50, 200, 64}), 0);
  EXPECT_GT(TextPixels(RECT{10, 64, 200, 80}), 0);
  EXPECT_EQ(TextPixels(RECT{200, 50, client.right, 80}), 0);
}

TEST_F(ReminderPanelTest, TheStatusLineIsDrawnOnlyWhileItsBandShows) {
  ASSERT_EQ(dialogsContext_->LoginByJson("{\"UserTabName\":\"T1\",\"User\":\"alice\",\"uid\":123456,\"sysDate\":\"\","
                                         "\"sid\":\"S1\"}"),
            1);
  Open();
  const RECT line{10, 50, 200, 80};
  RECT client;
  panel_.GetClientRect(&client);
  // Hidden, the panel redraws its surface without the line; shown, its paint draws it.
  panel_.ShowWindow(SW_HIDE);
  panel_.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  panel_.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedAll, 0);
  Settle();
  pw::PaintPending();
  EXPECT_EQ(TextPixels(line), 0);
  panel_.ShowWindow(SW_SHOW);
  pw::PaintPending();
  EXPECT_GT(TextPixels(line), 0);
  // Collapsed by its arrow and opened again: the line is back once the panel has its height.
  ClickControl(panel_, ui::IDC_PANEL_COLLAPSE);
  pw::PaintPending();
  panel_.GetClientRect(&client);
  ASSERT_LE(client.bottom, line.top);
  ClickControl(panel_, ui::IDC_PANEL_COLLAPSE);
  pw::PaintPending();
  panel_.GetClientRect(&client);
  ASSERT_GE(client.bottom, line.bottom);
  EXPECT_GT(TextPixels(line), 0);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Snapshot("reminders-reopened.png")));
}

TEST_F(ReminderPanelTest, EachFilterAsksItsCodeAndShowsTheRowsTheServerSends) {
  server_->SetToday(2013, 6, 1);
  server_->SetReminders(kUid, {
                                  ServerRecord(1, 6, "\xE5\xBC\xA0\xE4\xB8\x89", "\xE5\xAE\xB6\xE4\xBA\xBA", "2013-6-2", 1),
                                  ServerRecord(2, 7, "wedding", "family", "2013-6-8", 7),
                                  ServerRecord(3, 8, "report", "work", "2013-6-30", 29),
                                  ServerRecord(4, 9, "odd", "kind", "2013-6-3", 2),
                                  ServerRecord(5, 6, "old", "friend", "2013-5-31", -1),
                              });
  SignIn();
  Open();
  // The start filter: the coming reminders.
  EXPECT_FALSE(panel_.FilterButton(CReminWnd::kRecent).IsWindowEnabled());
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"【距今1天】家人张三生日!", L"【距今7天】familywedding纪念日!",
                                               L"【距今29天】work:report!"}));
  EXPECT_EQ(panel_.List().Item(0)->ownColor, ui::kReminderSoon);
  EXPECT_EQ(panel_.List().Item(1)->ownColor, ui::kReminderWeek);
  EXPECT_EQ(panel_.List().Item(2)->ownColor, ui::kReminderLater);
  EXPECT_EQ(CodeOfRow(1), 2);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Snapshot("reminders-recent.png")));

  Filter(ui::IDC_PANEL_FILTER_THIRD);
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"【过期1天】friendold生日!"}));
  Filter(ui::IDC_PANEL_FILTER_ALL);
  EXPECT_EQ(Rows().size(), 4u);  // kind 9 gets no row
  // The current filter's button does nothing.
  Filter(ui::IDC_PANEL_FILTER_ALL);
  EXPECT_EQ(Options(), (std::vector<std::string>{"Kiv_Rm_GetLateRm", "Kiv_Rm_GetOverRm", "Kiv_Rm_GetAllRm"}));
  // A change of the hour does not reload; a change of the day does.
  panel_.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedHour | ui::kDateChangedMinute, 0);
  Settle();
  EXPECT_EQ(Options().size(), 3u);
  panel_.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedDay, 0);
  Settle();
  EXPECT_EQ(Options().size(), 4u);
}

TEST_F(ReminderPanelTest, AddChangeAndDeleteGoToTheServerAndTellTheCalendarView) {
  server_->SetToday(2013, 6, 1);
  SignIn();
  Open();
  EXPECT_TRUE(Rows().empty());

  // Add: an empty name is refused inside the dialog, which stays open; then a name and a date.
  WhenReminderDialogOpens([this](CAtRdDateInfoDlg& dialog) {
    EXPECT_EQ(dialog.Page(), CAtRdDateInfoDlg::kBirthday);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"名字为空");
    ASSERT_TRUE(dialog.m_hWnd);
    dialog.GetDlgItem(ui::IDC_RMD_NAME)->SetWindowText(L"张三");
    DateInfo date(2013, 6, 5);
    dialog.Picker(CAtRdDateInfoDlg::kBirthday).SetGongliDate(date);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  ClickControl(panel_, ui::IDC_REMINDER_ADD);
  EXPECT_EQ(DialogsLeft(), 0u);
  EXPECT_EQ(host_.covers, (std::vector<BOOL>{FALSE, TRUE}));
  Settle();
  auto stored = server_->Reminders(kUid);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["szTitle"].asString(), "\xE5\xBC\xA0\xE4\xB8\x89");
  EXPECT_EQ(stored[0]["iSubjectType"].asInt(), 6);
  EXPECT_EQ(stored[0]["dateRm"].asString(), "2013-6-5");
  EXPECT_EQ(RefreshNotices(), 1u);
  Settle();
  ASSERT_EQ(Rows().size(), 1u);
  const LPARAM code = CodeOfRow(0);

  // Change: the dialog opens on the birthday page in edit mode with the record filled in.
  WhenReminderDialogOpens([](CAtRdDateInfoDlg& dialog) {
    EXPECT_TRUE(dialog.m_bEditMode);
    EXPECT_EQ(wintest::TextOfWindow(dialog.GetDlgItem(ui::IDC_RMD_NAME)->m_hWnd), L"张三");
    EXPECT_FALSE(dialog.GetDlgItem(ui::IDC_RMD_TAB_ANNIVERSARY)->GetStyle() & WS_VISIBLE);
    DateInfo date;
    dialog.Picker(CAtRdDateInfoDlg::kBirthday).GetGongliDate(date);
    EXPECT_EQ(date.month, 6);
    EXPECT_EQ(date.day, 5);
    dialog.GetDlgItem(ui::IDC_RMD_NAME)->SetWindowText(L"张三丰");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  panel_.SendMessage(ui::UM_ITEM_MODIFY, 0, code);
  EXPECT_EQ(DialogsLeft(), 0u);
  Settle();
  stored = server_->Reminders(kUid);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["szTitle"].asString(), "\xE5\xBC\xA0\xE4\xB8\x89\xE4\xB8\xB0");
  EXPECT_EQ(RefreshNotices(), 2u);
  Settle();
  EXPECT_EQ(Rows(), std::vector<std::wstring>{L"【距今0天】家人张三丰生日!"});

  // A code that is no longer listed does nothing.
  panel_.SendMessage(ui::UM_ITEM_MODIFY, 0, code + 100);
  EXPECT_TRUE(TakeBoxes().empty());

  // Delete: "no" keeps it; a refused delete keeps the row; "yes" deletes.
  AnswerNextBoxWithSecond();
  panel_.SendMessage(ui::UM_ITEM_DELETE, 0, code);
  EXPECT_EQ(TakeBoxes().at(0).text, L"确定要删除这条提醒吗？");
  EXPECT_EQ(server_->Reminders(kUid).size(), 1u);
  server_->Override("upatrdrcddata", testsupport::MakeReply(500));
  panel_.SendMessage(ui::UM_ITEM_DELETE, 0, code);
  Settle();
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, L"╮(╯▽╰)╭ 奇怪, 删不掉~");
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_EQ(panel_.SendMessage(ui::UM_ITEM_DELETE, 0, code), 0);
  Settle();
  EXPECT_TRUE(server_->Reminders(kUid).empty());
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(RefreshNotices(), 3u);
}

TEST_F(ReminderPanelTest, ChangesThatTheServerKeepsWaitingLeaveThePanelRunningAndEndInTheirOrder) {
  server_->SetToday(2013, 6, 1);
  SignInPatiently();
  Open();
  server_->Hold("upatrdrcddata");
  AddBirthday(L"张三", 5);
  ASSERT_TRUE(server_->WaitHeld("upatrdrcddata", 1, kArrivalMs));
  EXPECT_TRUE(WindowTimerFires(panel_.m_hWnd));
  // A second change and a filter's load, made while the first change waits, queue behind it.
  AddBirthday(L"李四", 6);
  ClickControl(panel_, ui::IDC_PANEL_FILTER_ALL);
  EXPECT_TRUE(WindowTimerFires(panel_.m_hWnd));
  EXPECT_EQ(server_->Requests("upatrdrcddata").size(), 1u);
  EXPECT_TRUE(StoredTitles().empty());
  EXPECT_EQ(RefreshNotices(), 0u);
  EXPECT_TRUE(TakeBoxes().empty());

  server_->Release("upatrdrcddata");
  Settle();
  Settle();  // the loads the changes' ends asked for
  EXPECT_EQ(StoredTitles(), (std::vector<std::string>{"\xE5\xBC\xA0\xE4\xB8\x89", "\xE6\x9D\x8E\xE5\x9B\x9B"}));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].find(L"张三"), std::wstring::npos);
  EXPECT_NE(rows[1].find(L"李四"), std::wstring::npos);
  EXPECT_EQ(RefreshNotices(), 2u);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ReminderPanelTest, APanelClosedWhileItsChangesWaitStillSendsThemAndShowsNothing) {
  server_->SetToday(2013, 6, 1);
  SignInPatiently();
  Open();
  server_->Hold("upatrdrcddata");
  AddBirthday(L"张三", 5);
  AddBirthday(L"李四", 6);
  ASSERT_TRUE(server_->WaitHeld("upatrdrcddata", 1, kArrivalMs));
  // The server lets the changes go whenever it likes; the panel's end waits for them either way.
  std::thread server([this] { server_->Release("upatrdrcddata"); });
  panel_.DestroyWindow();
  server.join();
  Pump();
  EXPECT_EQ(StoredTitles(), (std::vector<std::string>{"\xE5\xBC\xA0\xE4\xB8\x89", "\xE6\x9D\x8E\xE5\x9B\x9B"}));
  EXPECT_EQ(RefreshNotices(), 0u);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(ReminderPanelTest, AMemoIsEditedOnItsOwnPageKeepingItsCategory) {
  server_->SetToday(2013, 6, 1);
  server_->SetReminders(kUid, {ServerRecord(7, 8, "report", "\xE5\xAD\xA6\xE4\xB8\x9A", "1880-6-30", 3)});
  SignIn();
  Open();
  Filter(ui::IDC_PANEL_FILTER_ALL);
  ASSERT_EQ(Rows().size(), 1u);
  WhenReminderDialogOpens([](CAtRdDateInfoDlg& dialog) {
    EXPECT_EQ(dialog.Page(), CAtRdDateInfoDlg::kMemo);
    EXPECT_TRUE(dialog.GetDlgItem(ui::IDC_RMD_DETAIL)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(dialog.GetDlgItem(ui::IDC_RMD_NAME)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(dialog.GetDlgItem(ui::IDC_RMD_TAB_BIRTHDAY)->GetStyle() & WS_VISIBLE);
    DateInfo date;
    dialog.Picker(CAtRdDateInfoDlg::kMemo).GetGongliDate(date);
    EXPECT_EQ(date.year, 1900);  // a year before the picker's range shows its first year
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  panel_.SendMessage(ui::UM_ITEM_MODIFY, 0, 7);
  Settle();
  const auto stored = server_->Reminders(kUid);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["szRelation"].asString(), "\xE5\xAD\xA6\xE4\xB8\x9A");  // 学业
  EXPECT_EQ(stored[0]["szTitle"].asString(), "report");
  EXPECT_EQ(stored[0]["dateRm"].asString(), "1900-6-30");
}

TEST_F(ReminderPanelTest, TheDialogsTabsShowTheirPagesAndTheCustomDayCountFollowsTheTiming) {
  CAtRdDateInfoDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create(ui::IDD_REMINDER_DIALOG, nullptr));
  dialog.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  Pump();
  auto shown = [&](UINT id) { return (dialog.GetDlgItem(static_cast<int>(id))->GetStyle() & WS_VISIBLE) != 0; };
  const char* pictures[] = {"reminder-dialog-birthday.png", "reminder-dialog-anniversary.png", "reminder-dialog-memo.png"};
  const UINT tabs[] = {ui::IDC_RMD_TAB_BIRTHDAY, ui::IDC_RMD_TAB_ANNIVERSARY, ui::IDC_RMD_TAB_MEMO};
  const wchar_t* dateLabels[] = {L"生  日：", L"纪念日：", L"备  忘："};
  for (int page : {2, 1, 0}) {
    ClickControl(dialog, tabs[page]);
    EXPECT_EQ(dialog.Page(), page);
    EXPECT_FALSE(dialog.GetDlgItem(static_cast<int>(tabs[page]))->IsWindowEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(static_cast<int>(tabs[(page + 1) % 3]))->IsWindowEnabled());
    EXPECT_EQ(shown(ui::IDC_RMD_NAME), page == 0);
    EXPECT_EQ(shown(ui::IDC_RMD_SEX), page == 0);
    EXPECT_EQ(shown(ui::IDC_RMD_TITLE), page == 1);
    EXPECT_EQ(shown(ui::IDC_RMD_CATEGORY), page != 0);
    EXPECT_EQ(shown(ui::IDC_RMD_DETAIL), page == 2);
    EXPECT_FALSE(shown(ui::IDC_RMD_TIMING));
    EXPECT_EQ(wintest::TextOfWindow(dialog.GetDlgItem(ui::IDC_RMD_DATE_LABEL)->m_hWnd), dateLabels[page]);
    for (int other = 0; other < 3; ++other)
      EXPECT_EQ((dialog.Picker(other).GetStyle() & WS_VISIBLE) != 0, other == page) << page << " " << other;
    pw::PaintPending();
    EXPECT_TRUE(pw::SaveWindowPng(dialog.m_hWnd, Artifact(pictures[page])));
    EXPECT_EQ(FootFaults(dialog.m_hWnd), "") << pictures[page];
  }
  // The custom day count is enabled exactly while "自定义天数" is chosen; the field shows the choice.
  CWnd* timing = dialog.GetDlgItem(ui::IDC_RMD_TIMING);
  CWnd* days = dialog.GetDlgItem(ui::IDC_RMD_DAY_COUNT);
  EXPECT_FALSE(days->IsWindowEnabled());
  for (int choice : {2, 0}) {
    timing->SendMessage(CB_SETCURSEL, choice, 0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ui::IDC_RMD_TIMING, CBN_SELCHANGE), reinterpret_cast<LPARAM>(timing->m_hWnd));
    EXPECT_EQ(days->IsWindowEnabled() != FALSE, choice == 2);
    auto* list = dynamic_cast<CExComboBox*>(timing);
    ASSERT_NE(list, nullptr);
    CStringW chosen;
    list->GetLBText(choice, chosen);
    EXPECT_EQ(list->ShownText().str(), chosen.str());
  }
  dialog.DestroyWindow();
}

}  // namespace
}  // namespace uitest
