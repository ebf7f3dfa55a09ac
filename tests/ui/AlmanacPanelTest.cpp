// Today's almanac panel in a host that holds it as the calendar window does: the day's lines of
// the sub-panel and their viewport, date changes, collapse and expand through the host, the
// search by the button and by Enter, the messages for an empty word, an unknown word and an empty
// term table, the common-term window's place next to the drop-down arrow, the search box's text
// clear of its buttons, and the rows' lines ending between terms.
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "AlmanacFixture.h"
#include "calendar/LunarCalendar.h"
#include "controls/CVectWnd.h"
#include "core/AstroContextHelpers.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/IAstroApiFacader.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Monitors.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "ui/AlmanacTermSearch.h"
#include "ui/CSubTodayHlDlg.h"
#include "ui/CTodayHuaLiWnd.h"
#include "ui/IPanelHost.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"
#include "util/VqHelp.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

constexpr int kPanelWidth = 280, kExpandedHeight = 112, kCollapsedHeight = 30;

// Holds the panel as the calendar window does: over its own surface, answering the panel toggle.
class PanelHost : public CJiuGongBaseDlg, public IPanelHost {
 public:
  PanelHost() : CJiuGongBaseDlg(kTestDialogId, nullptr) {}
  void LoadSkin() override { SetCenterImage(L"Image/Normal/ZeRurid/主窗底版-2.png"); }
  BOOL ExpandPanel(int index) override {
    toggles.push_back(index);
    expanded = !expanded;
    // As the calendar window does: the panel takes its new height and the window follows.
    const int height = expanded ? kExpandedHeight : kCollapsedHeight;
    panel.MoveWindow(1, kPanelTop, kPanelWidth, height);
    SetWindowPos(nullptr, 0, 0, kPanelWidth + 2, kPanelTop + height + 10, SWP_NOMOVE | SWP_NOZORDER);
    return expanded;
  }
  bool Open() {
    if (!Create(kTestDialogId, nullptr)) return false;
    // Docked at the right edge of the 1920-pixel screen.
    SetWindowPos(nullptr, 1920 - (kPanelWidth + 2), 300, kPanelWidth + 2, kPanelTop + kExpandedHeight + 10, SWP_NOZORDER | SWP_SHOWWINDOW);
    if (!panel.Create(IDD_TODAY_HUALI, this)) return false;
    panel.MoveWindow(1, kPanelTop, kPanelWidth, kExpandedHeight, FALSE);
    panel.SetParentMemoryDC(GetMemoryDC());
    panel.ShowWindow(SW_SHOW);
    return true;
  }
  static constexpr int kPanelTop = 10;
  CTodayHuaLiWnd panel{this};
  std::vector<int> toggles;
  bool expanded = true;
};

class AlmanacPanelTest : public AlmanacTest {
 protected:
  void Open() {
    ASSERT_TRUE(host_.Open());
    RegisterWndHelper(host_.m_hWnd, L"CParvelCalendarWnd");
    Pump();
  }
  CTodayHuaLiWnd& Panel() { return host_.panel; }
  // The panel opened on a current date; its sub-panel (null when there is none).
  CSubTodayHlDlg* OpenOn(const DateInfo& current) {
    context_->SetCurrentDate(current);
    Open();
    return Panel().SubPanel();
  }
  void Type(const wchar_t* text) {
    Panel().Edit().SetFocus();
    Panel().Edit().SetWindowText(text);
  }
  CCYjInfo DayLists(const DateInfo& date) {
    CCYjInfo lists;
    DateInfo day = date;
    EXPECT_TRUE(ui::LocalFacade()->Call(CMD_GET_DAY_YIJI_ORDER, &day, &lists));
    return lists;
  }
  static RECT RectIn(CWnd& w, CWnd& in) {
    RECT r;
    w.GetWindowRect(&r);
    in.ScreenToClient(&r);
    return r;
  }
  // The share of the picture's opaque pixels that the screen shows at (x, y).
  static double Shows(const wchar_t* picture, int x, int y) {
    Gdiplus::Bitmap* bitmap = SkinPicture(picture);
    int opaque = 0, same = 0;
    for (int py = 0; py < static_cast<int>(bitmap->GetHeight()); ++py)
      for (int px = 0; px < static_cast<int>(bitmap->GetWidth()); ++px) {
        Gdiplus::Color c;
        bitmap->GetPixel(px, py, &c);
        if (c.GetA() != 255) continue;
        ++opaque;
        same += Near(pw::ScreenPixel(POINT{x + px, y + py}), RGB(c.GetR(), c.GetG(), c.GetB()), 8);
      }
    delete bitmap;
    return opaque ? static_cast<double>(same) / opaque : 0;
  }

