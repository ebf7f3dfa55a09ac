// The search result views: the result rows' HTML (against a literal, escaped), the modern name of
// the later duplicate, the page in its window rendered and saved, a long result's first screen
// shown before the rest of its rows and looking the same once they are written, a scroll that
// reaches rows not yet written, results handed over before the page has loaded, the swallowed keys, the skin background following a skin change, and the one
// shared window found by name.
#include <functional>

#include "AlmanacFixture.h"
#include "UiFixture.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/Surface.h"
#include "platform/html/HtmlDom.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Clock.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "ui/AlmanacTemplates.h"
#include "ui/AlmanacTermSearch.h"
#include "ui/CHlResultWnd.h"
#include "ui/HlResultHtml.h"
#include "ui/HlResultPage.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

std::string Gbk(const wchar_t* text) { return platform::WideToGbk(text); }

Dorrin_COMUSENAME Term(const wchar_t* classic, const wchar_t* modern) {
  Dorrin_COMUSENAME t;
  t.sDetailOriginalName = Gbk(classic);
  t.sDetailModernName = Gbk(modern);
  return t;
}

CEvyDayAdviceInfo Day(const wchar_t* date, const wchar_t* yi, const wchar_t* ji) {
  CEvyDayAdviceInfo d;
  d.sDateInfo = Gbk(date);
  d.sAppropriate = Gbk(yi);
  d.sQuit = Gbk(ji);
  return d;
}

class ResultPageTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::RegisterHlResultTemplates();
  }
  // The result window made over the test's own and placed where the tests look at it on the screen.
  static CHlResultWnd* PlacedWindow(CHlResultWnd& own) {
    CHlResultWnd* window = CHlResultWnd::FindOrCreate(own);
    if (window) window->SetWindowPos(nullptr, 600, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return window;
  }
  static std::string ResultElementHtml(CHlResultWnd& w) {
    platform::html::HtmlNode* node = w.Page().View().Dom().FindById(ui::kPageResultId);
    return node ? WithoutWordJoiners(platform::html::HtmlDom::InnerText(*node)) : "";
  }
  // A long result writes the rows after its first screen once the program is idle: two ticks of
  // the shortest timer.
  void WaitForTheRemainingRows() {
    pw::AdvanceTime(2 * USER_TIMER_MINIMUM);
    Pump();
  }
  static std::string Style(CHlResultWnd& w, const char* id, const char* property) {
    platform::html::HtmlNode* node = w.Page().View().Dom().FindById(id);
    return node ? platform::html::HtmlDom::StyleProperty(*node, property) : "";
  }
};

// One unbreakable piece of the page: a term of a list, a part of a date line, its characters tied
// by word joiners (U+2060) and escaped; one with a bold part is an inline block of class "term".
std::wstring J(const std::wstring& text) {
  std::wstring joined;
  for (const wchar_t c : text) {
    if (!joined.empty()) joined += L'\u2060';
    joined += c;
  }
  return ui::EscapeHtml(joined);
}
std::wstring T(const std::wstring& text) { return L"<span class=\"term\">" + text + L"</span>"; }

