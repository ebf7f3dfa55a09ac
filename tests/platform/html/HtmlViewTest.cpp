// The HTML host in a dialog, headless: pages drawn with their styles and pictures, clicks routed to
// C++ (a press and a release on the same element), element content replaced, form values read,
// scrolling and links.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/ShellExecute.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/html/CDHtmlDialog.h"
#include "platform/html/HtmlResources.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;
namespace ph = platform::html;

namespace {

constexpr UINT kTemplateId = 7701;
constexpr UINT kPageId = 7702;

// A 4 x 4 PNG, written by the drawing layer: its two upper rows of one colour, its two lower rows
// of another.
std::string StripedPng(COLORREF upper, COLORREF lower) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("html-" + std::to_string(upper) + "-" + std::to_string(lower) + ".png");
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (const auto& [top, colour] : {std::pair{0, upper}, std::pair{2, lower}}) {
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT half{0, top, 4, top + 2};
    FillRect(dc, &half, brush);
    DeleteObject(brush);
  }
  platform::gdi::WriteDCToPng(dc, file);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  return bytes;
}

std::string SolidPng(COLORREF color) { return StripedPng(color, color); }

const wchar_t kPage[] = LR"html(<html><head><style>
html { overflow: auto; }
body { margin: 0; background-color: #e7d0ae; font-size: 13px; }
#banner { height: 40px; background-image: url(tile.png); }
.hlTitle { color: #582709; font-weight: bold; margin: 4px; }
.line { margin: 5px 0; border-bottom: 1px dashed #795022; height: 0; }
.AddToNewResponse { width: 60px; height: 24px; background-color: #892000; color: #ffffff; margin: 4px; }
#RewardTxt { width: 200px; height: 40px; }
#contentList { margin: 4px; }
</style></head><body id="bodyBg">
<div id="banner"></div>
<div id="title" class="hlTitle">黄历查询结果</div><div id="rule" class="line"></div>
<textarea id="RewardTxt">请输入您的想法</textarea>
<div id="submit" class="AddToNewResponse">提交</div>
<div id="contentList">无</div>
<div id="linkrow"><a href="https://example.test/about">关于我们</a></div>
<div id="tall" style="height: 600px"></div>
<div id="end">底部</div>
</body></html>)html";

class PageDialog : public CDHtmlDialog {
 public:
  PageDialog() : CDHtmlDialog(kTemplateId, kPageId) {}
  int completed = 0;
  void OnDocumentComplete(const std::wstring&) override { ++completed; }
};

class HtmlViewTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    static const pw::DialogTemplate tmpl{static_cast<int>(kTemplateId), WS_POPUP | WS_VISIBLE, 0, 0, 0, 200, 150,
                                         L"", nullptr, 0, nullptr, 0};
    pw::RegisterDialogTemplate(&tmpl);
    ph::RegisterHtmlPage(kPageId, platform::WideToUtf8(kPage));
    ph::RegisterHtmlFile("tile.png", SolidPng(RGB(0, 128, 255)));
    ASSERT_TRUE(dialog_.Create(kTemplateId));
    dialog_.SetWindowPos(nullptr, 10, 10, 320, 240, SWP_NOZORDER);
    Pump();
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    WinTest::TearDown();
  }
  // A page point in screen coordinates.
  POINT ScreenOf(const char* id, int dx = 5, int dy = 5) {
    RECT box{};
    EXPECT_TRUE(dialog_.View().GetElementBox(id, box)) << id;
    POINT p{box.left + dx, box.top + dy - dialog_.View().ScrollPos()};
    ::ClientToScreen(dialog_.View().m_hWnd, &p);
    return p;
  }
  COLORREF PixelOf(const char* id, int dx = 5, int dy = 5) {
    pw::PaintPending();
    return pw::ScreenPixel(ScreenOf(id, dx, dy));
  }
  // The number of dark (text) pixels in the first 100 pixels of an element's box as it is on screen.
  int InkIn(const char* id) {
    pw::PaintPending();
    RECT box{};
    EXPECT_TRUE(dialog_.View().GetElementBox(id, box)) << id;
    int inked = 0;
    for (int x = box.left; x < box.left + 100; ++x) {
      for (int y = box.top; y < box.bottom; ++y) {
        POINT s{x, y - dialog_.View().ScrollPos()};
        ::ClientToScreen(dialog_.View().m_hWnd, &s);
        const COLORREF c = pw::ScreenPixel(s);
        inked += GetRValue(c) < 0xb0 && GetGValue(c) < 0x90;
      }
    }
    return inked;
  }
  PageDialog dialog_;
};

TEST_F(HtmlViewTest, APageDrawsItsStylesPicturesAndText) {
  EXPECT_EQ(dialog_.completed, 1);
  EXPECT_TRUE(dialog_.View().IsLoaded());
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(dialog_.m_hWnd, std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "platform" /
                                                    "html" / "page.png"));
  EXPECT_EQ(PixelOf("banner", 100, 20), RGB(0, 128, 255));          // tiled picture
  EXPECT_EQ(PixelOf("contentList", 150, 2), RGB(0xe7, 0xd0, 0xae));  // body colour
  // The dashed rule: its bottom row alternates between the dash colour and the body.
  RECT rule{};
  ASSERT_TRUE(dialog_.View().GetElementBox("rule", rule));
  int dash = 0, gap = 0;
  for (int x = rule.left; x < rule.left + 60; ++x) {
    POINT s{x, rule.bottom};  // the border lies below the element's content box
    ::ClientToScreen(dialog_.View().m_hWnd, &s);
    const COLORREF c = pw::ScreenPixel(s);
    dash += c == RGB(0x79, 0x50, 0x22);
    gap += c == RGB(0xe7, 0xd0, 0xae);
  }
  EXPECT_GT(dash, 10);
  EXPECT_GT(gap, 10);
  // Dark title text is drawn inside the title's box.
  EXPECT_GT(InkIn("title"), 40);
}