  CWinApp app_{L"ui_tests"};  // key filters run as in the program's loop
  PanelHost host_;
  MessageBoxCatcher boxes_;
};

TEST_F(AlmanacPanelTest, TheSubPanelShowsTheDaysLinesInItsViewport) {
  CSubTodayHlDlg* sub = OpenOn(DateInfo(2024, 3, 8, 10, 0));
  ASSERT_NE(sub, nullptr);
  const CCYjInfo lists = DayLists(DateInfo(2024, 3, 8));
  ASSERT_FALSE(lists.sAppropriate.empty());
  EXPECT_EQ(sub->YiText().str(), platform::GbkToWide(lists.sAppropriate));
  EXPECT_EQ(sub->JiText().str(), platform::GbkToWide(lists.sQuit));
  EXPECT_EQ(sub->ChongText().str(), platform::GbkToWide(lists.sCrash));
  // The viewport spans the panel from 30 to 110; the content is three rows and their gaps.
  const RECT viewport = RectIn(*Panel().Viewport(), Panel());
  EXPECT_EQ(viewport.left, 0);
  EXPECT_EQ(viewport.top, 30);
  EXPECT_EQ(viewport.right, kPanelWidth);
  EXPECT_EQ(viewport.bottom, 110);
  EXPECT_EQ(sub->ContentHeight(), 30 + sub->YiHeight() + sub->JiHeight() + sub->ChongHeight());
  EXPECT_GT(sub->YiHeight(), sub->ChongHeight());  // the long suitable list wraps
  EXPECT_EQ(Panel().Viewport()->IsBarShown(), sub->ContentHeight() + 2 > 80);
  pw::PaintPending();
  // The rows show through the panel: the 宜 seal at (7, 0) of the sub-panel.
  RECT subScreen;
  sub->GetWindowRect(&subScreen);
  EXPECT_GT(Shows(L"Image/Normal/ZeRurid/宜.png", subScreen.left + 7, subScreen.top), 0.9);
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("almanac-panel.png")));
}

TEST_F(AlmanacPanelTest, BetweenElevenAndMidnightTheLinesAreStillOfTheDateShown) {
  // From 23:00 the day's stem-branch is the next day's; the panel keeps speaking of the date the
  // calendar window shows, as it does all day.
  CSubTodayHlDlg* sub = OpenOn(DateInfo(2024, 3, 8, 23, 30));
  ASSERT_NE(sub, nullptr);
  const CCYjInfo day = DayLists(DateInfo(2024, 3, 8));
  ASSERT_NE(day.sCrash, DayLists(DateInfo(2024, 3, 9)).sCrash);
  for (const auto& [shown, lists] : {std::pair{sub->YiText().str(), day.sAppropriate}, std::pair{sub->JiText().str(), day.sQuit},
                                     std::pair{sub->ChongText().str(), day.sCrash}})
    EXPECT_EQ(shown, platform::GbkToWide(lists));
}

// The terms of a row's text: its words between blanks.
std::set<std::wstring> Terms(const std::wstring& text) {
  std::set<std::wstring> terms;
  std::wistringstream words(text);
  for (std::wstring word; words >> word;) terms.insert(word);
  return terms;
}