TEST(ResultHtmlTest, TitlesAndDaysAreWrittenAsThePageExpectsWithEveryTextEscaped) {
  COMUSENAME terms;
  terms.vecComUseName = {Term(L"嫁娶", L"婚礼"), Term(L"纳采", L"订婚"), Term(L"嫁娶", L"结婚典礼")};
  Dorrin_HDJR wedding;
  wedding.sTerm = Gbk(L"嫁娶");
  wedding.vecDays = {Day(L"2024年3月2日 <星期六>", L"结婚典礼 订婚 & 祭拜", L"动土<script>")};
  Dorrin_HDJR none;
  none.sTerm = Gbk(L"<i>");
  const std::wstring R = std::wstring(6, L'\t') + L"  ";
  const std::wstring expected =
      L"<div class=\"hlTitle\">黄历查询传统词<span class=\"OutShow term\">\"嫁娶\"</span>，现代理解也是"
      L"<span class=\"OutShow term\">\"结婚典礼\"</span>意思 \t\t\t\t\t\t其结果&nbsp;&nbsp;&nbsp;&nbsp;<b>1个</b></div>"
      L"<div class=\"hlTable\"> <table>" + R + L"<tr>" + R + L"<td>" + J(L"2024年3月2日") + L" " + J(L"<星期六>") +
      L"</td>" + R + L"</tr>" + R + L"<tr><td><table>" + R + L"<tr><td valign=\"top\" width=\"20px\" class=\"Yi\">宜</td><td>" +
      T(L"<b>结婚典礼</b>") + L" " + J(L"订婚") + L" " + J(L"&") + L" " + J(L"祭拜") + L"</td>" + R + L"</tr>" + R +
      L"<tr>" + R + L"<td span class=\"Ji\">忌</td><td>" + J(L"动土<script>") + L"</td>" + R +
      L"</tr></table></td></tr>" + R + L"</table></div><div class=\"line\"></div>"
      L"<div class=\"hlTitle\">黄历查询传统词<span class=\"OutShow term\">\"&lt;i&gt;\"</span>，现代理解也是"
      L"<span class=\"OutShow term\">\"\"</span>意思 \t\t\t\t\t\t其结果&nbsp;&nbsp;&nbsp;&nbsp;<b>0个</b></div>";
  EXPECT_EQ(ui::BuildResultHtml({wedding, none}, terms), expected);
  // The later of two entries of one classic name gives the modern name; none gives nothing.
  EXPECT_EQ(ui::FindModernName(terms, Gbk(L"嫁娶")), L"结婚典礼");
  EXPECT_EQ(ui::FindModernName(terms, Gbk(L"开市")), L"");
}

TEST(ResultHtmlTest, AFirstScreenStopsBeforeTheFirstDayPastItsLimitWithWholeCountsInItsTitles) {
  COMUSENAME terms;
  Dorrin_HDJR first, empty, second;
  first.sTerm = Gbk(L"嫁娶");
  first.vecDays = {Day(L"2024年3月2日", L"嫁娶", L""), Day(L"2024年3月9日", L"嫁娶", L"")};
  empty.sTerm = Gbk(L"开生坟");
  second.sTerm = Gbk(L"纳采");
  second.vecDays = {Day(L"2024年3月5日", L"纳采", L"")};
  const std::vector<Dorrin_HDJR> results{first, empty, second};
  const std::string whole = platform::WideToUtf8(ui::BuildResultHtml(results, terms));
  const struct {
    std::size_t limit;
    std::vector<std::wstring> shown, left;
  } cases[] = {
      {1, {L"<b>2个</b>", J(L"2024年3月2日")}, {J(L"2024年3月9日"), L"开生坟", L"纳采"}},
      {2, {L"<b>2个</b>", J(L"2024年3月9日"), L"开生坟", L"纳采", L"<b>1个</b>"}, {J(L"2024年3月5日")}},
  };
  for (const auto& c : cases) {
    const std::string html = platform::WideToUtf8(ui::BuildResultHtml(results, terms, c.limit));
    EXPECT_EQ(whole.compare(0, html.size(), html), 0) << c.limit;
    for (const std::wstring& text : c.shown) EXPECT_NE(html.find(platform::WideToUtf8(text)), std::string::npos) << c.limit;
    for (const std::wstring& text : c.left) EXPECT_EQ(html.find(platform::WideToUtf8(text)), std::string::npos) << c.limit;
  }
  EXPECT_EQ(ui::BuildResultHtml(results, terms, 3), ui::BuildResultHtml(results, terms));
  EXPECT_EQ(ui::CountDays(results), 3u);
}

TEST(ResultHtmlTest, ListsAndDatesBreakOnlyBetweenTheirTermsAndDates) {
  const struct {
    const wchar_t* text;
    const wchar_t* bold;
    bool date;
    std::wstring html;
  } cases[] = {
      {L"归宁 盖屋、斋醮  出行", L"", false, J(L"归宁") + L" " + J(L"盖屋、") + J(L"斋醮") + L" " + J(L"出行")},
      {L"会亲友 开市", L"亲友", false, T(L"会<b>亲友</b>") + L" " + J(L"开市")},
      {L"公历2026年11月9日(农历2026年9月21日) 星期一", L"", true,
       J(L"公历2026年11月9日") + J(L"(农历2026年9月21日)") + L" " + J(L"星期一")},
      {L"2026年11月9日（周一）", L"", true, J(L"2026年11月9日") + J(L"（周一）")},
      {L"", L"", false, L""},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::UnbreakablePieces(c.text, c.bold, c.date), c.html) << c.text;
}

