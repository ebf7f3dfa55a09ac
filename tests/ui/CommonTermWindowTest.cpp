// The common-term query window: the pager's edges, the first opening, paging to the partial last
// page and back, the button texts, the periods, the query through the result window, term lists
// shorter than a page (offered whole) and an empty one (never shown), closing.
#include "AlmanacFixture.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/IAstroApiFacader.h"
#include "platform/base/CodePage.h"
#include "platform/win/Screen.h"
#include "support/DialogFoot.h"
#include "ui/AlmanacTermSearch.h"
#include "ui/CHlComUseName.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

std::vector<Dorrin_COMUSENAME> Terms(int n) {
  std::vector<Dorrin_COMUSENAME> terms(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) terms[i].sDetailOriginalName = std::to_string(i);
  return terms;
}

std::vector<std::string> Names(const TermPager::Page& page) {
  std::vector<std::string> names;
  for (const auto& t : page) names.push_back(t.sDetailOriginalName);
  return names;
}

TEST(TermPagerTest, PagesStopAtBothEnds) {
  struct Case {
    int items;
    int pageCount;
    int lastPageSize;
  };
  for (const Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{14, 1, 14}, Case{15, 1, 15}, Case{16, 2, 1}, Case{111, 8, 6}}) {
    TermPager pager;
    pager.SetPageSize(15);
    pager.SetItems(Terms(c.items));
    TermPager::Page page{Dorrin_COMUSENAME()};
    EXPECT_EQ(pager.PageCount(), c.pageCount) << c.items;
    EXPECT_EQ(pager.FirstPage(page), std::min(c.items, 15)) << c.items;
    EXPECT_EQ(pager.PrevPage(page), std::min(c.items, 15)) << c.items;  // page 1 stays
    EXPECT_EQ(pager.CurrentPage(), 1);
    for (int p = 2; p <= c.pageCount; ++p) EXPECT_EQ(pager.NextPage(page), p < c.pageCount ? 15 : c.lastPageSize);
    EXPECT_EQ(pager.NextPage(page), c.lastPageSize) << c.items;  // the last stays the last
    EXPECT_EQ(pager.CurrentPage(), std::max(c.pageCount, 1));
    if (c.pageCount >= 2) {
      EXPECT_EQ(pager.PrevPage(page), 15);
      EXPECT_EQ(Names(page).front(), std::to_string(15 * (c.pageCount - 2)));
    }
  }
}

TEST(TermButtonTextTest, ThreeCharactersShowWholeLongerOnesTwoAndDots) {
  for (auto [classic, shown] : {std::pair{L"嫁娶", L"嫁娶"}, {L"开生坟", L"开生坟"}, {L"平治道涂", L"平治..."},
                                {L"修饰垣墙", L"修饰..."}, {L"a", L"a"}, {L"ab开生坟", L"ab开..."}}) {
    EXPECT_EQ(CHlComUseName::TermButtonText(platform::WideToGbk(classic)).str(), shown);
  }
  for (auto [period, days] : {std::pair{0, 7}, {1, 30}, {2, 90}, {3, 182}, {4, 365}, {-1, 30}, {5, 30}})
    EXPECT_EQ(CHlComUseName::PeriodDays(period), days) << period;
}