// Whitish: the rows' text is painted white at alpha 0xC9, the panel behind it is dark lacquer
// with gold scrolls (whose blue stays low).
bool IsTextPixel(COLORREF c) { return std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) > 140; }

TEST_F(AlmanacPanelTest, NoLineRunsUnderTheScrollBar) {
  // The day of 2024 with the longest suitable list: several full lines and the scroll bar.
  DateInfo longest(2024, 1, 1);
  std::size_t longestLength = 0;
  for (DateInfo day(2024, 1, 1); day.year == 2024; day = GetNextDay(day)) {
    const std::size_t length = platform::GbkToWide(DayLists(day).sAppropriate).size();
    if (length > longestLength) longestLength = length, longest = day;
  }
  ASSERT_GT(longestLength, 60u);
  context_->SetCurrentDate(longest);
  Open();
  CSubTodayHlDlg* sub = Panel().SubPanel();
  CVectWnd* viewport = Panel().Viewport();
  ASSERT_TRUE(viewport->IsBarShown());
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("almanac-panel-long-day.png")));
  RECT bar, view, content;
  viewport->ScrollBar().GetWindowRect(&bar);
  viewport->GetWindowRect(&view);
  sub->GetWindowRect(&content);
  const CRect column = sub->TextColumn();
  // The texts are measured in the column they are drawn in, and it ends left of the bar.
  EXPECT_LE(content.left + column.right, bar.left);
  EXPECT_LE(content.right, bar.left);
  // The lines as the sub-panel cuts them, in its text font, each fit the column as the drawing
  // font lays them out.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont textFont;
  const LOGFONTW description = ui::SongFont(-ui::PointsToPixels(9), FW_MEDIUM);
  textFont.CreateFontIndirect(&description);
  CGdiObject* oldFont = dc.SelectObject(&textFont);
  Gdiplus::Graphics g(dc.GetSafeHdc());
  Gdiplus::FontFamily family(L"宋体");
  Gdiplus::Font drawing(&family, 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  TEXTMETRICW metrics{};
  dc.GetTextMetrics(&metrics);
  int lineCount = 0;
  const struct {
    const CStringW& text;
    int height;
  } rows[] = {{sub->YiText(), sub->YiHeight()},
              {sub->JiText(), sub->JiHeight()},
              {sub->ChongText(), sub->ChongHeight()}};
  for (const auto& row : rows) {
    const std::set<std::wstring> terms = Terms(row.text.str());
    std::vector<CStringW> lines;
    VqHelp::SegmentChnStrByFlag(column, sub->RowLines(dc, row.text), lines, &dc, L"\n");
    for (const CStringW& line : lines) {
      Gdiplus::RectF bounds;
      g.MeasureString(line.GetString(), line.GetLength(), &drawing, Gdiplus::PointF(0, 0), &bounds);
      EXPECT_LE(bounds.Width, column.Width()) << platform::WideToUtf8(line.str());
      // Lines end between terms: each line holds whole terms of the row.
      for (const std::wstring& term : Terms(line.str()))
        EXPECT_TRUE(terms.count(term)) << platform::WideToUtf8(term) << " in " << platform::WideToUtf8(line.str());
      ++lineCount;
    }
    // The row is laid out in those lines.
    const int n = std::max<int>(1, static_cast<int>(lines.size()));
    EXPECT_EQ(row.height, n * metrics.tmHeight + (n - 1) * 5);
  }
  dc.SelectObject(oldFont);
  EXPECT_GE(lineCount, 6);
  // Every painted line fits the column: no text pixel between its right edge and the bar, while
  // the lines do reach close to it: within the room of a three-character term and its blank, as
  // they end between terms.
  int textNearTheEnd = 0;
  for (int y = view.top; y < view.bottom; ++y) {
    for (int x = content.left + column.right; x < bar.left; ++x)
      EXPECT_FALSE(IsTextPixel(pw::ScreenPixel(POINT{x, y}))) << "text at " << x - content.left << ", " << y - content.top;
    for (int x = content.left + column.right - 42; x < content.left + column.right; ++x)
      textNearTheEnd += IsTextPixel(pw::ScreenPixel(POINT{x, y}));
  }
  EXPECT_GT(textNearTheEnd, 20);
  // Scrolled to the end, the last line shows in full above the viewport's bottom.
  viewport->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, viewport->Steps()), 0);
  pw::PaintPending();
  sub->GetWindowRect(&content);
  EXPECT_LE(content.top + 2 + sub->ContentHeight() - 10, view.bottom);
}