TEST_F(HtmlViewTest, AClickOnABoundClassReachesCodeAndItsChangeRepaints) {
  std::wstring submitted;
  dialog_.View().BindClickByClass("AddToNewResponse", [&](ph::HtmlNode& element) {
    EXPECT_EQ(element.tag, "div");
    dialog_.GetElementValue(L"RewardTxt", submitted);
    dialog_.SetElementHtml(L"contentList", L"<div id=item style='background-color:#00ff00;height:20px'>" +
                                               submitted + L"</div>");
  });
  const COLORREF before = PixelOf("contentList", 2, 2);
  pw::InjectClick(ScreenOf("contentList"));  // not bound
  Pump();
  EXPECT_EQ(submitted, L"");
  pw::InjectClick(ScreenOf("submit"));
  Pump();
  EXPECT_EQ(submitted, L"请输入您的想法");
  ASSERT_NE(dialog_.GetElementById(L"item"), nullptr);
  EXPECT_NE(PixelOf("item", 150, 10), before);
  EXPECT_EQ(PixelOf("item", 150, 10), RGB(0, 255, 0));
}

// A click is a press and a release of the left button on the same bound element or link, as in a
// browser, wherever the pointer went in between.
TEST_F(HtmlViewTest, AClickNeedsThePressAndTheReleaseOnTheSameBoundElementOrLink) {
  enum Action { kPress, kRelease, kMove };
  struct Step {
    Action action;
    const char* at;  // an element's id, or "outside" the dialog
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int submits;
    std::size_t links;
  };
  const Case cases[] = {
      {"on the button", {{kPress, "submit"}, {kRelease, "submit"}}, 1, 0},
      {"pressed beside, let go over the button", {{kPress, "contentList"}, {kRelease, "submit"}}, 0, 0},
      {"pressed on the button, let go beside", {{kPress, "submit"}, {kRelease, "contentList"}}, 0, 0},
      {"dragged off the button, out of the window and back",
       {{kPress, "submit"}, {kMove, "contentList"}, {kMove, "outside"}, {kMove, "submit"}, {kRelease, "submit"}}, 1, 0},
      {"let go outside the window, then pressed outside and let go over the button",
       {{kPress, "submit"}, {kRelease, "outside"}, {kPress, "outside"}, {kRelease, "submit"}}, 0, 0},
      {"a double click on the button",
       {{kPress, "submit"}, {kRelease, "submit"}, {kPress, "submit"}, {kRelease, "submit"}}, 2, 0},
      {"on the link", {{kPress, "linkrow"}, {kRelease, "linkrow"}}, 0, 1},
      {"pressed beside, let go over the link", {{kPress, "contentList"}, {kRelease, "linkrow"}}, 0, 0},
      {"pressed on the link, let go over the button", {{kPress, "linkrow"}, {kRelease, "submit"}}, 0, 0},
  };
  int submits = 0;
  std::vector<std::wstring> opened;
  dialog_.View().BindClickByClass("AddToNewResponse", [&](ph::HtmlNode&) { ++submits; });
  dialog_.View().SetLinkHandler([&](const std::wstring& url) { opened.push_back(url); });
  for (const Case& c : cases) {
    submits = 0;
    opened.clear();
    for (const Step& step : c.steps) {
      const POINT at = std::string(step.at) == "outside" ? POINT{600, 500} : ScreenOf(step.at, 6, 6);
      pw::InjectMouseMove(at);
      if (step.action != kMove) pw::InjectMouseButton(pw::MouseButton::kLeft, step.action == kPress, at);
      Pump();
    }
    EXPECT_EQ(submits, c.submits) << c.what;
    EXPECT_EQ(opened.size(), c.links) << c.what;
  }
}

