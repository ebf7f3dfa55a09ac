#include "platform/html/HtmlDom.h"

#include <gtest/gtest.h>

#include "platform/base/CodePage.h"

namespace {

// Pages and their texts are UTF-8; the sources' narrow literals are not.
std::string U8(const wchar_t* text) { return platform::WideToUtf8(text); }

using platform::html::HtmlDom;
using platform::html::HtmlNode;

TEST(HtmlDomTest, ParsesFindsAndWritesBack) {
  HtmlDom dom;
  dom.Parse(U8(L"<html><head><style>p{color:red}</style></head><body id=bodyBg background='a.png'>"
               L"<div id='x' class='one two'>A &amp; B &lt;c&gt;<br><b>粗</b></div>"
               L"<p class=two>q\"q</p><script>if (a < b && c) f();</script></body></html>"));
  HtmlNode* x = dom.FindById("x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->tag, "div");
  EXPECT_EQ(HtmlDom::InnerText(*x), U8(L"A & B <c>粗"));
  EXPECT_EQ(HtmlDom::InnerHtml(*x), U8(L"A &amp; B &lt;c&gt;<br><b>粗</b>"));
  EXPECT_EQ(dom.FindByClass("two").size(), 2u);
  EXPECT_EQ(dom.FindByClass("one").size(), 1u);
  EXPECT_EQ(dom.FindById("bodyBg")->Attribute("background"), "a.png");
  EXPECT_EQ(dom.FindById("missing"), nullptr);
  // Written back and read again, the document is the same; script text stays raw.
  const std::string text = dom.Serialize();
  EXPECT_NE(text.find("if (a < b && c) f();"), std::string::npos);
  HtmlDom again;
  again.Parse(text);
  EXPECT_EQ(again.Serialize(), text);
}

TEST(HtmlDomTest, TheLayoutTextLeavesOutOnlyTheWhiteSpaceBetweenTableParts) {
  HtmlDom dom;
  dom.Parse("<!DOCTYPE html><body><div> <table>\t\t<tr>\n  <td> a </td> <td>b c</td>\f\n</tr> </table> </div>"
            "<pre> x  y </pre><p> </p></body>");
  const std::string written = dom.Serialize();
  EXPECT_EQ(written,
            "<!DOCTYPE html><html><head></head><body><div> <table>\t\t<tbody><tr>\n  <td> a </td> <td>b c</td>\f\n</tr> "
            "</tbody></table> </div><pre> x  y </pre><p> </p></body></html>");
  // Blanks inside cells, around the table, in other elements: all kept.
  EXPECT_EQ(dom.SerializeForLayout(),
            "<!DOCTYPE html><html><head></head><body><div> <table><tbody><tr><td> a </td><td>b c</td></tr>"
            "</tbody></table> </div><pre> x  y </pre><p> </p></body></html>");
  // The tree itself keeps them.
  EXPECT_EQ(dom.Serialize(), written);
}

TEST(HtmlDomTest, InnerHtmlIsReplacedByAFragment) {
  HtmlDom dom;
  dom.Parse("<body><div id=hl_result><div class=sample>old</div></div><div id=after>z</div></body>");
  HtmlNode* result = dom.FindById("hl_result");
  HtmlDom::SetInnerHtml(*result, U8(L"<div class=\"hlTable\"> <table><tr><td>2026年12月17日</td></tr></table></div>"
                                    L"<div class=line></div>"));
  EXPECT_EQ(dom.FindByClass("sample").size(), 0u);
  EXPECT_EQ(dom.FindByTag("td").size(), 1u);
  EXPECT_EQ(HtmlDom::InnerText(*dom.FindByTag("td")[0]), U8(L"2026年12月17日"));
  EXPECT_EQ(dom.FindByTag("td")[0]->parent->parent->parent->parent->parent, result);
  EXPECT_EQ(HtmlDom::InnerText(*dom.FindById("after")), "z");
  // Unbalanced markup stays inside the element.
  HtmlDom::SetInnerHtml(*result, "<b>open</div></div><i>x");
  EXPECT_EQ(HtmlDom::InnerText(*dom.FindById("after")), "z");
  EXPECT_EQ(HtmlDom::InnerText(*result), "openx");
  HtmlDom::SetInnerHtml(*result, "");
  EXPECT_TRUE(result->children.empty());
}

// Broken markup reads into a page that writes back as it reads: an unknown element after skipped
// text keeps its own name, an attribute whose name is a zero character is dropped, and a page
// without a document type (read in quirks mode, where a table may sit in a paragraph) is written
// without one.
TEST(HtmlDomTest, BrokenMarkupWritesBackAsItReads) {
  struct Case {
    std::string page;
    std::string written;
  } cases[] = {
      {"</><r>x</r>", "<html><head></head><body><r>x</r></body></html>"},
      {"<x-a b='<c>'>y</x-a>", "<html><head></head><body><x-a b=\"&lt;c&gt;\">y</x-a></body></html>"},
      {std::string("<div id=a \0>t</div>", 19), "<html><head></head><body><div id=\"a\">t</div></body></html>"},
      {"<p><table></table>", "<html><head></head><body><p><table></table></p></body></html>"},
      {"<!DOCTYPE html><p><table></table>",
       "<!DOCTYPE html><html><head></head><body><p></p><table></table></body></html>"},
  };
  for (const Case& c : cases) {
    HtmlDom dom;
    dom.Parse(c.page);
    const std::string text = dom.Serialize();
    EXPECT_EQ(text, c.written);
    HtmlDom again;
    again.Parse(text);
    EXPECT_EQ(again.Serialize(), text);
  }
}

// Nesting far past any real page (60 KB of "<div>") is parsed in bounded memory and written back
// without running out of stack: what lies deeper than the model keeps is left out, the page and
// its fragments above it stay.
TEST(HtmlDomTest, DeepNestingIsCutAtTheModelsDepth) {
  std::string deep = "<body><p id=top>t</p>";
  for (int i = 0; i < 12000; ++i) deep += "<div>";
  deep += "<p id=bottom>b</p>";
  HtmlDom dom;
  ASSERT_TRUE(dom.Parse(deep));
  EXPECT_NE(dom.FindById("top"), nullptr);
  EXPECT_EQ(dom.FindById("bottom"), nullptr);
  const auto deepest = [&dom] {
    int depth = 0;
    for (const HtmlNode* node = dom.FindByTag("div").back(); node != nullptr; node = node->parent) ++depth;
    return depth;
  };
  EXPECT_EQ(deepest(), 513);
  const std::string text = dom.Serialize();
  HtmlDom again;
  again.Parse(text);
  EXPECT_EQ(again.Serialize(), text);

  HtmlNode* top = dom.FindById("top");
  HtmlDom::SetInnerHtml(*top, deep);
  EXPECT_EQ(HtmlDom::InnerText(*top), "t");
  EXPECT_EQ(deepest(), 513);
}

// A page text longer than the model takes (megabytes of nesting would keep the parser busy for
// minutes) is refused and the page before stays; one of the largest size is taken whole.
TEST(HtmlDomTest, APageLongerThanTheLimitIsRefusedAndTheOldPageStays) {
  HtmlDom dom;
  ASSERT_TRUE(dom.Parse("<body><p id=old>kept</p></body>"));
  std::string nested;
  while (nested.size() <= HtmlDom::kMaxPageBytes) nested += "<div>";
  EXPECT_FALSE(dom.Parse(nested));
  ASSERT_NE(dom.FindById("old"), nullptr);
  EXPECT_EQ(HtmlDom::InnerText(*dom.FindById("old")), "kept");

  std::string largest = "<body><p id=last>";
  largest += std::string(HtmlDom::kMaxPageBytes - largest.size(), 'x');
  ASSERT_EQ(largest.size(), HtmlDom::kMaxPageBytes);
  ASSERT_TRUE(dom.Parse(largest));
  EXPECT_EQ(dom.FindById("old"), nullptr);
  ASSERT_NE(dom.FindById("last"), nullptr);
  EXPECT_EQ(HtmlDom::InnerText(*dom.FindById("last")).size(), HtmlDom::kMaxPageBytes - 17);
}

TEST(HtmlDomTest, StylePropertiesAreSetOneByOne) {
  HtmlDom dom;
  dom.Parse("<div id=ShowBkUp style='position: absolute; LEFT:0; height: 10px'></div>");
  HtmlNode& box = *dom.FindById("ShowBkUp");
  HtmlDom::SetStyleProperty(box, "height", "336px");
  HtmlDom::SetStyleProperty(box, "width", "275px");
  HtmlDom::SetStyleProperty(box, "left", "");
  EXPECT_EQ(box.Attribute("style"), "position:absolute;height:336px;width:275px;");
  EXPECT_EQ(HtmlDom::StyleProperty(box, "HEIGHT"), "336px");
  EXPECT_EQ(HtmlDom::StyleProperty(box, "left"), "");
}

}  // namespace
