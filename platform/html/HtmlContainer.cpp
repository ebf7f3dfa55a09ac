/*
 * Connects the litehtml layout engine to GDI: it supplies fonts, text widths and pictures while a
 * page is laid out, and paints text, markers, backgrounds and borders when it is drawn. Measuring
 * uses a memory DC of the container's own, so a layout needs no window DC. Drawing goes to the DC
 * passed in by way of Clipped, which applies the current clip boxes and restores the DC
 * afterwards. Fonts are shared and counted by their users, while pictures are cached by address.
 */
#include "platform/html/HtmlContainer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>

#include "platform/base/CodePage.h"

namespace platform::html {

// A font shared by the pages laid out with this container: a new layout of a page (after every
// change to it) asks for the fonts of the layout before, which stay until their last user lets go.
// Each keeps the widths of the texts measured with it: a page's words repeat, and measuring a text
// costs as much as laying out its element.
struct HtmlContainer::Font {
  HFONT handle = nullptr;
  int descent = 0;
  int ascent = 0;
  bool underline = false;
  litehtml::font_metrics metrics{};
  // The entry's own key in fonts_, so that delete_font can find the entry from the pointer alone.
  std::string key;
  // One for each create_font call not yet matched by delete_font.
  int users = 0;
  // Keyed by the UTF-8 text as litehtml passes it.
  std::unordered_map<std::string, int> widths;
};

namespace {

constexpr int kDefaultFontPx = 12;
const wchar_t kDefaultFace[] = L"宋体";

// A COLORREF carries no alpha, so callers test for full transparency themselves; whatever else
// they paint is opaque.
COLORREF ToColorRef(const litehtml::web_color& c) { return RGB(c.red, c.green, c.blue); }

// The first family of a CSS font list, without quotes.
std::wstring FirstFamily(const char* faces) {
  // "'Courier New', monospace" gives Courier New. The later families are not tried, and an empty
  // or generic first name yields the default face. The comparison is case-sensitive.
  std::string face = faces ? faces : "";
  face = face.substr(0, face.find(','));
  std::erase_if(face, [](char c) { return c == '"' || c == '\''; });
  const auto begin = face.find_first_not_of(' ');
  const auto end = face.find_last_not_of(' ');
  face = begin == std::string::npos ? std::string() : face.substr(begin, end - begin + 1);
  if (face.empty() || face == "serif" || face == "sans-serif" || face == "monospace") {
    return kDefaultFace;
  }
  return platform::Utf8ToWide(face);
}

void FillBox(HDC dc, int x, int y, int w, int h, COLORREF color) {
  if (w <= 0 || h <= 0) return;
  HBRUSH brush = CreateSolidBrush(color);
  const RECT r{x, y, x + w, y + h};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// One side of a border as a strip from (x, y) along its length; dashes and dots are drawn as
// pieces of the strip.
void DrawBorderSide(HDC dc, const litehtml::border& side, int x, int y, int length, int width, bool horizontal) {
  if (side.width <= 0 || side.style == litehtml::border_style_none || side.style == litehtml::border_style_hidden ||
      side.color.alpha == 0) {
    return;
  }
  const COLORREF color = ToColorRef(side.color);
  // A gap of 0 stands for an unbroken line, drawn as one piece. Styles other than dashed and
  // dotted are drawn this way.
  int piece = length;
  int gap = 0;
  if (side.style == litehtml::border_style_dashed) {
    piece = std::max(3, width * 3);
    gap = piece;
  } else if (side.style == litehtml::border_style_dotted) {
    piece = std::max(1, width);
    gap = piece;
  }
  // The last piece is cut to the length: a dashed side 2 wide and 15 long has pieces of 6 at 0 and
  // at 12, the second only 3 long.
  for (int at = 0; at < length; at += piece + gap) {
    const int run = std::min(piece, length - at);
    if (horizontal) {
      FillBox(dc, x + at, y, run, width, color);
    } else {
      FillBox(dc, x, y + at, width, run, color);
    }
    if (gap == 0) break;
  }
}

}  // namespace

HtmlContainer::HtmlContainer(ResourceLoader loader) : loader_(std::move(loader)), measure_(CreateCompatibleDC(nullptr)) {}

HtmlContainer::~HtmlContainer() {
  // Releases the handles of fonts that still have users. Font does not delete its handle itself,
  // so this has to happen before the map goes.
  for (auto& [key, font] : fonts_) {
    if (font->handle) DeleteObject(font->handle);
  }
  if (measure_) DeleteDC(measure_);
}

// Only stores the size; it reaches a page when litehtml next asks for the client rectangle or the
// media features.
void HtmlContainer::SetClientSize(int width, int height) {
  width_ = width;
  height_ = height;
}

litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
  // The null characters keep neighbouring fields apart: without them, size 1 with weight 2400 and
  // size 12 with weight 400 would give the same key. The whole family list is part of the key, not
  // just the family that is used.
  const std::string key = std::string(faceName ? faceName : "") + '\0' + std::to_string(size) + '\0' +
                          std::to_string(weight) + '\0' + std::to_string(italic) + '\0' + std::to_string(decoration);
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    auto font = std::make_unique<Font>();
    font->key = key;
    font->underline = (decoration & litehtml::font_decoration_underline) != 0;
    // A negative height asks for a character height rather than a cell height. The minimum of 1
    // avoids 0, which would select a default size.
    font->handle = CreateFontW(-std::max(1, size), 0, 0, 0, weight, italic == litehtml::fontStyleItalic,
                               font->underline, (decoration & litehtml::font_decoration_linethrough) != 0,
                               DEFAULT_CHARSET, 0, 0, 0, 0, FirstFamily(faceName).c_str());
    HGDIOBJ old = SelectObject(measure_, font->handle);
    TEXTMETRICW tm{};
    GetTextMetricsW(measure_, &tm);
    SIZE x{};
    GetTextExtentPoint32W(measure_, L"x", 1, &x);
    // The old font goes back into the measuring DC, so that this one is not selected when its
    // handle is deleted.
    SelectObject(measure_, old);
    font->ascent = tm.tmAscent;
    font->descent = tm.tmDescent;
    font->metrics.ascent = tm.tmAscent;
    font->metrics.descent = tm.tmDescent;
    font->metrics.height = tm.tmHeight;
    // An estimate of half the ascent: an ascent of 13 gives 6.
    font->metrics.x_height = std::max(1, static_cast<int>(tm.tmAscent) / 2);
    // Decorated fonts have their spaces drawn too, so that the line does not break between words.
    font->metrics.draw_spaces = font->underline || (decoration & litehtml::font_decoration_linethrough) != 0;
    found = fonts_.emplace(key, std::move(font)).first;
  }
  Font& font = *found->second;
  // Counted for new and found fonts alike; each call needs its own delete_font.
  ++font.users;
  if (fm) *fm = font.metrics;
  // The font's address serves as litehtml's handle. The map holds the fonts by pointer, so the
  // address stays the same when other fonts are added.
  return reinterpret_cast<litehtml::uint_ptr>(&font);
}