TEST_F(AlmanacPanelTest, TheViewportShowsOnlyWholeLinesAtEveryScrollPosition) {
  // A day of 2024 whose rows need more room than the viewport: four lines of suitable activities
  // and more, so a line meets the viewport's bottom edge.
  DateInfo day(2024, 1, 1);
  for (; day.year == 2024; day = GetNextDay(day))
    if (platform::GbkToWide(DayLists(day).sAppropriate).size() > 45) break;
  ASSERT_EQ(day.year, 2024);
  context_->SetCurrentDate(day);
  Open();
  CSubTodayHlDlg* sub = Panel().SubPanel();
  CVectWnd* viewport = Panel().Viewport();
  ASSERT_TRUE(viewport->IsBarShown());
  RECT view, content;
  viewport->GetWindowRect(&view);
  for (int position = 0; position <= viewport->Steps(); ++position) {
    viewport->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
    pw::PaintPending();
    if (position == 0) {
      EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("almanac-panel-whole-lines.png")));
    }
    sub->GetWindowRect(&content);
    const CRect column = sub->TextColumn();
    // The rows of the viewport that hold text, in runs: each run is a whole line of glyphs.
    std::vector<int> runs;
    int run = 0;
    for (int y = view.top; y < view.bottom; ++y) {
      bool text = false;
      for (int x = content.left + column.left; x < content.left + column.right && !text; ++x)
        text = IsTextPixel(pw::ScreenPixel(POINT{x, y}));
      if (text) {
        ++run;
      } else if (run > 0) {
        runs.push_back(run);
        run = 0;
      }
    }
    if (run > 0) runs.push_back(run);
    ASSERT_FALSE(runs.empty()) << position;
    for (int height : runs) EXPECT_GE(height, 9) << "a cut line at scroll position " << position;
  }
}

TEST_F(AlmanacPanelTest, EmptyRowsKeepOneLineSoTheirPicturesNeverOverlap) {
  // A program folder with the skin and no databases: CMD_GET_DAY_YIJI_ORDER answers nothing.
  namespace fs = std::filesystem;
  const fs::path root = Artifact("almanac-no-data");
  fs::remove_all(root);
  fs::create_directories(root);
  for (const char* shared : {"Image", "skin"}) fs::create_directory_symlink(fs::path(ALMANAC_APP_DIR) / shared, root / shared);
  platform::SetProgramFolderForTesting(root);
  SetAppContext(nullptr);
  context_ = std::make_unique<TestContext>();
  context_->SetBackgroundImage(L"skin/BG3.jpg");
  context_->SetCurrentDate(DateInfo(2024, 3, 8));
  SetAppContext(context_.get());
  Open();
  CSubTodayHlDlg* sub = Panel().SubPanel();
  // The suitable row says that the day's almanac could not be read; the others are empty.
  EXPECT_EQ(sub->YiText().str(), L"此日黄历未能读出");
  EXPECT_TRUE(sub->JiText().IsEmpty());
  EXPECT_TRUE(sub->ChongText().IsEmpty());
  EXPECT_GT(sub->YiHeight(), 10);
  EXPECT_EQ(sub->YiHeight(), sub->JiHeight());
  EXPECT_EQ(sub->JiHeight(), sub->ChongHeight());
  pw::PaintPending();
  RECT subScreen;
  sub->GetWindowRect(&subScreen);
  // The three pictures, each one row below the other, show whole.
  int top = subScreen.top;
  for (const wchar_t* picture : {L"Image/Normal/ZeRurid/宜.png", L"Image/Normal/ZeRurid/忌.png", L"Image/Normal/ZeRurid/冲.png"}) {
    SCOPED_TRACE(platform::WideToUtf8(picture));
    EXPECT_GT(Shows(picture, subScreen.left + 7, top), 0.9);
    top += sub->YiHeight() + 10;
  }
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("almanac-panel-no-data.png")));
}

