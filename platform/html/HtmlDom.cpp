#include "platform/html/HtmlDom.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <string_view>

namespace platform::html {
namespace {

// Elements that have no content and no end tag.
bool IsVoid(const std::string& tag) {
  static const char* const kVoid[] = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                      "link", "meta", "param", "source", "track", "wbr"};
  return std::any_of(std::begin(kVoid), std::end(kVoid), [&](const char* v) { return tag == v; });
}

// Elements whose content is raw text, written back unescaped.
bool IsRawText(const std::string& tag) { return tag == "script" || tag == "style"; }

bool EndsTagName(char c) { return c == '/' || c == '>' || c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// An unknown element's name, read from its tag's original text: the letters after the "<" that
// opens a start tag up to a blank, "/" or ">". The original text may begin with what the tokenizer
// skipped before the tag (as "</>" in "</><r>"), so the name is not simply the text's start.
std::string TagName(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
  const std::string_view text(element.original_tag.data, element.original_tag.length);
  std::size_t at = 0;
  while (at + 1 < text.size() && !(text[at] == '<' && std::isalpha(static_cast<unsigned char>(text[at + 1])))) ++at;
  if (at + 1 >= text.size()) return "span";  // no start tag in the text: an element of no name of its own
  std::string name;
  for (++at; at < text.size() && !EndsTagName(text[at]); ++at) {
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
  }
  return name;
}

// The parser's options: no parse errors are kept, as nothing reads them and each one holds a copy
// of the open elements (a page of deeply nested elements would take gigabytes).
GumboOptions ParseOptions() {
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  return options;
}

// The deepest a node may sit below the document. Writing, searching, laying out and freeing the
// page recurse over its tree, so a page nested deeper (a few kilobytes of "<div>" do it) would
// overflow the stack: what lies deeper is left out, as no page of the program comes near.
constexpr int kMaxTreeDepth = 512;

std::unique_ptr<HtmlNode> Convert(const GumboNode& node, HtmlNode* parent, int depth = 0) {
  auto out = std::make_unique<HtmlNode>();
  out->parent = parent;
  switch (node.type) {
    case GUMBO_NODE_DOCUMENT:
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
      const GumboVector* children = nullptr;
      if (node.type == GUMBO_NODE_DOCUMENT) {
        out->tag = "#document";
        children = &node.v.document.children;
      } else {
        out->tag = TagName(node.v.element);
        for (unsigned i = 0; i < node.v.element.attributes.length; ++i) {
          const auto* a = static_cast<const GumboAttribute*>(node.v.element.attributes.data[i]);
          // A name of a zero character comes out empty: no such attribute can be found or written.
          if (a->name[0] == '\0') continue;
          out->attributes.emplace_back(a->name, a->value);
        }
        children = &node.v.element.children;
      }
      for (unsigned i = 0; depth < kMaxTreeDepth && i < children->length; ++i) {
        out->children.push_back(Convert(*static_cast<const GumboNode*>(children->data[i]), out.get(), depth + 1));
      }
      break;
    }
    case GUMBO_NODE_COMMENT:
      out->kind = HtmlNode::Kind::kComment;
      out->text = node.v.text.text;
      break;
    default:  // text, CDATA, white space
      out->kind = HtmlNode::Kind::kText;
      out->text = node.v.text.text;
      break;
  }
  return out;
}

std::string Escape(const std::string& text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        out += attribute ? "&quot;" : "\"";
        break;
      default: out += c;
    }
  }
  return out;
}

// What Write leaves out: with forLayout, the white space that makes no box (see SerializeForLayout).
struct WriteOptions {
  bool forLayout = false;
};

void Write(const HtmlNode& node, std::string& out, bool raw, const WriteOptions& options);

bool IsTablePart(const std::string& tag) {
  return tag == "table" || tag == "thead" || tag == "tbody" || tag == "tfoot" || tag == "tr";
}

bool IsWhiteSpaceText(const HtmlNode& node) {
  return node.kind == HtmlNode::Kind::kText && node.text.find_first_not_of(" \t\n\f\r") == std::string::npos;
}

void WriteChildren(const HtmlNode& node, std::string& out, const WriteOptions& options) {
  const bool raw = node.kind == HtmlNode::Kind::kElement && IsRawText(node.tag);
  const bool dropWhiteSpace = options.forLayout && node.kind == HtmlNode::Kind::kElement && IsTablePart(node.tag);
  for (const auto& child : node.children) {
    if (dropWhiteSpace && IsWhiteSpaceText(*child)) continue;
    Write(*child, out, raw, options);
  }
}

void Write(const HtmlNode& node, std::string& out, bool raw, const WriteOptions& options) {
  switch (node.kind) {
    case HtmlNode::Kind::kText:
      out += raw ? node.text : Escape(node.text, false);
      return;
    case HtmlNode::Kind::kComment:
      out += "<!--" + node.text + "-->";
      return;
    case HtmlNode::Kind::kElement:
      break;
  }
  if (node.tag == "#document") {
    WriteChildren(node, out, options);
    return;
  }
  out += "<" + node.tag;
  for (const auto& [name, value] : node.attributes) out += " " + name + "=\"" + Escape(value, true) + "\"";
  out += ">";
  if (IsVoid(node.tag)) return;
  WriteChildren(node, out, options);
  out += "</" + node.tag + ">";
}

