/*
 * Turns font requests into shared FontFace objects, and measures and draws single lines of text in
 * them with Pango and cairo. ForLogFont and ForEmSize build a key and ask one process-wide cache;
 * on a miss they run Init, which settles the Pango description, the pixel metrics and the font
 * configuration to match in. Measuring, drawing and outlines all get their layout from NewLayout,
 * which uses a Pango context of the calling thread. Measured offsets are kept in the face under
 * its mutex, while finished layouts are kept per thread under the face's id. Apart from its
 * offsets, a face does not change once its factory has returned it.
 */
#include "platform/gdi/Font.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/base/CodePage.h"
#include "platform/gdi/FaceMetrics.h"
#include "platform/gdi/FontConfiguration.h"

namespace platform::gdi {
namespace {

// The face the original platform's Chinese edition falls back to.
constexpr const wchar_t* kDefaultFace = L"宋体";

// One Pango context per thread, antialiasing mode and configuration. The program's faces go through
// the thread's default font map, which uses the current configuration (the program's own); other
// face names through a font map of the system's configuration, made at their first use.
PangoContext* ThreadContext(bool antialias, bool systemRules) {
  struct Contexts {
    // The first index is 1 for the system's configuration, the second is 1 for antialiasing. Slots
    // are filled on first use, so a thread that uses only the program's faces makes no system font
    // map.
    PangoContext* slots[2][2] = {};
    // Shared by both antialiasing slots and owned here. The default font map belongs to Pango, so
    // the destructor must not release that one.
    PangoFontMap* systemMap = nullptr;
    ~Contexts() {
      for (auto& row : slots)
        for (PangoContext* c : row)
          if (c) g_object_unref(c);
      if (systemMap) g_object_unref(systemMap);
    }
  };
  // Pango contexts are not shared between threads; these live until their thread ends. Callers
  // borrow the returned pointer and must not unref it.
  thread_local Contexts contexts;
  PangoContext*& slot = contexts.slots[systemRules ? 1 : 0][antialias ? 1 : 0];
  if (!slot) {
    // Made current before any font map exists: a font map made first would have fontconfig load
    // the system's whole configuration as the current one.
    ProgramFontConfig();
    PangoFontMap* map = nullptr;
    if (systemRules) {
      if (!contexts.systemMap) {
        contexts.systemMap = pango_cairo_font_map_new();
        // The configuration is set before any context is made from the map, so no font is matched
        // under another one.
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(contexts.systemMap), SystemFontConfig());
      }
      map = contexts.systemMap;
    } else {
      map = pango_cairo_font_map_get_default();
    }
    slot = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(slot, options);
    cairo_font_options_destroy(options);
    // Init sets absolute sizes, in pixels, so this resolution does not scale them.
    pango_cairo_context_set_resolution(slot, 96);
    // The program configuration's rules that put the Simplified Chinese fonts first test for this
    // very language.
    pango_context_set_language(slot, pango_language_from_string("zh-cn"));
  }
  return slot;
}

using FaceKey = std::tuple<std::wstring, long, int, bool, bool, bool, bool>;

// Faces are kept after their last font is deleted: windows make and delete the same fonts over and
// over (on every paint, for every measure), and a kept face keeps its measured texts and its laid-out
// lines. When many are kept, those no font uses are let go.
std::shared_ptr<FontFace> Cached(const FaceKey& key, const std::function<std::shared_ptr<FontFace>()>& make) {
  // A threshold, not a hard limit: when every kept face is in use, nothing is erased and the map
  // grows past it.
  constexpr std::size_t kMaxKept = 128;
  static std::mutex mutex;
  static auto* cache = new std::map<FaceKey, std::shared_ptr<FontFace>>;
  // Held while make runs, so two threads asking for the same new face get one object. For the same
  // reason make must not call Cached again: the mutex is not recursive.
  std::lock_guard lock(mutex);
  auto found = cache->find(key);
  if (found != cache->end()) return found->second;
  // A count of 1 means only the map holds the face. No new owner can appear during the sweep,
  // because copies are handed out under this lock.
  if (cache->size() >= kMaxKept) std::erase_if(*cache, [](const auto& entry) { return entry.second.use_count() == 1; });
  auto face = make();
  cache->emplace(key, face);
  return face;
}

// Without a comma, find returns npos and substr yields the whole string.
std::wstring FirstFamily(const std::wstring& families) { return families.substr(0, families.find(L',')); }

// Whether fontconfig has the family itself or a face our aliases give for it, not only a fallback.
bool Installed(const std::wstring& family) {
  FcConfig* config = SystemFontConfig();
  const std::string name = WideToUtf8(family);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(""));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // Substitution rewrites the pattern's family list, putting preferred families before the
  // asked-for name and fallbacks after it. The loop below relies on that order.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  bool installed = false;
  FcChar8* found = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch) {
    // The asked-for name, and the families listed before it (those its aliases prefer), count;
    // the generic fallbacks after it do not.
    FcChar8* listed = nullptr;
    // Suppose Foo is asked for and the list becomes Bar, Foo, sans-serif. A match on Bar or Foo
    // counts as installed; with any other match the loop stops at Foo and the result is false. The
    // match is compared before the stop test, so the name itself still counts.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &listed) == FcResultMatch; ++i) {
      if (FcStrCmpIgnoreCase(found, listed) == 0) {
        installed = true;
        break;
      }
      if (FcStrCmpIgnoreCase(listed, reinterpret_cast<const FcChar8*>(name.c_str())) == 0) break;
    }
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return installed;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::ForLogFont(const LOGFONTW& lf) {
  // The search is bounded by LF_FACESIZE, so a name that fills the array without a terminator is
  // still read correctly.
  std::wstring face(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, L'\0'));
  if (face.empty()) face = kDefaultFace;
  const bool antialias = lf.lfQuality != NONANTIALIASED_QUALITY;
  // The height keeps its sign: -16 asks for an em of 16 pixels, 16 for a cell of 16, and the two
  // may differ in size.
  const FaceKey key{face, lf.lfHeight, lf.lfWeight, lf.lfItalic != 0, lf.lfUnderline != 0, lf.lfStrikeOut != 0, antialias};
  return Cached(key, [&] {
    std::shared_ptr<FontFace> f(new FontFace);
    f->underline_ = lf.lfUnderline != 0;
    f->strikeOut_ = lf.lfStrikeOut != 0;
    f->antialias_ = antialias;
    // Unknown faces fall back to the default face rather than to fontconfig's Latin default.
    const std::wstring families = face == kDefaultFace ? face : face + L"," + kDefaultFace;
    // Used when lfHeight is 0.
    double em = 12;
    if (lf.lfHeight < 0) {
      em = -static_cast<double>(lf.lfHeight);
    } else if (lf.lfHeight > 0) {
      // A cell height: scale the em so that ascent + descent fill the cell.
      f->Init(families, 100, lf.lfWeight, lf.lfItalic != 0, face);
      // The trial Init at em 100 gives the cell height per 100 pixels of em. If that is 125, a
      // requested height of 20 gives an em of 20 * 100 / 125 = 16.
      const double cellPer100 = f->metrics_.height;
      em = cellPer100 > 0 ? lf.lfHeight * 100.0 / cellPer100 : lf.lfHeight;
      // Init allocates a new description without freeing the old one, so the trial's must go
      // first.
      pango_font_description_free(f->desc_);
      f->desc_ = nullptr;
    }
    f->Init(families, em, lf.lfWeight, lf.lfItalic != 0, face);
    return f;
  });
}