// A day outside the years of the almanac's readings says so, and shows nothing of the day before.
TEST_F(AlmanacPanelTest, ADayOutsideTheAlmanacsYearsSaysSoAndKeepsNothingOfTheDayBefore) {
  context_->SetCurrentDate(DateInfo(2099, 12, 31));
  Open();
  CSubTodayHlDlg* sub = Panel().SubPanel();
  ASSERT_EQ(sub->ChongText().str(), platform::GbkToWide(DayLists(DateInfo(2099, 12, 31)).sCrash));
  for (const DateInfo& day : {DateInfo(2100, 1, 1), DateInfo(1799, 12, 31)}) {
    SCOPED_TRACE(day.year);
    context_->SetCurrentDate(day);
    Panel().PostMessage(ui::UM_DATE_CHANGED, ui::kDateChangedDay, 1);
    Pump();
    EXPECT_EQ(sub->YiText().str(), L"黄历只载1800年至2099年的日子，此日无宜忌可查");
    EXPECT_TRUE(sub->JiText().IsEmpty());
    EXPECT_TRUE(sub->ChongText().IsEmpty());
  }
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("almanac-panel-outside-the-years.png")));
}

TEST_F(AlmanacPanelTest, OnlyADayChangeReadsTheDayAgain) {
  Open();
  CSubTodayHlDlg* sub = Panel().SubPanel();
  const std::wstring march1 = sub->YiText().str();
  context_->SetCurrentDate(DateInfo(2024, 3, 9));
  Panel().PostMessage(ui::UM_DATE_CHANGED, ui::kDateChangedMinute | ui::kDateChangedHour, 0);
  Pump();
  EXPECT_EQ(sub->YiText().str(), march1);
  Panel().PostMessage(ui::UM_DATE_CHANGED, ui::kDateChangedDay, 1);
  Pump();
  EXPECT_EQ(sub->YiText().str(), platform::GbkToWide(DayLists(DateInfo(2024, 3, 9)).sAppropriate));
  EXPECT_NE(sub->YiText().str(), march1);
}

// The text pixels the screen shows in the viewport, left of the room of its (pale) scroll bar.
int TextPixelsIn(CWnd& viewport) {
  RECT view;
  viewport.GetWindowRect(&view);
  int text = 0;
  for (int y = view.top; y < view.bottom; ++y)
    for (int x = view.left; x < view.right - CVectWnd::kStep; ++x) text += IsTextPixel(pw::ScreenPixel(POINT{x, y}));
  return text;
}

TEST_F(AlmanacPanelTest, APickedDayRepaintsItsLinesInTheViewport) {
  context_->SetCurrentDate(DateInfo(2024, 3, 8));
  Open();
  pw::PaintPending();
  CSubTodayHlDlg* sub = Panel().SubPanel();
  ASSERT_GT(TextPixelsIn(*Panel().Viewport()), 200);
  // Days with short and long lists, so the content shrinks and grows, with and without the bar.
  for (const DateInfo& day : {DateInfo(2024, 3, 9), DateInfo(2024, 3, 20), DateInfo(2024, 3, 8)}) {
    SCOPED_TRACE(day.day);
    context_->SetCurrentDate(day);
    // As the calendar window passes a day picked in the month grid on.
    Panel().PostMessage(ui::UM_DATE_CHANGED, ui::kDateChangedDay, 1);
    Pump();
    pw::PaintPending();
    ASSERT_EQ(sub->YiText().str(), platform::GbkToWide(DayLists(day).sAppropriate));
    EXPECT_GT(TextPixelsIn(*Panel().Viewport()), 200);
    RECT subScreen;
    sub->GetWindowRect(&subScreen);
    EXPECT_GT(Shows(L"Image/Normal/ZeRurid/宜.png", subScreen.left + 7, subScreen.top), 0.9);
  }
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("almanac-panel-picked-day.png")));
}