TEST_F(ResultPageTest, AKnownWeekOfTheShippedDatabaseGivesItsLiteralRows) {
  IAstroApiFacader* facade = ui::LocalFacade();
  ASSERT_NE(facade, nullptr);
  COMUSENAME terms;
  ASSERT_TRUE(ui::LoadAllTerms(*facade, terms));
  const std::vector<Dorrin_HDJR> found =
      ui::SearchTermDays(*facade, DateInfo(2024, 3, 1), 7, {Gbk(L"开生坟"), Gbk(L"纳采")}, false);
  // 开生坟 falls on no day of the week, 纳采 on 8 March only.
  const std::wstring R = std::wstring(6, L'\t') + L"  ";
  std::wstring yi;
  for (const wchar_t* term : {L"祭祀", L"嫁娶", L"祈福", L"纳采", L"裁衣", L"合帐", L"安床", L"入宅", L"安香", L"入殓", L"移柩",
                              L"安葬", L"谢土", L"修造", L"安碓磑", L"求嗣", L"会亲友", L"挂匾", L"交易", L"立券", L"纳财",
                              L"造仓", L"放水"})
    yi += (yi.empty() ? L"" : L" ") + J(term);
  const std::wstring expected =
      L"<div class=\"hlTitle\">黄历查询传统词<span class=\"OutShow term\">\"开生坟\"</span>，现代理解也是"
      L"<span class=\"OutShow term\">\"修建生坟\"</span>意思 \t\t\t\t\t\t其结果&nbsp;&nbsp;&nbsp;&nbsp;<b>0个</b></div>"
      L"<div class=\"hlTitle\">黄历查询传统词<span class=\"OutShow term\">\"纳采\"</span>，现代理解也是"
      L"<span class=\"OutShow term\">\"订婚\"</span>意思 \t\t\t\t\t\t其结果&nbsp;&nbsp;&nbsp;&nbsp;<b>1个</b></div>"
      L"<div class=\"hlTable\"> <table>" + R + L"<tr>" + R + L"<td>" + J(L"公历2024年3月8日") + J(L"(农历2024年1月28日)") +
      L" " + J(L"星期五") + L"</td>" + R + L"</tr>" + R + L"<tr><td><table>" + R +
      L"<tr><td valign=\"top\" width=\"20px\" class=\"Yi\">宜</td><td>" + yi + L"</td>" + R + L"</tr>" + R + L"<tr>" + R +
      L"<td span class=\"Ji\">忌</td><td>" + J(L"栽种") + L" " + J(L"伐木") + L"</td>" + R + L"</tr></table></td></tr>" + R +
      L"</table></div><div class=\"line\"></div>";
  EXPECT_EQ(ui::BuildResultHtml(found, terms), expected);
}

TEST_F(ResultPageTest, TheWindowShowsAMonthOfTwoTermsOverTheSkinBackground) {
  IAstroApiFacader* facade = ui::LocalFacade();
  ASSERT_NE(facade, nullptr);
  CHlResultWnd own;
  CHlResultWnd* window = PlacedWindow(own);
  ASSERT_EQ(window, &own);
  Pump();  // the page loads
  ASSERT_TRUE(window->Page().View().IsLoaded());
  window->ShowQueryResults(
      ui::SearchTermDays(*facade, DateInfo(2024, 3, 1), 30, {Gbk(L"嫁娶"), Gbk(L"开生坟")}, true));
  Pump();
  WaitForTheRemainingRows();
  EXPECT_TRUE(window->IsWindowVisible());
  const std::string text = ResultElementHtml(*window);
  EXPECT_NE(text.find(platform::WideToUtf8(L"\"嫁娶\"")), std::string::npos);
  EXPECT_NE(text.find(platform::WideToUtf8(L"公历2024年3月")), std::string::npos);
  // The body shows the user's background by its absolute path, the sheet the page's own picture.
  const std::string background = Style(*window, ui::kPageBodyId, "background-image");
  EXPECT_NE(background.find(std::string(ALMANAC_APP_DIR) + "/skin/BG3.jpg"), std::string::npos) << background;
  EXPECT_NE(Style(*window, ui::kPageSheetId, "background-image").find(platform::WideToUtf8(L"底板.png")),
            std::string::npos);
  // A long result lets the sheet grow with it and the page scroll.
  EXPECT_EQ(Style(*window, ui::kPageSheetId, "height"), "auto");
  EXPECT_GT(window->Page().View().PageHeight(), 1000);
  // The page sits below the title band, 1 pixel clear of the right and 35 of the bottom.
  RECT client, page;
  window->GetClientRect(&client);
  window->Page().GetWindowRect(&page);
  window->ScreenToClient(&page);
  EXPECT_EQ(page.left, 2);
  EXPECT_EQ(page.top, 29);
  EXPECT_EQ(page.right, client.right - 3 + 2);
  EXPECT_EQ(page.bottom, client.bottom - 64 + 29);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(window->m_hWnd, Artifact("result-window.png")));
  // A short result keeps the sheet at its least size.
  window->ShowQueryResults(ui::SearchTermDays(*facade, DateInfo(2024, 3, 1), 7, {Gbk(L"开生坟")}, true));
  EXPECT_EQ(Style(*window, ui::kPageSheetId, "height"), "336px");
  EXPECT_EQ(Style(*window, ui::kPageSheetId, "width"), "275px");
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(window->m_hWnd, Artifact("result-window-short.png")));
}