TEST_F(HtmlViewTest, FormFieldsAreEditsWhoseTextSurvivesChanges) {
  HWND edit = ::GetWindow(dialog_.View().m_hWnd, GW_CHILD);
  ASSERT_NE(edit, nullptr);
  wchar_t cls[32] = {};
  ::GetClassNameW(edit, cls, 32);
  EXPECT_EQ(std::wstring(cls), L"Edit");
  RECT box{};
  ASSERT_TRUE(dialog_.View().GetElementBox("RewardTxt", box));
  RECT placed{};
  ::GetWindowRect(edit, &placed);
  ::MapWindowPoints(nullptr, dialog_.View().m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, box.left + 1);
  EXPECT_EQ(placed.top, box.top + 1);
  ::SetWindowTextW(edit, L"多一些节气提醒");
  std::wstring value;
  ASSERT_TRUE(dialog_.GetElementValue(L"RewardTxt", value));
  EXPECT_EQ(value, L"多一些节气提醒");
  // Replacing another element's content keeps what was typed.
  ASSERT_TRUE(dialog_.SetElementHtml(L"contentList", L"<p>新的列表</p>"));
  ASSERT_TRUE(dialog_.GetElementValue(L"RewardTxt", value));
  EXPECT_EQ(value, L"多一些节气提醒");
  EXPECT_FALSE(dialog_.GetElementValue(L"contentList", value));
  EXPECT_FALSE(dialog_.GetElementValue(L"nothing", value));
}

