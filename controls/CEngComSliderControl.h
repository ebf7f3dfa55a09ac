#pragma once
// CEngComSliderControl: the system slider with its channel, tick marks and thumb drawn from
// pictures through its reflected custom-draw notifications. Behind the channel it shows a snapshot
// of its parent's pixels, taken at its first channel drawing and kept for its life.
#include <vector>

#include "platform/gdi/GdiPlus.h"
#include "platform/win/Trackbar.h"

class CEngComSliderControl : public CSliderCtrl {
  DECLARE_DYNAMIC(CEngComSliderControl)

 public:
  CEngComSliderControl();
  ~CEngComSliderControl() override;
  CEngComSliderControl(const CEngComSliderControl&) = delete;
  CEngComSliderControl& operator=(const CEngComSliderControl&) = delete;

  // Each non-empty path (relative to the program folder) replaces its picture.
  void SetPic(CStringW thumb, CStringW channel, CStringW tick);
  // The path prefixed with the program folder: with forwardSlashes nonzero in "/" form, joined by
  // "/" unless the path starts with one; with zero in "\" form, joined by "\" the same way.
  static void TransExeAbPath(CStringW& path, int forwardSlashes);

  const CStringW& ThumbPath() const { return m_thumbPath; }
  const CStringW& ChannelPath() const { return m_channelPath; }
  const CStringW& TickPath() const { return m_tickPath; }
  // Where the tick pictures were drawn at the last channel drawing (top-left corners).
  const std::vector<POINT>& TickSpots() const { return m_tickSpots; }

 protected:
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnEraseBkgnd(CDC*) override { return FALSE; }

 private:
  void OnCustomDraw(NMHDR* header, LRESULT* result);
  void DrawChannel(CDC* dc, NMCUSTOMDRAW*& info);
  // The parent's pixels under the control, copied once.
  void TakeBackgroundSnapshot();

  CDC m_memDC;
  CBitmap m_memBitmap;
  CStringW m_thumbPath, m_channelPath, m_tickPath;
  HGDIOBJ m_oldBitmap = nullptr;
  Gdiplus::Image* m_pThumb = nullptr;
  Gdiplus::Image* m_pChannel = nullptr;
  Gdiplus::Image* m_pTick = nullptr;
  std::vector<POINT> m_tickSpots;
};
