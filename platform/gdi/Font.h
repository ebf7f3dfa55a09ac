#pragma once
// A font as Pango renders it, with the metrics the system lays text out by. Faces are shared
// between equal LOGFONTs. Internal to platform/gdi and the GDI+ layer.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/GdiTypes.h"

struct _PangoFontDescription;
struct _PangoContext;
struct _PangoLayout;
struct _cairo;

namespace platform::gdi {

struct FaceMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;  // ascent + descent: the line height of GDI text
  int internalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
};

class FontFace {
 public:
  // The face for a LOGFONT; never null (unknown names fall back to the system's default face).
  static std::shared_ptr<FontFace> ForLogFont(const LOGFONTW& lf);
  // A face of an em size in pixels (GDI+ fonts).
  static std::shared_ptr<FontFace> ForEmSize(const std::wstring& family, double emPixels, int weight, bool italic,
                                             bool underline, bool strikeOut);
  ~FontFace();

  const FaceMetrics& Metrics() const { return metrics_; }
  double EmPixels() const { return em_; }
  bool Underline() const { return underline_; }
  bool StrikeOut() const { return strikeOut_; }
  bool Antialiased() const { return antialias_; }
  const std::wstring& Family() const { return family_; }

  // Width of the text in pixels.
  int Width(const std::wstring& text) const;
  // x offset of every character boundary: size text.size() + 1, starting at 0.
  std::vector<int> Offsets(const std::wstring& text) const;
  // Draws one line of text with its baseline at (x, baseline) in the current source of cr;
  // underlineAt marks one character (a mnemonic) with an underline, −1 for none.
  void Draw(_cairo* cr, const std::wstring& text, double x, double baseline, int underlineAt = -1,
            bool antialias = true) const;
  // Adds the outlines of the text to the current path of cr.
  void AddPath(_cairo* cr, const std::wstring& text, double x, double baseline) const;
  // A layout of text in this face for the calling thread (the caller unrefs it).
  _PangoLayout* NewLayout(const std::wstring& text, bool antialias = true) const;

 private:
  FontFace() = default;
  std::vector<int> MeasureOffsets(const std::wstring& text) const;
  void Init(const std::wstring& families, double em, int weight, bool italic, const std::wstring& requested);
  _PangoFontDescription* desc_ = nullptr;
  FaceMetrics metrics_;
  double em_ = 12;
  bool underline_ = false;
  bool strikeOut_ = false;
  bool antialias_ = true;
  // Matched in the system's whole font configuration: a name InProgramFontConfig does not accept.
  bool systemRules_ = false;
  bool latinOnly_ = false;  // ASCII texts are laid out as English (KnownFace::latinOnly)
  std::wstring family_;
  // Tells faces apart in the per-thread layout cache (addresses may be reused).
  std::uint64_t id_ = 0;
  // Measured texts: panels measure the same short texts over and over.
  mutable std::mutex cacheMutex_;
  mutable std::unordered_map<std::wstring, std::vector<int>> offsetCache_;
};

}  // namespace platform::gdi
