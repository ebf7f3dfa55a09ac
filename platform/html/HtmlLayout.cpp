#include "platform/html/HtmlLayout.h"

#include <algorithm>
#include <mutex>

#include "platform/html/DefaultStyleSheet.h"
#include "platform/html/HtmlContainer.h"

namespace platform::html {
namespace {

// The default style sheet, parsed once for every page of the process.
litehtml::context& SharedContext() {
  static litehtml::context context;
  static std::once_flag loaded;
  std::call_once(loaded, [] { context.load_master_stylesheet(kDefaultStyleSheet); });
  return context;
}

}  // namespace

HtmlLayout::HtmlLayout(const std::string& html, HtmlContainer& container, int width) {
  document_ = litehtml::document::createFromUTF8(html.c_str(), &container, &SharedContext());
  if (!document_) return;
  document_->render(width > 0 ? width : 1);
  // Boxes placed absolutely are left out of the document's own height; the page still scrolls
  // down to their end, as a browser's does.
  height_ = document_->height();
  if (!document_->root()) return;
  for (const auto& element : document_->root()->select_all("*")) {
    const litehtml::element_position kind = element->get_element_position();
    if (kind == litehtml::element_position_absolute || kind == litehtml::element_position_fixed)
      height_ = std::max(height_, element->get_placement().bottom());
  }
}

int HtmlLayout::Height() const { return height_; }

void HtmlLayout::Draw(HDC dc, int scrollX, int scrollY, const RECT& clip) {
  if (!document_) return;
  litehtml::position area(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  document_->draw(reinterpret_cast<litehtml::uint_ptr>(dc), -scrollX, -scrollY, &area);
}

litehtml::element::ptr HtmlLayout::ById(const std::string& id) const {
  if (!document_ || !document_->root() || id.empty()) return nullptr;
  // Ids are matched by attribute, so an id that is not a valid selector name is still found.
  for (const auto& element : document_->root()->select_all("[id]")) {
    const char* value = element->get_attr("id");
    if (value && id == value) return element;
  }
  return nullptr;
}

litehtml::elements_vector HtmlLayout::ByTag(const std::string& tag) const {
  if (!document_ || !document_->root()) return {};
  return document_->root()->select_all(tag);
}

litehtml::element::ptr HtmlLayout::AtPoint(int x, int y, int clientX, int clientY) const {
  if (!document_ || !document_->root()) return nullptr;
  return document_->root()->get_element_by_point(x, y, clientX, clientY);
}

}  // namespace platform::html
