#pragma once
// CSkinToolTip: a tool tip painted with a background picture stretched over it (a light orange fill
// without one), corners rounded, 10-pixel margins and text of several lines. It sizes and places
// itself below the pointer for its text each time it shows, keeping 20 pixels from the screen's
// right edge.
#include "platform/base/CString.h"
#include "platform/win/ToolTip.h"

namespace Gdiplus {
class Image;
}

class CSkinToolTip : public CToolTipCtrl {
  DECLARE_DYNAMIC(CSkinToolTip)

 public:
  static constexpr int kMargin = 10;
  static constexpr COLORREF kPlainFill = RGB(255, 228, 181);

  // Loads the default picture Image/Normal/Controls/SkinToopTip/bkg.png beside the program; a file
  // that cannot be read leaves no picture.
  CSkinToolTip();
  ~CSkinToolTip() override;
  CSkinToolTip(const CSkinToolTip&) = delete;
  CSkinToolTip& operator=(const CSkinToolTip&) = delete;

  // The picture at the path (relative to the program folder, or absolute) replaces the old one;
  // none when it cannot be read.
  void SetPic(CStringW& path);
  Gdiplus::Image* Picture() const { return m_pBkImage; }

 protected:
  // Margins of 10 pixels, no border.
  int OnCreate(LPCREATESTRUCT cs) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnPaint() override;
  // TTN_SHOW: the tip placed for its text; TTN_POP: nothing.
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void LoadPicture(CStringW path);
  // The window text without carriage returns.
  CStringW TipText() const;
  void PlaceForText();

  Gdiplus::Image* m_pBkImage = nullptr;
};