std::shared_ptr<FontFace> FontFace::ForEmSize(const std::wstring& family, double emPixels, int weight, bool italic,
                                              bool underline, bool strikeOut) {
  const std::wstring face = family.empty() ? std::wstring(kDefaultFace) : family;
  // The size is keyed in 1/64 pixel, so sizes that round to the same step share a face. The large
  // negative shift keeps these keys apart from ordinary LOGFONT heights: 12 pixels becomes
  // -1000768.
  const FaceKey key{face, -std::lround(emPixels * 64) - 1000000, weight, italic, underline, strikeOut, true};
  return Cached(key, [&] {
    std::shared_ptr<FontFace> f(new FontFace);
    f->underline_ = underline;
    f->strikeOut_ = strikeOut;
    f->Init(face == kDefaultFace ? face : face + L"," + kDefaultFace, emPixels, weight, italic, face);
    return f;
  });
}

void FontFace::Init(const std::wstring& families, double em, int weight, bool italic, const std::wstring& requested) {
  static std::atomic<std::uint64_t> nextId{1};
  id_ = nextId++;
  em_ = em;
  family_ = FirstFamily(families);
  desc_ = pango_font_description_new();
  // Pango tries a comma-separated list in order, so the default face supplies what the first
  // family lacks.
  pango_font_description_set_family(desc_, WideToUtf8(families).c_str());
  pango_font_description_set_absolute_size(desc_, em * PANGO_SCALE);
  // A weight of 0 or less means no preference and becomes normal; others are held to the range
  // Pango accepts.
  pango_font_description_set_weight(desc_, static_cast<PangoWeight>(std::clamp(weight <= 0 ? FW_NORMAL : static_cast<int>(weight), 100, 1000)));
  pango_font_description_set_style(desc_, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  const KnownFace* known = FindKnownFace(requested);
  systemRules_ = !InProgramFontConfig(requested);
  latinOnly_ = known && known->latinOnly;
  // A face that is not installed is replaced by the default face, whose metrics it then takes.
  if (!known && !Installed(requested)) known = FindKnownFace(kDefaultFace);
  // Known faces take their metrics from the table, whatever font really draws them. Arial at 12
  // pixels gets ascent 11 (10.86), descent 3 (2.544), height 14 and internal leading 2.
  if (known) {
    metrics_.ascent = static_cast<int>(std::lround(em * known->ascent));
    metrics_.descent = static_cast<int>(std::lround(em * known->descent));
    metrics_.aveCharWidth = std::max(1, static_cast<int>(std::lround(em * known->aveCharWidth)));
    metrics_.maxCharWidth = static_cast<int>(std::lround(em));
  } else {
    PangoFontMetrics* m = pango_context_get_metrics(ThreadContext(true, systemRules_), desc_, nullptr);
    metrics_.ascent = PANGO_PIXELS(pango_font_metrics_get_ascent(m));
    metrics_.descent = PANGO_PIXELS(pango_font_metrics_get_descent(m));
    metrics_.aveCharWidth = std::max(1, PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(m)));
    metrics_.maxCharWidth = std::max(metrics_.aveCharWidth, static_cast<int>(std::lround(em)));
    pango_font_metrics_unref(m);
  }
  metrics_.height = metrics_.ascent + metrics_.descent;
  metrics_.internalLeading = std::max(0, metrics_.height - static_cast<int>(std::lround(em)));
}