TEST_F(AlmanacPanelTest, TheArrowCollapsesAndExpandsThePanelThroughItsHost) {
  Open();
  const RECT arrow = RectIn(Panel().Arrow(), host_);
  RECT hostScreen;
  host_.GetClientRect(&hostScreen);
  host_.ClientToScreen(&hostScreen);
  const int ax = hostScreen.left + arrow.left, ay = hostScreen.top + arrow.top;
  pw::PaintPending();
  EXPECT_GT(Shows(L"Image/Normal/Parvel/收缩展开箭头-2.png", ax, ay), 0.9);
  Panel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HUALI_ARROW, BN_CLICKED), 0);
  Pump();
  EXPECT_EQ(host_.toggles, std::vector<int>{1});
  EXPECT_FALSE(Panel().IsExpanded());
  EXPECT_FALSE(Panel().Edit().IsWindowVisible());
  EXPECT_FALSE(Panel().TermsButton().IsWindowVisible());
  EXPECT_FALSE(Panel().SearchButton().IsWindowVisible());
  EXPECT_TRUE(Panel().Arrow().IsWindowVisible());
  RECT panel;
  Panel().GetClientRect(&panel);
  EXPECT_EQ(panel.bottom, kCollapsedHeight);
  pw::PaintPending();
  EXPECT_GT(Shows(L"Image/Normal/Parvel/收缩展开箭头-1.png", ax, ay), 0.9);
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("almanac-panel-collapsed.png")));
  Panel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HUALI_ARROW, BN_CLICKED), 0);
  Pump();
  EXPECT_EQ(host_.toggles, (std::vector<int>{1, 1}));
  EXPECT_TRUE(Panel().Edit().IsWindowVisible());
  EXPECT_TRUE(Panel().SearchButton().IsWindowVisible());
  pw::PaintPending();
  EXPECT_GT(Shows(L"Image/Normal/Parvel/收缩展开箭头-2.png", ax, ay), 0.9);
  // The calendar window's settings set the state without a toggle.
  Panel().ApplyExpandedState(FALSE);
  EXPECT_FALSE(Panel().Edit().IsWindowVisible());
  EXPECT_EQ(host_.toggles.size(), 2u);
}

TEST_F(AlmanacPanelTest, EnterAndTheSearchButtonListTheTermsOfTheWordForTheNextMonth) {
  Open();
  Type(L"理发");
  pw::InjectKeyPress(VK_RETURN);
  Pump();
  EXPECT_TRUE(boxes_.Texts().empty());
  const std::string byEnter = ResultText();
  const std::vector<Dorrin_HDJR> expected =
      ui::SearchTermDays(*ui::LocalFacade(), DateInfo(2024, 3, 1), 30, {platform::WideToGbk(L"理发")}, true);
  ASSERT_FALSE(expected.at(0).vecDays.empty());
  EXPECT_NE(byEnter.find(platform::WideToUtf8(L"\"理发\"，现代理解也是\"理发\"意思")), std::string::npos);
  EXPECT_NE(byEnter.find(std::to_string(expected[0].vecDays.size()) + platform::WideToUtf8(L"个")), std::string::npos);
  EXPECT_EQ(::GetFocus(), Panel().Edit().m_hWnd);
  // Two terms named by one modern word, each with its own title.
  Type(L" 订婚 ");
  Panel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HUALI_SEARCH, BN_CLICKED), 0);
  Pump();
  const std::string byButton = ResultText();
  EXPECT_NE(byButton.find(platform::WideToUtf8(L"\"纳采\"")), std::string::npos);
  EXPECT_NE(byButton.find(platform::WideToUtf8(L"\"订盟\"")), std::string::npos);
  Type(L"理发");
  Panel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HUALI_SEARCH, BN_CLICKED), 0);
  Pump();
  EXPECT_EQ(ResultText(), byEnter);
}

