// The quick-note panel and its pop-up over the user's people database: adding with the input
// checks, the day, week and all filters around the reference date, opening, changing and deleting
// a note, and a reload while a delete request is on its way.
#include <gtest/gtest.h>

#include "SidePanelsFixture.h"
#include "core/IAtRdApiManage.h"
#include "core/StringHelpers.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "ui/CQuickReminWnd.h"
#include "ui/CQuickReminWndTemplate.h"
#include "ui/CStenographyPopWndTemplate.h"
#include "ui/QuickNoteText.h"
#include "ui/SidePanelLook.h"
#include "ui/UiMessages.h"

namespace uitest {
namespace {

namespace pw = platform::win;

TEST(QuickNoteTextTest, RefusesEmptyTipTooLongAndSpecialCharacters) {
  const wchar_t* special = L"% ' \" 是特殊英文字符哦，请不要使用。";
  struct Case {
    std::wstring text;
    const wchar_t* refusal;
  };
  const Case cases[] = {
      {L"", L"请输入内容"},
      {L"新增速记", L"请输入内容"},
      {std::wstring(150, L'记'), nullptr},
      {std::wstring(151, L'记'), L"最多只能记录150个字符哦"},
      {L"it's", special},
      {L"50%", special},
      {L"\"引号\"", special},
      {L"买菜 & 做饭", nullptr},
  };
  for (const Case& c : cases) {
    const wchar_t* got = ui::QuickNoteRefusal(c.text, L"新增速记");
    EXPECT_EQ(got ? std::wstring(got) : L"<none>", c.refusal ? std::wstring(c.refusal) : L"<none>") << c.text.size();
  }
}

class QuickNotePanelTest : public SidePanelsTest {
 protected:
  // Opens the panel with the local date (the reference date without a server login) and the first
  // date change, as the calendar window sends it at start.
  void Open(int year, int month, int day) {
    SetDay(year, month, day);
    ASSERT_TRUE(host_.Open(panel_, ui::IDD_QUICK_NOTES));
    panel_.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedAll, 0);
    Pump();
  }
  static void SetDay(int year, int month, int day) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year), t.wMonth = static_cast<WORD>(month), t.wDay = static_cast<WORD>(day);
    t.wHour = 10;
    pw::SetLocalTimeOverride(t);
  }
  IAtStenography& Store() {
    IAtRdApiManage* api = nullptr;
    dialogsContext_->GetAtRdApiManage(&api);
    return *api->GetStenography();
  }
  std::int32_t Stored(int y, int m, int d, const std::string& text) {
    StenographyNote note;
    note.date = DateInfo(y, m, d);
    note.content = text;
    return Store().AddNote(note);
  }
  std::vector<std::string> StoredTexts() {
    std::vector<StenographyNote> all;
    Store().GetNotes(DateInfo(2024, 1, 1), 1, all);
    std::vector<std::string> out;
    for (const auto& n : all) out.push_back(n.content);
    return out;
  }
  std::vector<std::wstring> Rows() {
    std::vector<std::wstring> out;
    for (int i = 0; i < panel_.List().GetCount(); ++i) out.push_back(panel_.List().Item(i)->text.GetString());
    return out;
  }
  void Type(const wchar_t* text) {
    panel_.Input().SetFocus();
    panel_.Input().SetWindowText(text);
  }
  void Filter(UINT id) { ClickControl(panel_, id); }
  void OpenRow(int row) {
    void* data = nullptr;
    panel_.List().GetDataPtr(row, &data);
    panel_.SendMessage(ui::UM_ITEM_MODIFY, row, reinterpret_cast<LPARAM>(data));
    Pump();
  }

  CQuickReminWnd panel_;
};