void Walk(HtmlNode& node, const std::function<bool(HtmlNode&)>& visit) {
  if (!visit(node)) return;
  for (auto& child : node.children) Walk(*child, visit);
}

std::string Trim(const std::string& s) {
  const auto begin = s.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The declarations of a style attribute as (lower-case name, value) pairs, in order.
std::vector<std::pair<std::string, std::string>> Declarations(const std::string& style) {
  std::vector<std::pair<std::string, std::string>> out;
  std::stringstream in(style);
  std::string part;
  while (std::getline(in, part, ';')) {
    const auto colon = part.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = Lower(Trim(part.substr(0, colon)));
    if (!name.empty()) out.emplace_back(name, Trim(part.substr(colon + 1)));
  }
  return out;
}

}  // namespace

std::string HtmlNode::Attribute(const std::string& name) const {
  for (const auto& [key, value] : attributes) {
    if (key == name) return value;
  }
  return {};
}

bool HtmlNode::HasAttribute(const std::string& name) const {
  return std::any_of(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == name; });
}

void HtmlNode::SetAttribute(const std::string& name, const std::string& value) {
  for (auto& [key, old] : attributes) {
    if (key == name) {
      old = value;
      return;
    }
  }
  attributes.emplace_back(name, value);
}

bool HtmlNode::HasClass(const std::string& name) const {
  std::stringstream words(Attribute("class"));
  std::string word;
  while (words >> word) {
    if (word == name) return true;
  }
  return false;
}

HtmlDom::HtmlDom() { Parse(""); }
HtmlDom::~HtmlDom() = default;

bool HtmlDom::Parse(const std::string& utf8) {
  if (utf8.size() > kMaxPageBytes) return false;
  const GumboOptions options = ParseOptions();
  GumboOutput* output = gumbo_parse_with_options(&options, utf8.data(), utf8.size());
  root_ = Convert(*output->document, nullptr);
  quirks_ = output->document->v.document.doc_type_quirks_mode == GUMBO_DOCTYPE_QUIRKS;
  gumbo_destroy_output(&options, output);
  return true;
}

std::string HtmlDom::Serialize() const {
  std::string out = quirks_ ? "" : "<!DOCTYPE html>";
  Write(*root_, out, false, {});
  return out;
}

std::string HtmlDom::SerializeForLayout() const {
  std::string out = quirks_ ? "" : "<!DOCTYPE html>";
  Write(*root_, out, false, {.forLayout = true});
  return out;
}

HtmlNode* HtmlDom::FindById(const std::string& id) {
  HtmlNode* found = nullptr;
  Walk(*root_, [&](HtmlNode& n) {
    if (found == nullptr && n.kind == HtmlNode::Kind::kElement && n.Attribute("id") == id) found = &n;
    return found == nullptr;
  });
  return found;
}

std::vector<HtmlNode*> HtmlDom::FindByClass(const std::string& name) {
  std::vector<HtmlNode*> out;
  Walk(*root_, [&](HtmlNode& n) {
    if (n.kind == HtmlNode::Kind::kElement && n.HasClass(name)) out.push_back(&n);
    return true;
  });
  return out;
}

std::vector<HtmlNode*> HtmlDom::FindByTag(const std::string& tag) {
  std::vector<HtmlNode*> out;
  Walk(*root_, [&](HtmlNode& n) {
    if (n.kind == HtmlNode::Kind::kElement && n.tag == tag) out.push_back(&n);
    return true;
  });
  return out;
}

std::string HtmlDom::InnerHtml(const HtmlNode& element) {
  std::string out;
  WriteChildren(element, out, {});
  return out;
}

void HtmlDom::SetInnerHtml(HtmlNode& element, const std::string& utf8) {
  GumboOptions options = ParseOptions();
  options.fragment_context = GUMBO_TAG_DIV;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  GumboOutput* output = gumbo_parse_with_options(&options, utf8.data(), utf8.size());
  // A fragment parses into an <html> element holding the fragment's nodes.
  int depth = 0;
  for (const HtmlNode* up = element.parent; up != nullptr; up = up->parent) ++depth;
  std::unique_ptr<HtmlNode> parsed = Convert(*output->root, nullptr, depth);
  gumbo_destroy_output(&options, output);
  element.children = std::move(parsed->children);
  for (auto& child : element.children) child->parent = &element;
}

std::string HtmlDom::InnerText(const HtmlNode& element) {
  std::string out;
  for (const auto& child : element.children) {
    if (child->kind == HtmlNode::Kind::kText) out += child->text;
    if (child->kind == HtmlNode::Kind::kElement) out += InnerText(*child);
  }
  return out;
}

void HtmlDom::SetStyleProperty(HtmlNode& element, const std::string& name, const std::string& value) {
  auto declarations = Declarations(element.Attribute("style"));
  const std::string key = Lower(Trim(name));
  std::erase_if(declarations, [&](const auto& d) { return d.first == key; });
  if (!value.empty()) declarations.emplace_back(key, value);
  std::string style;
  for (const auto& [n, v] : declarations) style += n + ":" + v + ";";
  element.SetAttribute("style", style);
}

std::string HtmlDom::StyleProperty(const HtmlNode& element, const std::string& name) {
  std::string value;
  for (const auto& [n, v] : Declarations(element.Attribute("style"))) {
    if (n == Lower(Trim(name))) value = v;
  }
  return value;
}

}  // namespace platform::html