void HtmlContainer::delete_font(litehtml::uint_ptr hFont) {
  auto* font = reinterpret_cast<Font*>(hFont);
  // The last user takes the GDI handle, the entry and its cached widths with it; the handle value
  // given to litehtml is invalid from then on.
  if (font == nullptr || --font->users > 0) return;
  if (font->handle) DeleteObject(font->handle);
  fonts_.erase(font->key);
}

int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  auto* font = reinterpret_cast<Font*>(hFont);
  const std::string utf8 = text ? text : "";
  // A known text skips the conversion as well as the measuring.
  if (const auto known = font->widths.find(utf8); known != font->widths.end()) return known->second;
  const std::wstring wide = platform::Utf8ToWide(utf8);
  HGDIOBJ old = SelectObject(measure_, font->handle);
  SIZE size{};
  GetTextExtentPoint32W(measure_, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(measure_, old);
  font->widths.emplace(utf8, size.cx);
  return size.cx;
}

void HtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
  HDC dc = reinterpret_cast<HDC>(hdc);
  const auto* font = reinterpret_cast<Font*>(hFont);
  const std::wstring wide = platform::Utf8ToWide(text ? text : "");
  Clipped(dc, [&] {
    HGDIOBJ old = SelectObject(dc, font->handle);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(color));
    // litehtml places the baseline at the box's bottom less the descent.
    const int baseline = pos.bottom() - font->descent;
    // TextOutW expects the top of the text under the default alignment, hence the step up by the
    // ascent. For a box bottom of 40, a descent of 3 and an ascent of 13, the baseline is 37, the
    // text starts at 24 and the underline lies at 38.
    TextOutW(dc, pos.left(), baseline - font->ascent, wide.c_str(), static_cast<int>(wide.size()));
    SelectObject(dc, old);
    if (font->underline) FillBox(dc, pos.left(), baseline + 1, pos.width, 1, ToColorRef(color));
  });
}

// Assumes 96 pixels to the inch and drops the fraction: 9 points are 12 pixels, 10 points are 13.
int HtmlContainer::pt_to_px(int pt) const { return pt * 96 / 72; }
int HtmlContainer::get_default_font_size() const { return kDefaultFontPx; }
const litehtml::tchar_t* HtmlContainer::get_default_font_name() const { return "sans-serif"; }

void HtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  HDC dc = reinterpret_cast<HDC>(hdc);
  if (marker.marker_type == litehtml::list_style_type_none) return;
  const litehtml::position& p = marker.pos;
  Clipped(dc, [&] {
    // Numbers need the marker's font; without one, a decimal marker falls through to the square
    // below. draw_text enters Clipped a second time, which only intersects the same boxes again.
    if (marker.marker_type == litehtml::list_style_type_decimal && marker.font) {
      const std::string number = std::to_string(marker.index) + ".";
      draw_text(hdc, number.c_str(), marker.font, marker.color, p);
      return;
    }
    // Disc, circle and the other kinds all become a filled square, half the smaller side of the
    // box and at least 2. A box of 10 by 12 gets a square of 5, set in by 2 and 3.
    const int side = std::max(2, std::min(p.width, p.height) / 2);
    FillBox(dc, p.left() + (p.width - side) / 2, p.top() + (p.height - side) / 2, side, side, ToColorRef(marker.color));
  });
}

// Returns a pointer that pictures_ owns, or null. A failed load is stored as null too, so a
// missing picture is not requested again at each layout and paint.
Gdiplus::Image* HtmlContainer::Picture(const std::string& src) {
  auto found = pictures_.find(src);
  if (found == pictures_.end()) {
    std::string bytes;
    std::unique_ptr<Gdiplus::Image> image;
    if (loader_ && loader_(src, bytes) && !bytes.empty()) {
      image.reset(Gdiplus::DecodeImageBytes(bytes.data(), bytes.size()));
      if (image && (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0)) image.reset();
    }
    found = pictures_.emplace(src, std::move(image)).first;
  }
  return found->second.get();
}

// Fills the cache early, so that the later questions about size and the drawing find the picture
// there.
void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool) { Picture(src ? src : ""); }

void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*, litehtml::size& sz) {
  Gdiplus::Image* image = Picture(src ? src : "");
  sz.width = image ? static_cast<int>(image->GetWidth()) : 0;
  sz.height = image ? static_cast<int>(image->GetHeight()) : 0;
}

void HtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  HDC dc = reinterpret_cast<HDC>(hdc);
  const litehtml::position& box = bg.clip_box;
  Clipped(dc, [&] {
    // Narrows the clip further for this one background; the restore in Clipped takes it back.
    IntersectClipRect(dc, box.left(), box.top(), box.right(), box.bottom());
    if (bg.color.alpha != 0) FillBox(dc, box.left(), box.top(), box.width, box.height, ToColorRef(bg.color));
    Gdiplus::Image* image = bg.image.empty() ? nullptr : Picture(bg.image);
    // Sizes of 0 must stop here, because the tile arithmetic below divides by them.
    if (image == nullptr || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
    const int w = bg.image_size.width;
    const int h = bg.image_size.height;
    // The tiles run from the picture's position back to the clip box's edges.
    int x0 = bg.position_x;
    int y0 = bg.position_y;
    const bool repeatX = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    // Moves the start back by whole tiles to the box's left edge or beyond. With a position of 30,
    // a left edge of 0 and tiles of 20, it goes back by 40 to -10.
    if (repeatX) x0 -= ((x0 - box.left()) / w + 1) * w;
    if (repeatY) y0 -= ((y0 - box.top()) / h + 1) * h;
    // Only the tiles that reach into the DC's clip region are drawn: a long page's background has
    // tens of thousands of tiles, of which one screen shows a few hundred.
    RECT visible{box.left(), box.top(), box.right(), box.bottom()};
    RECT clip{};
    // An empty clip region means there is nothing to draw. If the query fails, the whole clip box
    // counts as visible.
    const int clipKind = GetClipBox(dc, &clip);
    if (clipKind == NULLREGION) return;
    if (clipKind != ERROR) IntersectRect(&visible, &visible, &clip);
    if (IsRectEmpty(&visible)) return;
    // Skips whole tiles that lie before the visible part. From -10 with tiles of 20 and a visible
    // left of 75, it adds 4 tiles and starts at 70, the tile that covers 75.
    if (repeatX && visible.left - x0 >= w) x0 += (visible.left - x0) / w * w;
    if (repeatY && visible.top - y0 >= h) y0 += (visible.top - y0) / h * h;
    Gdiplus::Graphics graphics(dc);
    for (int y = y0; y < visible.bottom; y += h) {
      for (int x = x0; x < visible.right; x += w) {
        graphics.DrawImage(image, x, y, w, h);
        // An axis that does not repeat gets a single tile.
        if (!repeatX) break;
      }
      if (!repeatY) break;
    }
  });
}

void HtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& p,
                                 bool) {
  HDC dc = reinterpret_cast<HDC>(hdc);
  Clipped(dc, [&] {
    // The sides run the full length of the box and overlap in the corners, where the left and
    // right sides win because they are drawn last. The bottom and right strips are set inward by
    // their own width, so they stay within the box.
    DrawBorderSide(dc, borders.top, p.left(), p.top(), p.width, borders.top.width, true);
    DrawBorderSide(dc, borders.bottom, p.left(), p.bottom() - borders.bottom.width, p.width, borders.bottom.width, true);
    DrawBorderSide(dc, borders.left, p.left(), p.top(), p.height, borders.left.width, false);
    DrawBorderSide(dc, borders.right, p.right() - borders.right.width, p.top(), p.height, borders.right.width, false);
  });
}

void HtmlContainer::set_caption(const litehtml::tchar_t*) {}
void HtmlContainer::set_base_url(const litehtml::tchar_t*) {}
void HtmlContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

// Links and the cursor over them are the view's: it finds the link under the pointer itself.
void HtmlContainer::on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) {}
void HtmlContainer::set_cursor(const litehtml::tchar_t*) {}

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  if (tt == litehtml::text_transform_uppercase) {
    // The text is UTF-8 and is changed byte by byte; in the C locale only ASCII letters change.
    // The cast is needed because toupper does not accept negative char values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  } else if (tt == litehtml::text_transform_lowercase) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
}

void HtmlContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring&) {
  std::string bytes;
  // If the style sheet cannot be loaded, text stays as it was passed in.
  if (loader_ && loader_(url, bytes)) text = bytes;
}

void HtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
  // Corner radii are not applied: a clip is a plain rectangle. Each one is matched by a del_clip.
  clips_.push_back(pos);
}

void HtmlContainer::del_clip() {
  if (!clips_.empty()) clips_.pop_back();
}

// Intersects all the open clip boxes, so nested ones narrow each other. Saving and restoring the
// DC also undoes what draw changes, such as text colour, background mode and further clipping, and
// an early return inside draw still reaches the restore.
void HtmlContainer::Clipped(HDC dc, const std::function<void()>& draw) {
  const int saved = SaveDC(dc);
  for (const auto& clip : clips_) IntersectClipRect(dc, clip.left(), clip.top(), clip.right(), clip.bottom());
  draw();
  RestoreDC(dc, saved);
}

void HtmlContainer::get_client_rect(litehtml::position& client) const {
  client.x = 0;
  client.y = 0;
  client.width = width_;
  client.height = height_;
}

std::shared_ptr<litehtml::element> HtmlContainer::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                                 const std::shared_ptr<litehtml::document>&) {
  // Null leaves the creation of the element to litehtml.
  return nullptr;
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = width_;
  media.height = height_;
  // The device size equals the client size, so device-width queries follow the view and not the
  // monitor.
  media.device_width = width_;
  media.device_height = height_;
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  media.resolution = 96;
}

// Does its own splitting only for texts that contain the joiner U+2060, which ties ideographs into
// one word; others go to litehtml's splitting. The joiner itself is not passed on. For three
// ideographs with a joiner between the first two, the words are the first two together and then
// the third.
void HtmlContainer::split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                               const std::function<void(const litehtml::tchar_t*)>& on_space) {
  static constexpr char kJoinerUtf8[] = "\xE2\x81\xA0";  // U+2060
  if (text == nullptr || std::strstr(text, kJoinerUtf8) == nullptr) {
    litehtml::document_container::split_text(text, on_word, on_space);
    return;
  }
  constexpr wchar_t kJoiner = 0x2060;
  const std::wstring in = platform::Utf8ToWide(text);
  std::wstring word;
  // Hands over the collected word and starts a new one. Doing nothing for an empty word lets the
  // callers below use it without checking.
  const auto endWord = [&] {
    if (word.empty()) return;
    on_word(platform::WideToUtf8(word).c_str());
    word.clear();
  };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const wchar_t c = in[i];
    const bool joinedBefore = i > 0 && in[i - 1] == kJoiner;
    const bool joinedAfter = i + 1 < in.size() && in[i + 1] == kJoiner;
    if (c == kJoiner) continue;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      endWord();
      // Each white space character is reported by itself, so a run of three gives three calls.
      on_space(platform::WideToUtf8(std::wstring(1, c)).c_str());
    } else if (c >= 0x4E00 && c <= 0x9FCC) {
      // An ideograph is a word of its own, unless a joiner ties it to its neighbours.
      if (!joinedBefore) endWord();
      word += c;
      if (!joinedAfter) endWord();
    } else {
      // Other characters gather until white space or an ideograph without a joiner ends the word.
      word += c;
    }
  }
  // The text may end without a space, which leaves the last word still to be reported.
  endWord();
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "zh";
  culture = "CN";
}

}  // namespace platform::html