class CommonTermWindowTest : public AlmanacTest {
 protected:
  // The window as the panel makes it: a pop-up of its own owner, its terms loaded.
  bool Open(CHlComUseName& window) {
    owner_ = Make({100, 100, 300, 200}, nullptr, WS_POPUP | WS_VISIBLE);
    if (!window.Create(IDD_HL_COM_USE_NAME, CWnd::FromHandle(owner_))) return false;
    const bool loaded = window.LoadComUseTerms();
    window.SetWindowPos(nullptr, 500, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    window.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedAll, 0);
    Pump();
    return loaded;
  }
  static void Press(CHlComUseName& window, UINT id) {
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  static int ShownTermButtons(CHlComUseName& window) {
    int shown = 0;
    for (int i = 0; i < CHlComUseName::kTermsPerPage; ++i)
      shown += window.TermButton(i) && window.TermButton(i)->IsWindowVisible() ? 1 : 0;
    return shown;
  }
  // The darkest pixel of a button as shown (the sum of its channels): its caption's ink.
  static int CaptionInk(CWnd& button) {
    RECT r;
    button.GetWindowRect(&r);
    int darkest = 3 * 255;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = pw::ScreenPixel(POINT{x, y});
        darkest = std::min(darkest, GetRValue(c) + GetGValue(c) + GetBValue(c));
      }
    return darkest;
  }
  // A paging button that cannot page looks so: its caption is greyed, the other's dark.
  static void ExpectPagingLooks(CHlComUseName& window, bool prev, bool next) {
    pw::PaintPending();
    constexpr int kDarkInk = 300, kGreyInk = 400;
    for (auto [button, enabled, name] : {std::tuple{&window.PrevButton(), prev, "上页"}, {&window.NextButton(), next, "下页"}}) {
      EXPECT_EQ(button->IsWindowEnabled() != FALSE, enabled) << name;
      if (enabled)
        EXPECT_LT(CaptionInk(*button), kDarkInk) << name;
      else
        EXPECT_GT(CaptionInk(*button), kGreyInk) << name;
    }
  }
  HWND owner_ = nullptr;
  MessageBoxCatcher boxes_;
};

TEST_F(CommonTermWindowTest, TheFirstOpeningShowsPageOneWithAMonthChosenAndNoTerm) {
  CHlComUseName window;
  ASSERT_TRUE(Open(window));
  EXPECT_EQ(window.Pager().Total(), 111);
  EXPECT_EQ(window.PageNumber(), 1);
  EXPECT_EQ(ShownTermButtons(window), 15);
  CStringW text;
  window.TermButton(0)->GetWindowText(text);
  EXPECT_EQ(text.str(), L"祭祀");
  EXPECT_FALSE(window.PrevButton().IsWindowEnabled());
  EXPECT_TRUE(window.NextButton().IsWindowEnabled());
  EXPECT_EQ(window.SelectedPeriod(), 1);
  EXPECT_FALSE(window.PeriodButton(1)->IsWindowEnabled());
  EXPECT_TRUE(window.PeriodButton(0)->IsWindowEnabled());
  EXPECT_EQ(window.SelectedTerm(), -1);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(window.m_hWnd, Artifact("common-term.png")));
  ExpectPagingLooks(window, false, true);
  EXPECT_EQ(FootFaults(window.m_hWnd), "");
  Press(window, IDC_COM_USE_OK);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::wstring>{L"请选择常用黄历查询词汇！"});
  EXPECT_EQ(boxes_.Boxes().at(0).owner, window.m_hWnd);
  EXPECT_EQ(window.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedDay, 0), 1);
}

TEST_F(CommonTermWindowTest, PagingToThePartialLastPageAndBack) {
  CHlComUseName window;
  ASSERT_TRUE(Open(window));
  Press(window, IDC_COM_USE_TERM_FIRST + 3);
  EXPECT_EQ(window.SelectedTerm(), 3);
  EXPECT_FALSE(window.TermButton(3)->IsWindowEnabled());
  for (int page = 2; page <= 7; ++page) {
    Press(window, IDC_COM_USE_NEXT);
    EXPECT_EQ(window.PageNumber(), page);
    EXPECT_EQ(window.SelectedTerm(), 3);  // a full page keeps the chosen button
    EXPECT_TRUE(window.NextButton().IsWindowEnabled());
    EXPECT_TRUE(window.PrevButton().IsWindowEnabled());
  }
  Press(window, IDC_COM_USE_NEXT);
  EXPECT_EQ(window.PageNumber(), 8);
  EXPECT_EQ(ShownTermButtons(window), 6);  // 111 = 7 x 15 + 6
  EXPECT_EQ(window.SelectedTerm(), 0);
  EXPECT_FALSE(window.TermButton(0)->IsWindowEnabled());
  EXPECT_FALSE(window.NextButton().IsWindowEnabled());
  CStringW text;
  window.TermButton(5)->GetWindowText(text);
  EXPECT_EQ(text.str(), L"归岫");
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(window.m_hWnd, Artifact("common-term-last-page.png")));
  ExpectPagingLooks(window, true, false);
  Press(window, IDC_COM_USE_TERM_FIRST + 4);
  Press(window, IDC_COM_USE_PREV);
  EXPECT_EQ(window.PageNumber(), 7);
  EXPECT_EQ(ShownTermButtons(window), 15);
  EXPECT_EQ(window.SelectedTerm(), 4);
  EXPECT_TRUE(window.NextButton().IsWindowEnabled());
  for (int page = 6; page >= 1; --page) Press(window, IDC_COM_USE_PREV);
  EXPECT_EQ(window.PageNumber(), 1);
  ExpectPagingLooks(window, false, true);
  EXPECT_FALSE(window.PrevButton().IsWindowEnabled());
}

