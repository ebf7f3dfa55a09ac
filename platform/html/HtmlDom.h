#pragma once
// The page model of the HTML host: a document tree parsed from HTML text (UTF-8), changed by the
// program (inner HTML, attributes, style properties) and written back as HTML for layout. Texts
// are UTF-8.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::html {

struct HtmlNode {
  enum class Kind { kElement, kText, kComment };
  Kind kind = Kind::kElement;
  std::string tag;   // lower case, elements only
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // text and comments: the decoded characters
  std::vector<std::unique_ptr<HtmlNode>> children;
  HtmlNode* parent = nullptr;

  // The attribute's value, or "" when the element lacks it.
  std::string Attribute(const std::string& name) const;
  bool HasAttribute(const std::string& name) const;
  void SetAttribute(const std::string& name, const std::string& value);
  // True when the class attribute lists name among its words.
  bool HasClass(const std::string& name) const;
};

class HtmlDom {
 public:
  HtmlDom();
  ~HtmlDom();
  HtmlDom(const HtmlDom&) = delete;
  HtmlDom& operator=(const HtmlDom&) = delete;

  // The largest page text parsed. The parser's work grows with the square of the nesting (each
  // new element looks down the stack of open ones), so a few megabytes of nested elements would
  // take minutes; the program's pages are a few kilobytes, and 64 KiB of nesting take well under
  // a second.
  static constexpr std::size_t kMaxPageBytes = 64 * 1024;

  // Replaces the tree with the parse of a whole document (any text is some document); false, with
  // the tree left as it was, for a text longer than kMaxPageBytes.
  bool Parse(const std::string& utf8);
  // The whole document as HTML text, parsed again the way it was: with "<!DOCTYPE html>" unless
  // the document was read in quirks mode (no or an old document type), which changes the tree.
  std::string Serialize() const;
  // As Serialize, less the white space that makes no box: text of only blanks, tabs and line ends
  // directly inside a table, thead, tbody, tfoot or tr (between its rows and cells), which a
  // browser's table leaves out. The layout makes an element of every such character: a page of
  // long tables written with indentation would spend most of its layout on them.
  std::string SerializeForLayout() const;

  HtmlNode* Root() { return root_.get(); }
  // The first element with that id in document order, or null.
  HtmlNode* FindById(const std::string& id);
  // Every element with that class word, in document order.
  std::vector<HtmlNode*> FindByClass(const std::string& name);
  // Every element with that tag, in document order.
  std::vector<HtmlNode*> FindByTag(const std::string& tag);

  // The element's content as HTML text, and its replacement by the parse of a fragment.
  static std::string InnerHtml(const HtmlNode& element);
  static void SetInnerHtml(HtmlNode& element, const std::string& utf8);
  // The text of the element's content, markup left out.
  static std::string InnerText(const HtmlNode& element);
  // Sets one property of the element's style attribute ("" removes it), keeping the others.
  static void SetStyleProperty(HtmlNode& element, const std::string& name, const std::string& value);
  static std::string StyleProperty(const HtmlNode& element, const std::string& name);

 private:
  std::unique_ptr<HtmlNode> root_;
  bool quirks_ = false;
};

}  // namespace platform::html