// The share of the page view's pixels, in a band of its client area, that are not white: the
// page's sheet and text, where a part left undrawn shows as white.
double DrawnShare(HWND view, int top, int bottom) {
  RECT client{};
  ::GetClientRect(view, &client);
  int drawn = 0, all = 0;
  for (int y = top; y < bottom; y += 2) {
    for (int x = 0; x < client.right; x += 2) {
      POINT s{x, y};
      ::ClientToScreen(view, &s);
      drawn += pw::ScreenPixel(s) != RGB(255, 255, 255);
      ++all;
    }
  }
  return all ? static_cast<double>(drawn) / all : 0;
}

TEST_F(ResultPageTest, ThePageScrollsByWheelKeysAndBarWithEveryPartDrawn) {
  IAstroApiFacader* facade = ui::LocalFacade();
  ASSERT_NE(facade, nullptr);
  CHlResultWnd own;
  CHlResultWnd* window = PlacedWindow(own);
  ASSERT_NE(window, nullptr);
  Pump();
  window->ShowQueryResults(ui::SearchTermDays(*facade, DateInfo(2024, 3, 1), 30, {Gbk(L"嫁娶")}, true));
  Pump();
  WaitForTheRemainingRows();
  platform::html::HtmlView& page = window->Page().View();
  RECT client{}, onScreen{};
  ::GetClientRect(page.m_hWnd, &client);
  page.GetWindowRect(&onScreen);
  ASSERT_GT(page.PageHeight(), 3 * client.bottom);
  const int last = page.PageHeight() - client.bottom;
  pw::PaintPending();
  EXPECT_GT(DrawnShare(page.m_hWnd, 0, client.bottom), 0.9);
  // The wheel over the page, with the focus wherever the window put it.
  const POINT centre{(onScreen.left + onScreen.right) / 2, (onScreen.top + onScreen.bottom) / 2};
  pw::InjectMouseMove(centre);
  pw::InjectMouseWheel(-120, centre);
  Pump();
  EXPECT_EQ(page.ScrollPos(), 48);
  // The keys: a page down, the end, the start.
  pw::InjectKeyPress(VK_NEXT);
  Pump();
  EXPECT_EQ(page.ScrollPos(), 48 + client.bottom);
  pw::InjectKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(page.ScrollPos(), 48 + client.bottom + 16);
  pw::InjectKeyPress(VK_END);
  Pump();
  EXPECT_EQ(page.ScrollPos(), last);
  // Every part of the page is drawn where it has been scrolled to, the last screen included.
  pw::PaintPending();
  EXPECT_GT(DrawnShare(page.m_hWnd, 0, client.bottom), 0.9);
  EXPECT_TRUE(pw::SaveWindowPng(window->m_hWnd, Artifact("result-window-end.png")));
  pw::InjectKeyPress(VK_HOME);
  Pump();
  EXPECT_EQ(page.ScrollPos(), 0);
  // The scroll bar: its lower arrow steps a line, its track below the thumb a page.
  const POINT arrow{onScreen.right - 4, onScreen.bottom - 4};
  pw::InjectClick(arrow);
  Pump();
  EXPECT_EQ(page.ScrollPos(), 16);
  pw::InjectClick(POINT{arrow.x, onScreen.bottom - 40});
  Pump();
  EXPECT_EQ(page.ScrollPos(), 16 + client.bottom);
  // A screen in the middle is drawn whole too.
  pw::PaintPending();
  EXPECT_GT(DrawnShare(page.m_hWnd, 0, client.bottom), 0.9);
  EXPECT_TRUE(pw::SaveWindowPng(window->m_hWnd, Artifact("result-window-scrolled.png")));
}

