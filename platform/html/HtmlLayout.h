#pragma once
// One laid-out page: the litehtml document made from the page model's HTML text. Internal to
// platform/html.
#include <litehtml.h>

#include <memory>
#include <string>

#include "platform/gdi/Gdi.h"

namespace platform::html {

class HtmlContainer;

class HtmlLayout {
 public:
  // Parses html (UTF-8) with the default style sheet and lays it out for width.
  HtmlLayout(const std::string& html, HtmlContainer& container, int width);

  // The page's height, absolutely placed boxes included.
  int Height() const;
  void Draw(HDC dc, int scrollX, int scrollY, const RECT& clip);
  // The element with that id (null when none, or when it makes no box).
  litehtml::element::ptr ById(const std::string& id) const;
  // The elements of a tag in document order.
  litehtml::elements_vector ByTag(const std::string& tag) const;
  litehtml::element::ptr AtPoint(int x, int y, int clientX, int clientY) const;
  litehtml::document::ptr Document() const { return document_; }

 private:
  litehtml::document::ptr document_;
  int height_ = 0;
};

}  // namespace platform::html