TEST_F(AlmanacPanelTest, AnEmptyWordOrTheHintAsksForAWord) {
  Open();
  for (const wchar_t* typed : {L"", L"   ", CTodayHuaLiWnd::kHint}) {
    boxes_.Clear();
    Type(typed);
    Panel().SearchAlmanacTerm();
    EXPECT_EQ(boxes_.Texts(), std::vector<std::wstring>{L"请输入黄历查询词汇"});
    EXPECT_EQ(boxes_.Boxes().at(0).owner, host_.m_hWnd);  // the panel's window
    CStringW left;
    Panel().Edit().GetWindowText(left);
    EXPECT_EQ(left.str(), L"");
  }
  EXPECT_EQ(FindWndHelper(CHlResultWnd::kRegisteredName), nullptr);
}

TEST_F(AlmanacPanelTest, AWordOfNoTermSaysSoOverTheCalendarWindowAndSelectsTheWord) {
  Open();
  Type(L"相亲");
  Panel().SearchAlmanacTerm();
  EXPECT_EQ(boxes_.Texts(), std::vector<std::wstring>{L"在接下来一个月时间内，找不到对应黄历信息"});
  EXPECT_EQ(boxes_.Boxes().at(0).owner, host_.m_hWnd);
  int start = -1, end = -1;
  Panel().Edit().GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
  EXPECT_EQ(::GetFocus(), Panel().Edit().m_hWnd);
}

TEST_F(AlmanacPanelTest, AnEmptyTermTableFindsNothingAndKeepsTheTermWindowHidden) {
  UseTermTableOf(0);
  Open();
  Type(L"理发");
  Panel().SearchAlmanacTerm();
  Panel().SearchAlmanacTerm();  // the table is asked again
  EXPECT_EQ(boxes_.Texts(), (std::vector<std::wstring>{L"查不到该宜忌词", L"查不到该宜忌词"}));
  Panel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HUALI_TERMS, BN_CLICKED), 0);
  EXPECT_TRUE(::IsWindow(Panel().TermWindow().m_hWnd));
  EXPECT_FALSE(Panel().TermWindow().IsWindowVisible());
  Panel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HUALI_TERMS, BN_CLICKED), 0);
  EXPECT_FALSE(Panel().TermWindow().IsWindowVisible());
}

TEST_F(AlmanacPanelTest, TheArrowOpensTheTermWindowBesideTheDropDownButton) {
  Open();
  SetCursorPos(1800, 340);
  Panel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HUALI_TERMS, BN_CLICKED), 0);
  Pump();
  CHlComUseName& terms = Panel().TermWindow();
  ASSERT_TRUE(terms.IsWindowVisible());
  EXPECT_TRUE(::GetFocus() == terms.m_hWnd || ::IsChild(terms.m_hWnd, ::GetFocus()));
  RECT button, window;
  Panel().TermsButton().GetWindowRect(&button);
  terms.GetWindowRect(&window);
  // The panel sits at the right of the screen: the window opens to the left of the button.
  EXPECT_EQ(window.right, button.left);
  EXPECT_EQ(window.top, button.bottom);
  Panel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HUALI_TERMS, BN_CLICKED), 0);
  EXPECT_TRUE(terms.IsWindowVisible());
}

