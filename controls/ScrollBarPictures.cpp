/*
 * Loads the scroll bar pictures, cuts the thumb into bands and paints a vertical bar from them.
 * Load must come before Draw for anything to show, since null pictures and bands are skipped by
 * the drawing helpers. Draw lays the track and arrows and leaves the thumb to DrawThumb, which
 * keeps the caps and grip at fixed lengths and stretches the two body bands between them.
 */
#include "controls/ScrollBarPictures.h"

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"

namespace {

constexpr const wchar_t* kUpPicture = L"Image/Normal/Controls/SkinScrollbar/滚动条-上-1.png";
constexpr const wchar_t* kDownPicture = L"Image/Normal/Controls/SkinScrollbar/滚动条-下-1.png";
constexpr const wchar_t* kThumbPicture = L"Image/Normal/Dialog/huakuai-1.png";
// The thumb picture's bands (y, height), 17 pixels wide; rows 47 to 102 are not used.
constexpr int kBandWidth = 17;
constexpr int kBands[5][2] = {{0, 2}, {2, 19}, {21, 7}, {28, 19}, {103, 2}};
constexpr int kCap = 2, kGrip = 7;

}  // namespace

void ScrollBarPictures::Load() {
  // Makes a repeated Load release the earlier pictures and bands first.
  Free();
  m_pUp = LoadSkinPicture(kUpPicture);
  m_pDown = LoadSkinPicture(kDownPicture);
  m_pTrack = LoadSkinPicture(kTrackPicture);
  m_pThumb = LoadSkinPicture(kThumbPicture);
  for (int i = 0; i < 5; ++i)
    m_bands[i] = skindraw::CopyArea(m_pThumb, 0, kBands[i][0], kBandWidth, kBands[i][1], PixelFormat32bppPARGB);
}

void ScrollBarPictures::Free() {
  for (auto* p : {&m_pUp, &m_pDown, &m_pTrack, &m_pThumb}) skindraw::Replace(*p, nullptr);
  for (auto*& band : m_bands) {
    delete band;
    band = nullptr;
  }
}

void ScrollBarPictures::DrawThumb(Gdiplus::Graphics& g, int across, int start, int length) const {
  if (length < 2 * kCap + kGrip) {
    skindraw::Stretch(g, m_bands[2], 0, start, across, length);  // too short for caps: the grip alone
    return;
  }
  // For a length of 40 the upper body gets (40 - 4 - 7 + 1) / 2 = 15 and the lower body the
  // remaining 14. At the shortest length with caps, 11, both are 0 and Stretch skips them.
  const int body = static_cast<int>((length - 2 * kCap - kGrip + 1) / 2);  // rounded to nearest
  const int end = start + length;
  skindraw::Stretch(g, m_bands[0], 0, start, across, kCap);
  skindraw::Stretch(g, m_bands[1], 0, start + kCap, across, body);
  skindraw::Stretch(g, m_bands[2], 0, start + kCap + body, across, kGrip);
  const int lowerStart = start + kCap + body + kGrip;
  skindraw::Stretch(g, m_bands[3], 0, lowerStart, across, end - kCap - lowerStart);
  skindraw::Stretch(g, m_bands[4], 0, end - kCap, across, kCap);
}

void ScrollBarPictures::Draw(Gdiplus::Graphics& g, int across, int length, int arrow, int thumbStart, int thumb) const {
  // The tiled track goes down first, under everything else; the pieces after it cover the bar
  // section by section.
  skindraw::Tile(g, m_pTrack, 0, 0, across, length);
  skindraw::Stretch(g, m_pUp, 0, 0, across, arrow);
  skindraw::Stretch(g, m_pTrack, 0, arrow, across, thumbStart - arrow);
  const int thumbEnd = thumbStart + thumb;
  if (thumb > 0) DrawThumb(g, across, thumbStart, thumb);
  skindraw::Stretch(g, m_pTrack, 0, thumbEnd, across, length - arrow - thumbEnd);
  skindraw::Stretch(g, m_pDown, 0, length - arrow, across, arrow);
}