TEST_F(QuickNotePanelTest, AddsWithReturnAndRefusesWhatTheChecksRefuse) {
  Open(2024, 1, 10);
  EXPECT_TRUE(panel_.FilterButton(1).IsWindowVisible());
  EXPECT_FALSE(panel_.FilterButton(1).IsWindowEnabled());  // the start filter: every note

  CWinApp app(L"quick notes");  // the program's message filter: keys pass the windows' pre-translation
  host_.SetForegroundWindow();
  Type(L"买菜");
  pw::InjectKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(Rows(), std::vector<std::wstring>{L"买菜"});
  EXPECT_EQ(StoredTexts(), std::vector<std::string>{WideToAnsiStr(L"买菜")});
  // The tip is back, and adding it is refused.
  EXPECT_EQ(wintest::TextOfWindow(panel_.Input().m_hWnd), L"新增速记");
  ClickControl(panel_, ui::IDC_NOTE_ADD);
  Type(L"it's");
  ClickControl(panel_, ui::IDC_NOTE_ADD);
  Type(std::wstring(151, L'长').c_str());
  ClickControl(panel_, ui::IDC_NOTE_ADD);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, L"请输入内容");
  EXPECT_EQ(boxes[1].text, L"% ' \" 是特殊英文字符哦，请不要使用。");
  EXPECT_EQ(boxes[2].text, L"最多只能记录150个字符哦");
  EXPECT_EQ(boxes[0].caption, L"提示");
  EXPECT_EQ(StoredTexts().size(), 1u);
  // The note carries the reference date.
  std::vector<StenographyNote> day;
  Store().GetNotes(DateInfo(2024, 1, 10), 2, day);
  EXPECT_EQ(day.size(), 1u);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Snapshot("quick-notes.png")));
}

TEST_F(QuickNotePanelTest, DayAndWeekFiltersAcrossWeekAndYearBoundaries) {
  Stored(2025, 12, 28, "Sunday before");
  Stored(2025, 12, 29, "Monday");
  Stored(2025, 12, 31, "New Year's Eve");
  Stored(2026, 1, 4, "Sunday");
  Stored(2026, 1, 5, "next Monday");
  Open(2025, 12, 31);
  EXPECT_EQ(Rows().size(), 5u);
  Filter(ui::IDC_PANEL_FILTER_THIRD);
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Monday", L"New Year's Eve", L"Sunday"}));
  Filter(ui::IDC_PANEL_FILTER_SECOND);
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"New Year's Eve"}));
  // A day change reloads the day filter; on the Sunday the week runs back to Monday.
  SetDay(2026, 1, 4);
  panel_.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedDay, 0);
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Sunday"}));
  Filter(ui::IDC_PANEL_FILTER_THIRD);
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Monday", L"New Year's Eve", L"Sunday"}));
  SetDay(2026, 1, 5);
  panel_.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedDay, 0);
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"next Monday"}));
  // With every note shown a day change does not reload: a note stored behind the panel's back
  // stays unseen.
  Filter(ui::IDC_PANEL_FILTER_ALL);
  Stored(2026, 1, 5, "behind");
  panel_.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedDay, 0);
  EXPECT_EQ(Rows().size(), 5u);
  panel_.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedHour, 0);
  EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(QuickNotePanelTest, ThePopupChangesANoteOnlyWhenTheTextChangedAndPasses) {
  Stored(2024, 1, 10, "first");
  Stored(2024, 1, 11, "second");
  Open(2024, 1, 10);
  OpenRow(0);
  CStenographyPopWnd& pop = panel_.Popup();
  ASSERT_TRUE(pop.m_hWnd);
  EXPECT_EQ(pop.m_title, CStringW(L"速记详情 2024-01-10"));
  EXPECT_EQ(wintest::TextOfWindow(pop.Edit().m_hWnd), L"first");
  EXPECT_FALSE(pop.ChangeButton().IsWindowEnabled());
  // Left of the panel, 3 pixels apart.
  RECT p, q;
  panel_.GetWindowRect(&p);
  pop.GetWindowRect(&q);
  EXPECT_EQ(q.right, p.left - 3);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(pop.m_hWnd, Snapshot("quick-note-popup.png")));

  // Choosing another row shows it and disables "修改" again.
  pop.Edit().SetWindowText(L"firsts");
  EXPECT_TRUE(pop.ChangeButton().IsWindowEnabled());
  void* second = nullptr;
  panel_.List().GetDataPtr(1, &second);
  panel_.SendMessage(ui::UM_ITEM_CHOSEN, 1, reinterpret_cast<LPARAM>(second));
  EXPECT_EQ(wintest::TextOfWindow(pop.Edit().m_hWnd), L"second");
  EXPECT_FALSE(pop.ChangeButton().IsWindowEnabled());

  // A refused text keeps the pop-up open with the text as typed.
  pop.Edit().SetWindowText(L"50%");
  ClickControl(pop, ui::IDC_NOTE_POPUP_CHANGE);
  EXPECT_TRUE(pop.m_hWnd);
  EXPECT_EQ(wintest::TextOfWindow(pop.Edit().m_hWnd), L"50%");
  EXPECT_EQ(TakeBoxes().size(), 1u);
  // The same text closes without a store call; a new one is stored and shown.
  pop.Edit().SetWindowText(L"second");
  ClickControl(pop, ui::IDC_NOTE_POPUP_CHANGE);
  EXPECT_FALSE(pop.m_hWnd);
  OpenRow(1);
  pop.Edit().SetWindowText(L"第二条");
  ClickControl(pop, ui::IDC_NOTE_POPUP_CHANGE);
  EXPECT_FALSE(pop.m_hWnd);
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"first", L"第二条"}));
  EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"first", WideToAnsiStr(L"第二条")}));
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(QuickNotePanelTest, DeletingAsksFirstAndClosesThePopupShowingTheNote) {
  Stored(2024, 1, 10, "keep");
  Stored(2024, 1, 10, "drop");
  Open(2024, 1, 10);
  void* drop = nullptr;
  panel_.List().GetDataPtr(1, &drop);
  // "No" keeps the note.
  AnswerNextBoxWithSecond();
  EXPECT_EQ(panel_.SendMessage(ui::UM_ITEM_DELETE, 1, reinterpret_cast<LPARAM>(drop)), 0);
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"确定要删除这条速记吗？");
  EXPECT_EQ(StoredTexts().size(), 2u);
  // "Yes" from the list deletes the note shown in the pop-up and closes it.
  OpenRow(1);
  ASSERT_TRUE(panel_.Popup().m_hWnd);
  EXPECT_EQ(panel_.SendMessage(ui::UM_ITEM_DELETE, 1, reinterpret_cast<LPARAM>(drop)), 0);
  EXPECT_FALSE(panel_.Popup().m_hWnd);
  EXPECT_EQ(Rows(), std::vector<std::wstring>{L"keep"});
  EXPECT_EQ(StoredTexts(), std::vector<std::string>{"keep"});
  EXPECT_EQ(TakeBoxes().size(), 1u);
}