TEST_F(AlmanacPanelTest, TheTermWindowTurnsAtTheEdgesOfTheMonitorUnderTheCursor) {
  Open();
  Panel().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HUALI_TERMS, BN_CLICKED), 0);
  CHlComUseName& terms = Panel().TermWindow();
  RECT client;
  terms.GetClientRect(&client);
  const int w = client.right, h = client.bottom;
  SetCursorPos(960, 540);
  struct Case {
    int x, y;
    RECT expected;
  };
  const Case cases[] = {
      {500, 300, {500, 300, 500 + w, 300 + h}},            // room below and to the right
      {1900, 300, {1900 - w, 300, 1900, 300 + h}},         // the right edge: to the left
      {1000, 1000, {1000 - w, 1000 - h, 1000, 1000}},      // the bottom edge: to the left and above
      {100, 1000, {100, 1000 - h, 100 + w, 1000}},         // and the left edge then: to the right, above
  };
  for (const Case& c : cases) {
    Panel().PlaceTermPopup(c.x, c.y);
    RECT r;
    terms.GetWindowRect(&r);
    EXPECT_TRUE(::EqualRect(&r, &c.expected)) << c.x << "," << c.y << ": " << r.left << "," << r.top;
  }
}

}  // namespace

TEST_F(AlmanacPanelTest, TheSearchBoxOpensWithoutFocusShowingItsHintUntilClickedInto) {
  Open();
  pw::PaintPending();
  CImageSkinEdit& edit = Panel().Edit();
  EXPECT_NE(::GetFocus(), edit.m_hWnd);
  CStringW shown;
  edit.GetWindowText(shown);
  EXPECT_EQ(shown.str(), CTodayHuaLiWnd::kHint);
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("almanac-panel-opened.png")));
  RECT box;
  edit.GetWindowRect(&box);
  pw::InjectClick(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  Pump();
  EXPECT_EQ(::GetFocus(), edit.m_hWnd);
  edit.GetWindowText(shown);
  EXPECT_EQ(shown.str(), L"");
}

TEST_F(AlmanacPanelTest, TheSearchBoxTextStandsClearOfItsButtons) {
  Open();
  host_.SetFocus();  // the hint shows while the box has no focus
  Pump();
  CImageSkinEdit& edit = Panel().Edit();
  CStringW shown;
  edit.GetWindowText(shown);
  ASSERT_EQ(shown.str(), CTodayHuaLiWnd::kHint);
  RECT text, terms = RectIn(Panel().TermsButton(), edit), search = RectIn(Panel().SearchButton(), edit);
  edit.GetRect(&text);
  EXPECT_GE(text.left, terms.right + 2);
  EXPECT_LE(text.right, search.left - 2);
  EXPECT_GE(text.left, 20);  // the box's own margins stay
  EXPECT_LE(text.right, RectIn(edit, edit).right - 20);
  // The hint's ink: what the box shows with the hint and without it. The first column that
  // differs lies clear of the drop-down button, the hint's first character showing whole.
  pw::PaintPending();
  RECT box;
  edit.GetWindowRect(&box);
  const auto row = [&](int y) {
    std::vector<COLORREF> pixels;
    for (int x = box.left; x < box.right; ++x) pixels.push_back(pw::ScreenPixel(POINT{x, y}));
    return pixels;
  };
  std::vector<std::vector<COLORREF>> withHint;
  for (int y = box.top + text.top; y < box.top + text.bottom; ++y) withHint.push_back(row(y));
  EXPECT_TRUE(pw::SaveWindowPng(host_.m_hWnd, Artifact("almanac-panel-hint.png")));
  edit.SetWindowText(L"");
  pw::PaintPending();
  int firstInk = box.right - box.left;
  for (int y = box.top + text.top, i = 0; y < box.top + text.bottom; ++y, ++i) {
    const std::vector<COLORREF> without = row(y);
    for (int x = terms.right; x < search.left; ++x)
      if (!Near(withHint[i][x], without[x], 40)) firstInk = std::min(firstInk, x);
  }
  EXPECT_GE(firstInk, terms.right + 2);
  EXPECT_LT(firstInk, terms.right + 8);  // and the hint does show
}
