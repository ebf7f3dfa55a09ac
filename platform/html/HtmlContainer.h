#pragma once
// Draws litehtml's boxes, texts and pictures through the layer's GDI and GDI+ calls, so pages use
// the program's fonts (Chinese included) and pictures. Internal to platform/html.
#include <litehtml.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"

namespace platform::html {

// Finds the bytes of a page's resource (style sheet or picture) by its address as the page wrote
// it, resolved against the page's base; false when there is none.
using ResourceLoader = std::function<bool(const std::string& url, std::string& bytes)>;

class HtmlContainer : public litehtml::document_container {
 public:
  explicit HtmlContainer(ResourceLoader loader);
  ~HtmlContainer();
  HtmlContainer(const HtmlContainer&) = delete;
  HtmlContainer& operator=(const HtmlContainer&) = delete;

  // The size the page is laid out for.
  void SetClientSize(int width, int height);

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr hFont) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override;
  const litehtml::tchar_t* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t* caption) override;
  void set_base_url(const litehtml::tchar_t* base_url) override;
  void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
  void set_cursor(const litehtml::tchar_t* cursor) override;
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                    const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
  // litehtml's words, except that a word joiner (U+2060) keeps the characters on its two sides in
  // one word, so no line ends there (litehtml ends a word after every CJK ideograph); the joiners
  // themselves are left out of the words. Text without a joiner is split as litehtml splits it.
  void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                  const std::function<void(const litehtml::tchar_t*)>& on_space) override;

 private:
  struct Font;
  // The decoded picture of an address, or null when it cannot be loaded (remembered either way).
  Gdiplus::Image* Picture(const std::string& src);
  // Runs draw with the DC clipped to the page's current clip boxes.
  void Clipped(HDC dc, const std::function<void()>& draw);

  ResourceLoader loader_;
  std::map<std::string, std::unique_ptr<Gdiplus::Image>> pictures_;
  std::vector<litehtml::position> clips_;
  // The fonts in use by the container's layouts, by face, size, weight, style and decoration.
  std::map<std::string, std::unique_ptr<Font>> fonts_;
  HDC measure_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform::html
