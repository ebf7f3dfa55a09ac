// The search result views: the result rows' HTML (against a literal, escaped), the modern name of
// the later duplicate, the page in its window rendered and saved, results handed over before the
// page has loaded, the swallowed keys, the skin background following a skin change, and the one
// shared window found by name.
#include "UiFixture.h"
#include "platform/base/CodePage.h"
#include "platform/html/HtmlDom.h"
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
  static std::string ResultElementHtml(CHlResultWnd& w) {
    platform::html::HtmlNode* node = w.Page().View().Dom().FindById(ui::kPageResultId);
    return node ? platform::html::HtmlDom::InnerText(*node) : "";
  }
  static std::string Style(CHlResultWnd& w, const char* id, const char* property) {
    platform::html::HtmlNode* node = w.Page().View().Dom().FindById(id);
    return node ? platform::html::HtmlDom::StyleProperty(*node, property) : "";
  }
};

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
      L"<div class=\"hlTitle\">黄历查询传统词<span class=\"OutShow\">\"嫁娶\"</span>，现代理解也是"
      L"<span class=\"OutShow\">\"结婚典礼\"</span>意思 \t\t\t\t\t\t其结果&nbsp;&nbsp;&nbsp;&nbsp;<b>1个</b></div>"
      L"<div class=\"hlTable\"> <table>" + R + L"<tr>" + R + L"<td>2024年3月2日 &lt;星期六&gt;</td>" + R + L"</tr>" + R +
      L"<tr><td><table>" + R + L"<tr><td valign=\"top\" width=\"20px\" class=\"Yi\">宜</td><td><b>结婚典礼</b> 订婚 &amp; 祭拜</td>" +
      R + L"</tr>" + R + L"<tr>" + R + L"<td span class=\"Ji\">忌</td><td>动土&lt;script&gt;</td>" + R +
      L"</tr></table></td></tr>" + R + L"</table></div><div class=\"line\"></div>"
      L"<div class=\"hlTitle\">黄历查询传统词<span class=\"OutShow\">\"&lt;i&gt;\"</span>，现代理解也是"
      L"<span class=\"OutShow\">\"\"</span>意思 \t\t\t\t\t\t其结果&nbsp;&nbsp;&nbsp;&nbsp;<b>0个</b></div>";
  EXPECT_EQ(ui::BuildResultHtml({wedding, none}, terms), expected);
  // The later of two entries of one classic name gives the modern name; none gives nothing.
  EXPECT_EQ(ui::FindModernName(terms, Gbk(L"嫁娶")), L"结婚典礼");
  EXPECT_EQ(ui::FindModernName(terms, Gbk(L"开市")), L"");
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
  const std::wstring expected =
      L"<div class=\"hlTitle\">黄历查询传统词<span class=\"OutShow\">\"开生坟\"</span>，现代理解也是"
      L"<span class=\"OutShow\">\"修建生坟\"</span>意思 \t\t\t\t\t\t其结果&nbsp;&nbsp;&nbsp;&nbsp;<b>0个</b></div>"
      L"<div class=\"hlTitle\">黄历查询传统词<span class=\"OutShow\">\"纳采\"</span>，现代理解也是"
      L"<span class=\"OutShow\">\"订婚\"</span>意思 \t\t\t\t\t\t其结果&nbsp;&nbsp;&nbsp;&nbsp;<b>1个</b></div>"
      L"<div class=\"hlTable\"> <table>" + R + L"<tr>" + R + L"<td>公历2024年3月8日(农历2024年1月28日) 星期五</td>" + R +
      L"</tr>" + R + L"<tr><td><table>" + R + L"<tr><td valign=\"top\" width=\"20px\" class=\"Yi\">宜</td><td>"
      L"祭祀 嫁娶 祈福 纳采 裁衣 合帐 安床 入宅 安香 入殓 移柩 安葬 谢土 修造 安碓磑 求嗣 会亲友 挂匾 交易 立券 纳财 造仓 放水</td>" +
      R + L"</tr>" + R + L"<tr>" + R + L"<td span class=\"Ji\">忌</td><td>栽种 伐木</td>" + R +
      L"</tr></table></td></tr>" + R + L"</table></div><div class=\"line\"></div>";
  EXPECT_EQ(ui::BuildResultHtml(found, terms), expected);
}

TEST_F(ResultPageTest, TheWindowShowsAMonthOfTwoTermsOverTheSkinBackground) {
  IAstroApiFacader* facade = ui::LocalFacade();
  ASSERT_NE(facade, nullptr);
  CHlResultWnd own;
  CHlResultWnd* window = CHlResultWnd::FindOrCreate(own);
  ASSERT_EQ(window, &own);
  window->SetWindowPos(nullptr, 600, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Pump();  // the page loads
  ASSERT_TRUE(window->Page().View().IsLoaded());
  window->ShowQueryResults(
      ui::SearchTermDays(*facade, DateInfo(2024, 3, 1), 30, {Gbk(L"嫁娶"), Gbk(L"开生坟")}, true));
  Pump();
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