// The view's client area as the screen shows it, row by row.
std::vector<std::uint32_t> ViewPixels(HWND view) {
  RECT area{};
  ::GetClientRect(view, &area);
  ::ClientToScreen(view, reinterpret_cast<POINT*>(&area.left));
  ::ClientToScreen(view, reinterpret_cast<POINT*>(&area.right));
  const auto shot = pw::ComposeScreen(&area);
  std::vector<std::uint32_t> pixels;
  if (!shot) return pixels;
  shot->BeginAccess();
  for (int y = 0; y < shot->Height(); ++y) pixels.insert(pixels.end(), shot->Row(y), shot->Row(y) + shot->Width());
  return pixels;
}

// The date of a day's row as the page shows it: its date line up to the lunar date.
std::string DateOf(const CEvyDayAdviceInfo& day) {
  const std::wstring line = platform::GbkToWide(day.sDateInfo);
  return platform::WideToUtf8(line.substr(0, line.find(L'(')));
}

TEST_F(ResultPageTest, AYearOfDaysShowsItsFirstScreenAtOnceAndTheSamePageWithEveryRowWhenIdle) {
  IAstroApiFacader* facade = ui::LocalFacade();
  ASSERT_NE(facade, nullptr);
  CHlResultWnd own;
  CHlResultWnd* window = PlacedWindow(own);
  ASSERT_NE(window, nullptr);
  Pump();
  const std::vector<Dorrin_HDJR> year = ui::SearchTermDays(*facade, DateInfo(2024, 1, 1), 365, {Gbk(L"祭祀")}, false);
  const std::vector<CEvyDayAdviceInfo>& days = year.at(0).vecDays;
  ASSERT_GT(days.size(), 100u);
  window->ShowQueryResults(year);
  pw::PaintPending();
  platform::html::HtmlView& page = window->Page().View();
  RECT client{};
  ::GetClientRect(page.m_hWnd, &client);
  // The first screen: the title with the whole count, the first days, rows past the view's bottom.
  EXPECT_FALSE(window->Page().HoldsAllRows());
  const std::string first = ResultElementHtml(*window);
  EXPECT_NE(first.find(std::to_string(days.size()) + platform::WideToUtf8(L"个")), std::string::npos);
  EXPECT_NE(first.find(DateOf(days.front())), std::string::npos);
  EXPECT_EQ(first.find(DateOf(days.back())), std::string::npos);
  const int firstHeight = page.PageHeight();
  EXPECT_GT(firstHeight, client.bottom);
  const std::vector<std::uint32_t> shown = ViewPixels(page.m_hWnd);
  ASSERT_FALSE(shown.empty());
  WaitForTheRemainingRows();
  EXPECT_TRUE(window->Page().HoldsAllRows());
  EXPECT_NE(ResultElementHtml(*window).find(DateOf(days.back())), std::string::npos);
  EXPECT_GT(page.PageHeight(), 10 * firstHeight);
  EXPECT_EQ(page.ScrollPos(), 0);
  // The whole page's first screen is the one shown before.
  pw::PaintPending();
  EXPECT_TRUE(ViewPixels(page.m_hWnd) == shown);
  EXPECT_TRUE(pw::SaveWindowPng(window->m_hWnd, Artifact("result-window-year.png")));
}

