#pragma once
// What the clock does not draw again each second: a copy of its surface once the panel's
// background, the dial, the hour marks and the hour and minute hands are on it, with what they
// were drawn from. On each tick the clock copies the face instead of drawing it when nothing it
// shows has changed, the background copied from the panel included (a new skin, or the panel
// drawing itself again, changes that background without the clock knowing).
#include <cstdint>
#include <vector>

#include "platform/gdi/AfxDc.h"
#include "platform/gdi/AfxGdiObjects.h"

namespace ui {

// What the face is drawn from, besides the background.
struct ClockFaceKey {
  int width = 0;
  int height = 0;
  int hour = -1;  // -1: the hour tables are not made yet, so there are no marks and no hands
  int minute = -1;
  std::uint32_t luckyHours = 0;  // bit k: the hour record k is lucky
  unsigned skinLoads = 0;        // how many times the clock's pictures were loaded
  bool operator==(const ClockFaceKey&) const = default;
};

class ClockFace {
 public:
  ClockFace() = default;
  ~ClockFace();
  ClockFace(const ClockFace&) = delete;
  ClockFace& operator=(const ClockFace&) = delete;

  // Reads the background just drawn on surface (the bitmap selected into dc, key's size). When the
  // kept face was drawn over the same background for the same key, copies it into dc and returns
  // true; else dc is left as it is, to have the face drawn on it and kept with Keep.
  bool CopyInto(CDC& dc, const CBitmap& surface, const ClockFaceKey& key);
  // Keeps what dc holds now as the face for key, over the background the last CopyInto read.
  void Keep(CDC& dc, const ClockFaceKey& key);

 private:
  void Release();

  CDC m_dc;
  CBitmap m_bitmap;
  CGdiObject* m_pOldBitmap = nullptr;
  SIZE m_size{0, 0};
  bool m_kept = false;
  ClockFaceKey m_key;
  std::vector<std::uint8_t> m_background;  // the background under the kept face
  std::vector<std::uint8_t> m_read;        // the background the last CopyInto read
};

}  // namespace ui
