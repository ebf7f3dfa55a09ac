#pragma once
// SkinCheckableButton: what the picture check box and the picture radio button share: the four
// pictures (checked, unchecked, hover, disabled), the checked state that BM_GETCHECK answers and
// BM_SETCHECK sets, the stretch mode (text over a picture stretched to the window) and the
// transparent mode (no background erase). EngComCheckable is their CEngCom form: the pictures
// loaded from the library's default names.
#include <utility>
#include <vector>

#include "controls/EngComPictures.h"
#include "controls/SkinButtonBase.h"
#include "platform/gdi/GdiPlus.h"

class SkinCheckableButton : public SkinButtonBase {
 public:
  ~SkinCheckableButton() override;

  // Here they only repaint; the CEngCom forms give them their meaning: another style word, and
  // other picture names, in each button's own argument order.
  virtual void SetStyle(const CStringW& style, DWORD textColor);
  virtual void SetPic(wchar_t* first, wchar_t* second, wchar_t* third, wchar_t* fourth);
  virtual void SetPic(const CStringW& first, const CStringW& second, const CStringW& third, const CStringW& fourth);
  virtual void DrawPic() { DoInvalidate(); }
  virtual void DrawTextW() { DoInvalidate(); }

  // Deletes every picture and turns the transparent mode on; repaints.
  void SetBKPicNull();
  // In stretch mode with an unchecked picture: the window takes that picture's size and goes to
  // the bottom of the Z order; otherwise nothing.
  void SetAutoSize();

 protected:
  SkinCheckableButton() = default;

  // Whether BM_SETCHECK with this wParam checks the button.
  virtual bool ChecksBy(WPARAM wParam) const = 0;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnEraseBkgnd(CDC* dc) override;

  Gdiplus::Image* m_pChecked = nullptr;
  Gdiplus::Image* m_pUnchecked = nullptr;
  Gdiplus::Image* m_pHoverPic = nullptr;
  Gdiplus::Image* m_pDisabledPic = nullptr;
  bool m_bTransparent = false;
  bool m_bChecked = false;
  bool m_bStretch = false;
};

// The CEngCom form of a checkable button: white text, the four pictures loaded at construction
// from default names (root "Image/", style "Normal"), other names and another style word on request.
template <class Button>
class EngComCheckable : public Button {
 public:
  // A textColor of 0xFFFFFFFF keeps the colour; the pictures are reloaded in the style; repaints.
  void SetStyle(const CStringW& style, DWORD textColor) override {
    if (textColor != 0xFFFFFFFF) this->SetTextColor(textColor);
    m_names.SetStyle(style);
    this->DoInvalidate();
  }

 protected:
  // names in picture order: checked, unchecked, hover, disabled.
  explicit EngComCheckable(std::vector<CStringW> names)
      : m_names({&this->m_pChecked, &this->m_pUnchecked, &this->m_pHoverPic, &this->m_pDisabledPic},
                std::move(names)) {
    this->m_textColor = RGB(255, 255, 255);
  }

  // Each non-empty name replaces its picture's; repaints.
  void Rename(const CStringW& checked, const CStringW& unchecked, const CStringW& hover, const CStringW& disabled) {
    m_names.SetNames({checked, unchecked, hover, disabled});
    this->DoInvalidate();
  }
  // Each non-null name replaces its picture's, then every picture is reloaded; repaints.
  void RenameThenReload(const wchar_t* checked, const wchar_t* unchecked, const wchar_t* hover,
                        const wchar_t* disabled) {
    m_names.SetNamesThenReload({checked, unchecked, hover, disabled});
    this->DoInvalidate();
  }

 private:
  EngComPictures m_names;
};