TEST_F(CommonTermWindowTest, AYearOfARareTermListsItsDaysInTheResultWindow) {
  context_->SetCurrentDate(DateInfo(2024, 1, 1, 8, 0));
  CHlComUseName window;
  ASSERT_TRUE(Open(window));
  // 开生坟 is the 31st term: page 3, button 0.
  Press(window, IDC_COM_USE_NEXT);
  Press(window, IDC_COM_USE_NEXT);
  Press(window, IDC_COM_USE_TERM_FIRST);
  Press(window, IDC_COM_USE_PERIOD_FIRST + 4);
  ASSERT_EQ(window.CurrentPage().at(0).sDetailOriginalName, platform::WideToGbk(L"开生坟"));
  Press(window, IDC_COM_USE_OK);
  Pump();
  EXPECT_TRUE(boxes_.Texts().empty());
  // Every day of 2024 whose classic suitable list holds the term, counted one by one.
  IAstroApiFacader* facade = ui::LocalFacade();
  int expected = 0;
  for (int i = 0; i <= 365; ++i) {
    DateInfo day = ui::AddDays(DateInfo(2024, 1, 1), i);
    CCYjInfo lists;
    ASSERT_TRUE(facade->Call(CMD_GET_DAY_YIJI, &day, &lists));
    expected += lists.sAppropriate.find(platform::WideToGbk(L"开生坟")) != std::string::npos;
  }
  ASSERT_GT(expected, 0);
  const std::string text = ResultText();
  EXPECT_NE(text.find(platform::WideToUtf8(L"\"开生坟\"，现代理解也是\"修建生坟\"意思")), std::string::npos);
  EXPECT_NE(text.find(std::to_string(expected) + platform::WideToUtf8(L"个")), std::string::npos) << text;
  EXPECT_EQ(text.find("2025"), std::string::npos);
}

class ShortTermListTest : public CommonTermWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShortTermListTest, IsOfferedWhole) {
  const int count = GetParam();
  UseTermTableOf(count);
  CHlComUseName window;
  ASSERT_TRUE(Open(window));
  EXPECT_EQ(ShownTermButtons(window), count);
  EXPECT_FALSE(window.PrevButton().IsWindowEnabled());
  EXPECT_FALSE(window.NextButton().IsWindowEnabled());
  EXPECT_EQ(window.SelectedPeriod(), 1);
  Press(window, IDC_COM_USE_TERM_FIRST + count - 1);
  EXPECT_FALSE(window.TermButton(count - 1)->IsWindowEnabled());
  Press(window, IDC_COM_USE_OK);
  Pump();
  EXPECT_TRUE(boxes_.Texts().empty());
  EXPECT_NE(ResultText().find(platform::WideToUtf8(L"黄历查询传统词")), std::string::npos);
  if (count == 4) {
    pw::PaintPending();
    EXPECT_TRUE(pw::SaveWindowPng(window.m_hWnd, Artifact("common-term-short-list.png")));
  }
}

INSTANTIATE_TEST_SUITE_P(OneToFourteen, ShortTermListTest, ::testing::Values(1, 4, 14));

TEST_F(CommonTermWindowTest, AnEmptyTermListLeavesTheWindowUnshown) {
  UseTermTableOf(0);
  CHlComUseName window;
  EXPECT_FALSE(Open(window));
  EXPECT_EQ(ShownTermButtons(window), 0);
}

TEST_F(CommonTermWindowTest, TheCloseButtonOnlyHides) {
  CHlComUseName window;
  ASSERT_TRUE(Open(window));
  Press(window, IDC_COM_USE_CLOSE);
  EXPECT_FALSE(window.IsWindowVisible());
  EXPECT_TRUE(::IsWindow(window.m_hWnd));
}

}  // namespace