FontFace::~FontFace() {
  if (desc_) pango_font_description_free(desc_);
}

PangoLayout* FontFace::NewLayout(const std::wstring& text, bool antialias) const {
  PangoLayout* layout = pango_layout_new(ThreadContext(antialias && antialias_, systemRules_));
  // The layout copies the description, so a cached layout can outlive its face.
  pango_layout_set_font_description(layout, desc_);
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  const std::string utf8 = WideToUtf8(text);
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  PangoAttrList* attrs = nullptr;
  const auto add = [&attrs](PangoAttribute* a) {
    if (!attrs) attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, a);
  };
  if (underline_) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (strikeOut_) add(pango_attr_strikethrough_new(TRUE));
  // One character outside ASCII is enough to keep the context's Chinese language for the whole
  // text.
  if (latinOnly_ && std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; }))
    add(pango_attr_language_new(pango_language_from_string("en")));
  if (attrs) {
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  return layout;
}

int FontFace::Width(const std::wstring& text) const { return text.empty() ? 0 : Offsets(text).back(); }

std::vector<int> FontFace::Offsets(const std::wstring& text) const {
  constexpr std::size_t kMaxCached = 4096;
  constexpr std::size_t kMaxCachedLength = 256;
  if (text.size() <= kMaxCachedLength) {
    // The lock is released before measuring, so a slow layout does not hold up other threads. Two
    // threads may then measure the same text; emplace keeps the first result.
    std::lock_guard lock(cacheMutex_);
    auto it = offsetCache_.find(text);
    if (it != offsetCache_.end()) return it->second;
  }
  std::vector<int> offsets = MeasureOffsets(text);
  if (text.size() <= kMaxCachedLength) {
    std::lock_guard lock(cacheMutex_);
    if (offsetCache_.size() >= kMaxCached) offsetCache_.clear();
    offsetCache_.emplace(text, offsets);
  }
  return offsets;
}

std::vector<int> FontFace::MeasureOffsets(const std::wstring& text) const {
  std::vector<int> offsets(text.size() + 1, 0);
  if (text.empty()) return offsets;
  PangoLayout* layout = NewLayout(text);
  const std::string utf8 = WideToUtf8(text);
  // Byte offset of each character, to map clusters back to character indexes.
  std::vector<int> byteOf(text.size() + 1, 0);
  // Lengths must agree with what WideToUtf8 writes. For "a宋b" the characters start at bytes 0, 1
  // and 4, and the end is 5.
  for (std::size_t i = 0, b = 0; i < text.size(); ++i) {
    byteOf[i] = static_cast<int>(b);
    const auto c = static_cast<std::uint32_t>(text[i]);
    b += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  }
  byteOf[text.size()] = static_cast<int>(utf8.size());
  struct Cluster {
    int byte;
    int x;
  };
  std::vector<Cluster> clusters;
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    PangoRectangle r;
    pango_layout_iter_get_cluster_extents(it, nullptr, &r);
    clusters.push_back(Cluster{pango_layout_iter_get_index(it), PANGO_PIXELS(r.x)});
  } while (pango_layout_iter_next_cluster(it));
  pango_layout_iter_free(it);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  // Characters inside one cluster (a ligature) all start where the cluster starts.
  std::size_t c = 0;
  // If "fi" forms one cluster at byte 0 and "x" starts the next at byte 2, f and i both get the
  // first cluster's x, and x gets the second's.
  for (std::size_t i = 0; i < text.size(); ++i) {
    while (c + 1 < clusters.size() && clusters[c + 1].byte <= byteOf[i]) ++c;
    offsets[i] = clusters.empty() ? 0 : clusters[c].x;
  }
  offsets[text.size()] = logical.width;
  // Offsets never go backwards, whatever the shaping did.
  for (std::size_t i = 1; i < offsets.size(); ++i) offsets[i] = std::max(offsets[i], offsets[i - 1]);
  return offsets;
}

