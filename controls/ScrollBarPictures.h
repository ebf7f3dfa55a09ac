#pragma once
// ScrollBarPictures: the pictures of the skinned scroll bars (up and down arrows, the track and the
// thumb cut into five bands) and their drawing along a vertical bar. The scroll bar control draws
// itself with them, and the combo boxes' drop-down lists draw their window scroll bars with them.
#include "platform/gdi/GdiPlus.h"

class ScrollBarPictures {
 public:
  // The track picture, also used for the square where two bars meet.
  static constexpr const wchar_t* kTrackPicture = L"Image/Normal/Controls/SkinScrollbar/滚动条-底图.png";

  ScrollBarPictures() = default;
  ~ScrollBarPictures() { Free(); }
  ScrollBarPictures(const ScrollBarPictures&) = delete;
  ScrollBarPictures& operator=(const ScrollBarPictures&) = delete;

  // Loads the four pictures and cuts the thumb's bands anew.
  void Load();
  void Free();

  // A bar `across` wide from y 0 to `length`, its arrows `arrow` long, its thumb from thumbStart
  // for thumb pixels (none for 0). A bar drawn on its side turns g's axes first.
  void Draw(Gdiplus::Graphics& g, int across, int length, int arrow, int thumbStart, int thumb) const;

 private:
  void DrawThumb(Gdiplus::Graphics& g, int across, int start, int length) const;

  Gdiplus::Image* m_pUp = nullptr;
  Gdiplus::Image* m_pDown = nullptr;
  Gdiplus::Image* m_pTrack = nullptr;
  Gdiplus::Image* m_pThumb = nullptr;
  // The thumb's five bands: top cap, upper body, grip, lower body, bottom cap.
  Gdiplus::Bitmap* m_bands[5] = {};
};