TEST_F(ResultPageTest, AScrollBeforeTheRemainingRowsAreWrittenReachesTheWholePage) {
  CWinApp app(L"ui_tests");  // the program's message filter: the page sees a scroll before the view takes it
  IAstroApiFacader* facade = ui::LocalFacade();
  ASSERT_NE(facade, nullptr);
  CHlResultWnd own;
  CHlResultWnd* window = PlacedWindow(own);
  ASSERT_NE(window, nullptr);
  Pump();
  platform::html::HtmlView& page = window->Page().View();
  RECT client{}, onScreen{};
  ::GetClientRect(page.m_hWnd, &client);
  page.GetWindowRect(&onScreen);
  const POINT centre{(onScreen.left + onScreen.right) / 2, (onScreen.top + onScreen.bottom) / 2};
  const std::vector<Dorrin_HDJR> year = ui::SearchTermDays(*facade, DateInfo(2024, 1, 1), 365, {Gbk(L"祭祀")}, false);
  const struct {
    const char* scroll;
    std::function<void()> input;
    bool toTheEnd;
  } cases[] = {
      {"End key", [] { pw::InjectKeyPress(VK_END); }, true},
      {"Page Down key", [] { pw::InjectKeyPress(VK_NEXT); }, false},
      {"wheel", [&] { pw::InjectMouseMove(centre), pw::InjectMouseWheel(-120, centre); }, false},
      {"scroll bar's lower arrow", [&] { pw::InjectClick(POINT{onScreen.right - 4, onScreen.bottom - 4}); }, false},
  };
  for (const auto& c : cases) {
    window->ShowQueryResults(year);
    pw::PaintPending();
    ASSERT_FALSE(window->Page().HoldsAllRows()) << c.scroll;
    c.input();
    Pump();
    EXPECT_TRUE(window->Page().HoldsAllRows()) << c.scroll;
    EXPECT_GT(page.PageHeight(), 20 * client.bottom) << c.scroll;
    if (c.toTheEnd) EXPECT_EQ(page.ScrollPos(), page.PageHeight() - client.bottom) << c.scroll;
    else EXPECT_GT(page.ScrollPos(), 0) << c.scroll;
  }
}

TEST_F(ResultPageTest, ResultsGivenBeforeThePageHasLoadedAreShownWhenItHas) {
  CHlResultWnd own;
  CHlResultWnd* window = CHlResultWnd::FindOrCreate(own);
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(window->Page().View().IsLoaded());
  Dorrin_HDJR record;
  record.sTerm = Gbk(L"开市");
  window->ShowQueryResults({record});
  EXPECT_EQ(ResultElementHtml(*window).find(platform::WideToUtf8(L"\"开市\"")), std::string::npos);
  Pump();
  EXPECT_NE(ResultElementHtml(*window).find(platform::WideToUtf8(L"\"开市\"，现代理解也是\"开业\"")),
            std::string::npos);
}

TEST_F(ResultPageTest, TheSkinChangeReachesThePageAndTheCloseButtonOnlyHides) {
  CHlResultWnd own;
  CHlResultWnd* window = CHlResultWnd::FindOrCreate(own);
  ASSERT_NE(window, nullptr);
  window->ShowWindow(SW_SHOW);
  Pump();
  context_->SetBackgroundImage(L"skin/BG1.jpg");
  context_->RefreshRegisteredWindows();
  EXPECT_NE(Style(*window, ui::kPageBodyId, "background-image").find("skin/BG1.jpg"), std::string::npos);
  window->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HL_RESULT_CLOSE, BN_CLICKED), 0);
  EXPECT_FALSE(window->IsWindowVisible());
  EXPECT_TRUE(::IsWindow(window->m_hWnd));
}

TEST_F(ResultPageTest, TheKeysOfABrowserAndDoubleClicksDoNothingInThePage) {
  CHlResultWnd own;
  CHlResultWnd* window = CHlResultWnd::FindOrCreate(own);
  ASSERT_NE(window, nullptr);
  const HWND view = window->Page().View().m_hWnd;
  for (WPARAM key : {VK_BACK, VK_RETURN, VK_ESCAPE, VK_F5}) {
    MSG msg{};
    msg.hwnd = view, msg.message = WM_KEYDOWN, msg.wParam = key;
    EXPECT_TRUE(window->Page().PreTranslateMessage(&msg)) << key;
  }
  MSG dbl{};
  dbl.hwnd = view, dbl.message = WM_LBUTTONDBLCLK;
  EXPECT_TRUE(window->Page().PreTranslateMessage(&dbl));
}

TEST_F(ResultPageTest, EverySearchWindowFindsTheOneRegisteredResultWindow) {
  auto first = std::make_unique<CHlResultWnd>();
  CHlResultWnd second;
  CHlResultWnd* a = CHlResultWnd::FindOrCreate(*first);
  CHlResultWnd* b = CHlResultWnd::FindOrCreate(second);
  EXPECT_EQ(a, first.get());
  EXPECT_EQ(b, first.get());
  EXPECT_EQ(second.m_hWnd, nullptr);
  // Once that window is gone the next search makes its own.
  first.reset();
  EXPECT_EQ(CHlResultWnd::FindOrCreate(second), &second);
}

}  // namespace