namespace {

// Laid-out lines of text per thread, so repainting the same texts does not shape them again.
struct LayoutKey {
  std::uint64_t face;
  std::wstring text;
  // Part of the key because the underline is stored in the layout's attributes.
  int underlineAt;
  bool antialias;
  bool operator==(const LayoutKey&) const = default;
};
struct LayoutKeyHash {
  std::size_t operator()(const LayoutKey& k) const {
    // The multiplication spreads consecutive face ids over the high bits. Collisions cost only
    // time, since equality compares all fields.
    return std::hash<std::wstring>()(k.text) ^ (k.face * 0x9E3779B97F4A7C15ull) ^ (static_cast<std::size_t>(k.underlineAt) << 1) ^
           (k.antialias ? 1u : 0u);
  }
};
class LayoutCache {
 public:
  // Each layout holds its own reference to its context, so the order in which a thread's caches
  // are destroyed does not matter.
  ~LayoutCache() { Clear(); }
  PangoLayout* Find(const LayoutKey& key) const {
    auto it = layouts_.find(key);
    return it == layouts_.end() ? nullptr : it->second;
  }
  // Takes over the caller's reference. The key must be absent, as after a failed Find, because
  // emplace does not replace an entry. Clearing comes before the insert, so the new layout
  // survives it.
  void Add(LayoutKey key, PangoLayout* layout) {
    if (layouts_.size() >= 512) Clear();
    layouts_.emplace(std::move(key), layout);
  }

 private:
  void Clear() {
    for (auto& entry : layouts_) g_object_unref(entry.second);
    layouts_.clear();
  }
  std::unordered_map<LayoutKey, PangoLayout*, LayoutKeyHash> layouts_;
};

}  // namespace

void FontFace::Draw(cairo_t* cr, const std::wstring& text, double x, double baseline, int underlineAt,
                    bool antialias) const {
  if (text.empty()) return;
  thread_local LayoutCache cache;
  LayoutKey key{id_, text, underlineAt, antialias};
  PangoLayout* layout = cache.Find(key);
  if (!layout) {
    layout = NewLayout(text, antialias);
    if (underlineAt >= 0 && static_cast<std::size_t>(underlineAt) < text.size()) {
      // Pango attributes count UTF-8 bytes, not characters. In "宋A" with underlineAt 1, the text
      // before takes 3 bytes, so the range is 3 to 4.
      const std::string before = WideToUtf8(text.substr(0, static_cast<std::size_t>(underlineAt)));
      const std::string ch = WideToUtf8(text.substr(static_cast<std::size_t>(underlineAt), 1));
      PangoAttrList* attrs = pango_layout_get_attributes(layout);
      // The list returned by the layout is borrowed, so a copy is extended and set back.
      attrs = attrs ? pango_attr_list_copy(attrs) : pango_attr_list_new();
      PangoAttribute* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
      u->start_index = static_cast<guint>(before.size());
      u->end_index = static_cast<guint>(before.size() + ch.size());
      pango_attr_list_insert(attrs, u);
      pango_layout_set_attributes(layout, attrs);
      pango_attr_list_unref(attrs);
    }
    cache.Add(std::move(key), layout);
  }
  // Pango places a layout by its top left corner. With the baseline wanted at 20 and 10.5 below
  // the layout's top, drawing starts at 9.5.
  const double layoutBaseline = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
  cairo_move_to(cr, x, baseline - layoutBaseline);
  pango_cairo_show_layout(cr, layout);
}

void FontFace::AddPath(cairo_t* cr, const std::wstring& text, double x, double baseline) const {
  if (text.empty()) return;
  // Laid out anew on each call and released below; Draw's cache is not used.
  PangoLayout* layout = NewLayout(text);
  const double layoutBaseline = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
  cairo_move_to(cr, x, baseline - layoutBaseline);
  pango_cairo_layout_path(cr, layout);
  g_object_unref(layout);
}

}  // namespace platform::gdi