TEST_F(QuickNotePanelTest, AReloadWhileTheDeleteRequestIsPostedDeletesTheRightNote) {
  Stored(2024, 1, 9, "yesterday");
  Stored(2024, 1, 10, "today");
  Open(2024, 1, 10);
  OpenRow(1);
  ASSERT_TRUE(panel_.Popup().m_hWnd);
  // "删除" posts the request and closes the pop-up at once ...
  panel_.Popup().SendMessage(WM_COMMAND, MAKEWPARAM(ui::IDC_NOTE_POPUP_DELETE, BN_CLICKED), 0);
  EXPECT_FALSE(panel_.Popup().m_hWnd);
  // ... and before it is handled the day filter reloads every note into new places.
  panel_.SendMessage(WM_COMMAND, MAKEWPARAM(ui::IDC_PANEL_FILTER_SECOND, BN_CLICKED),
                     reinterpret_cast<LPARAM>(panel_.FilterButton(2).m_hWnd));
  EXPECT_EQ(Rows(), std::vector<std::wstring>{L"today"});
  Pump();
  EXPECT_EQ(TakeBoxes().size(), 1u);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(StoredTexts(), std::vector<std::string>{"yesterday"});
}

TEST_F(QuickNotePanelTest, CollapsingAsksTheCalendarWindowAndHidesTheInput) {
  Open(2024, 1, 10);
  ClickControl(panel_, ui::IDC_PANEL_COLLAPSE);
  EXPECT_EQ(host_.toggles, std::vector<int>{3});
  EXPECT_FALSE(panel_.Input().IsWindowVisible());
  EXPECT_FALSE(panel_.FilterButton(2).IsWindowVisible());
  EXPECT_TRUE(panel_.List().IsWindowVisible());
  ClickControl(panel_, ui::IDC_PANEL_COLLAPSE);
  EXPECT_TRUE(panel_.Input().IsWindowVisible());
}

}  // namespace
}  // namespace uitest