TEST_F(HtmlViewTest, ALongPageScrollsWithTheWheelAndTheBar) {
  ph::HtmlView& view = dialog_.View();
  EXPECT_GT(view.PageHeight(), 600);
  EXPECT_EQ(view.ScrollPos(), 0);
  RECT client{};
  ::GetClientRect(view.m_hWnd, &client);
  POINT centre{client.right / 2, client.bottom / 2};
  ::ClientToScreen(view.m_hWnd, &centre);
  pw::InjectMouseWheel(-120, centre);
  Pump();
  EXPECT_EQ(view.ScrollPos(), 48);
  ::SendMessageW(view.m_hWnd, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(view.ScrollPos(), view.PageHeight() - client.bottom);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ::GetScrollInfo(view.m_hWnd, SB_VERT, &info);
  EXPECT_EQ(info.nPos, view.ScrollPos());
  EXPECT_EQ(static_cast<int>(info.nPage), client.bottom);
  // The last element is now on screen, and drawn: the page is painted all the way down, not only
  // where its first screen was.
  RECT end{};
  ASSERT_TRUE(view.GetElementBox("end", end));
  EXPECT_LT(end.top - view.ScrollPos(), client.bottom);
  EXPECT_EQ(PixelOf("end", 150, 2), RGB(0xe7, 0xd0, 0xae));
  EXPECT_GT(InkIn("end"), 20);
  POINT bottom{client.right / 2, client.bottom - 1};
  ::ClientToScreen(view.m_hWnd, &bottom);
  EXPECT_EQ(pw::ScreenPixel(bottom), RGB(0xe7, 0xd0, 0xae));
  EXPECT_TRUE(pw::SaveWindowPng(dialog_.m_hWnd, std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "platform" /
                                                    "html" / "page-scrolled.png"));
  ::SendMessageW(view.m_hWnd, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(view.ScrollPos(), 0);
}

TEST_F(HtmlViewTest, AnAbsolutelyPlacedSheetIsDrawnWhereverThePageIsScrolled) {
  // The shape of the search result page: the root scrolls, the body holds only a placed sheet.
  ph::HtmlView& view = dialog_.View();
  ASSERT_TRUE(view.LoadPage(platform::WideToUtf8(LR"(<html><head><style>
html { overflow: auto; }
body { margin: 0; }
#sheet { position: absolute; left: 0; top: 0; right: 0; background-color: #e7d0ae; }
</style></head><body><div id="sheet"><div style="height: 900px"></div><div id="last">最后一行</div></div></body></html>)"),
                            nullptr));
  Pump();
  RECT client{};
  ::GetClientRect(view.m_hWnd, &client);
  ASSERT_GT(view.PageHeight(), 900);
  for (const int step : {client.bottom / 2, client.bottom, 3 * client.bottom}) {
    view.ScrollTo(step);
    pw::PaintPending();
    POINT bottom{client.right / 2, client.bottom - 1};
    ::ClientToScreen(view.m_hWnd, &bottom);
    EXPECT_EQ(pw::ScreenPixel(bottom), RGB(0xe7, 0xd0, 0xae)) << "scrolled to " << view.ScrollPos();
  }
  EXPECT_GT(InkIn("last"), 20);
}

TEST_F(HtmlViewTest, AnInlineBlockMovesWholeToTheNextLineAndLineHeightSpacesTheLines) {
  // Chinese text breaks between any two characters; a word kept in an inline block does not.
  ph::HtmlView& view = dialog_.View();
  ASSERT_TRUE(view.LoadPage(platform::WideToUtf8(LR"(<html><body style="margin: 0">
<div id="box" style="width: 64px; font-size: 13px; line-height: 21px">祭祀 <span id="word" style="display: inline-block; vertical-align: top">归宁嫁娶</span> <span id="next" style="display: inline-block; vertical-align: top">安床</span></div>
</body></html>)"),
                            nullptr));
  Pump();
  RECT box{}, word{}, next{};
  ASSERT_TRUE(view.GetElementBox("box", box));
  ASSERT_TRUE(view.GetElementBox("word", word));
  ASSERT_TRUE(view.GetElementBox("next", next));
  EXPECT_EQ(word.left, box.left);          // it did not fit after 祭祀: it starts the second line
  EXPECT_EQ(word.right - word.left, 52);   // whole, four characters on one line
  EXPECT_EQ(next.left, box.left);          // and the third word starts the third line
  EXPECT_EQ(next.top - word.top, 21);      // lines one line-height apart
  EXPECT_EQ(box.bottom - box.top, 3 * 21);
}

TEST_F(HtmlViewTest, AWordJoinerKeepsATermWholeAndItDrawsAsAnInlineBlockDoes) {
  // The same three terms in a box that holds four characters a line: each term kept whole by an
  // inline block, by word joiners (U+2060) between its characters, and by nothing.
  const auto page = [](const wchar_t* terms) {
    return platform::WideToUtf8(std::wstring(LR"(<html><body style="margin: 0">
<div id="box" style="width: 64px; font-size: 13px; line-height: 21px">)") + terms + L"</div></body></html>");
  };
  ph::HtmlView& view = dialog_.View();
  RECT client{};
  ::GetClientRect(view.m_hWnd, &client);
  const auto drawn = [&] {
    Pump();
    pw::PaintPending();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 4 * 21; ++y) {
      for (int x = 0; x < 80; ++x) {
        POINT s{x, y};
        ::ClientToScreen(view.m_hWnd, &s);
        pixels.push_back(pw::ScreenPixel(s));
      }
    }
    return pixels;
  };
  const auto boxHeight = [&] {
    RECT box{};
    EXPECT_TRUE(view.GetElementBox("box", box));
    return box.bottom - box.top;
  };
  ASSERT_TRUE(view.LoadPage(page(LR"(祭祀 <span style="display: inline-block; vertical-align: top">归宁嫁娶</span> <span style="display: inline-block; vertical-align: top">安床</span>)"), nullptr));
  const std::vector<COLORREF> inlineBlocks = drawn();
  EXPECT_EQ(boxHeight(), 3 * 21);
  ASSERT_TRUE(view.LoadPage(page(L"祭\u2060祀 归\u2060宁\u2060嫁\u2060娶 安\u2060床"), nullptr));
  const std::vector<COLORREF> joined = drawn();
  EXPECT_EQ(boxHeight(), 3 * 21);
  EXPECT_TRUE(joined == inlineBlocks);
  EXPECT_GT(std::count_if(joined.begin(), joined.end(), [](COLORREF c) { return c != RGB(255, 255, 255); }), 50);
  // Without joiners a line may end between any two characters: 归宁 fills the first line.
  ASSERT_TRUE(view.LoadPage(page(L"祭祀 归宁嫁娶 安床"), nullptr));
  Pump();
  EXPECT_EQ(boxHeight(), 2 * 21);
}

TEST_F(HtmlViewTest, ATiledBackgroundKeepsItsTilesInStepWhereverThePageIsScrolled) {
  // Stripes two pixels high from a 4 x 4 tile on a tall page: at every scroll position each drawn
  // row has the colour of its place in the tile, counted from the top of the page.
  ph::RegisterHtmlFile("stripes.png", StripedPng(RGB(200, 0, 0), RGB(0, 0, 200)));
  ph::HtmlView& view = dialog_.View();
  ASSERT_TRUE(view.LoadPage(R"page(<html><body style="margin: 0"><div id="tall" style="height: 5000px; background-image: url(stripes.png)"></div></body></html>)page",
                            [](const std::string& url, std::string& bytes) { return ph::FindHtmlFile(url, bytes); }));
  Pump();
  RECT client{};
  ::GetClientRect(view.m_hWnd, &client);
  for (const int scroll : {0, 1, 2, 3, 1001, 2502, 5000}) {
    view.ScrollTo(scroll);
    pw::PaintPending();
    for (int y = 0; y < client.bottom; y += 7) {
      POINT s{client.right / 2, y};
      ::ClientToScreen(view.m_hWnd, &s);
      const int pageY = y + view.ScrollPos();
      EXPECT_EQ(pw::ScreenPixel(s), pageY % 4 < 2 ? RGB(200, 0, 0) : RGB(0, 0, 200))
          << "page row " << pageY << " scrolled to " << view.ScrollPos();
    }
  }
}

TEST_F(HtmlViewTest, LinksGoToTheLinkHandlerAndShowTheHand) {
  std::vector<std::wstring> opened;
  dialog_.View().SetLinkHandler([&](const std::wstring& url) { opened.push_back(url); });
  const POINT link = ScreenOf("linkrow", 6, 6);
  pw::InjectMouseMove(link);
  Pump();
  EXPECT_EQ(::GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  pw::InjectClick(link);
  Pump();
  EXPECT_EQ(opened, std::vector<std::wstring>{L"https://example.test/about"});
}

TEST_F(HtmlViewTest, WithoutAHandlerLinksOpenThroughTheShell) {
  platform::RecordShellCalls(true);
  pw::InjectClick(ScreenOf("linkrow", 6, 6));
  Pump();
  const auto calls = platform::RecordedShellCalls();
  platform::RecordShellCalls(false);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].verb, L"open");
  EXPECT_EQ(calls[0].file, L"https://example.test/about");
}

TEST_F(HtmlViewTest, PageFunctionsAreNativeAndChangeThePage) {
  ph::HtmlView& view = dialog_.View();
  view.RegisterScript("changebodyBg", [](ph::HtmlView& v, const std::vector<std::wstring>& args) {
    if (args.size() != 2) return false;
    v.SetStyleProperty("bodyBg", "background-color", platform::WideToUtf8(args[0]));
    return true;
  });
  EXPECT_TRUE(dialog_.CallPageFunction(L"changebodyBg", {L"#123456", L"x"}));
  EXPECT_EQ(PixelOf("contentList", 150, 2), RGB(0x12, 0x34, 0x56));
  EXPECT_FALSE(dialog_.CallPageFunction(L"changebodyBg", {L"#123456"}));
  EXPECT_FALSE(dialog_.CallPageFunction(L"unknown", {}));
}

TEST_F(HtmlViewTest, MissingResourcesAndPagesFailCleanly) {
  EXPECT_FALSE(dialog_.LoadFromResource(99999));
  const auto folder = std::filesystem::temp_directory_path() / "html-page-test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "page.html") << platform::WideToUtf8(L"<body><img id=pic src='missing.png'><div id=t>文件</div></body>");
  ASSERT_TRUE(dialog_.Navigate((folder / "page.html").wstring()));
  Pump();
  EXPECT_EQ(dialog_.completed, 2);
  EXPECT_NE(dialog_.GetElementById(L"t"), nullptr);
  EXPECT_FALSE(dialog_.Navigate((folder / "none.html").wstring()));
  // A page file longer than the page model takes (a megabyte of nesting) is refused; the page
  // shown stays.
  std::string nested;
  for (int i = 0; i < 200000; ++i) nested += "<div>";
  std::ofstream(folder / "nested.html") << nested;
  EXPECT_FALSE(dialog_.Navigate((folder / "nested.html").wstring()));
  Pump();
  EXPECT_EQ(dialog_.completed, 2);
  EXPECT_NE(dialog_.GetElementById(L"t"), nullptr);
  std::string bytes;
  EXPECT_FALSE(ph::LoadPageResource("http://example.test/x.png", folder.string(), bytes));
  EXPECT_TRUE(ph::LoadPageResource("page.html", folder.string(), bytes));
  std::filesystem::remove_all(folder);
}

}  // namespace
