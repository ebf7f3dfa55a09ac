#pragma once
// CSkinButton: the owner-drawn push button of the library: four state pictures (normal, hover,
// pressed, disabled), an optional hover background, a caption in a chosen position, colour and
// font, an optional tool tip, and a fully transparent mode that shows the parent's background.
// CEngComButton loads the library's default picture set when it is made.
#include "controls/EngComPictures.h"
#include "controls/SkinButtonBase.h"
#include "platform/gdi/GdiPlus.h"

class CSkinButton : public SkinButtonBase {
 public:
  CSkinButton() = default;
  // Deletes the state pictures and the hover background.
  ~CSkinButton() override;

  // In this class only repaint; CEngComButton gives them their meaning.
  virtual void SetStyle(const CStringW& style, DWORD textColor);
  virtual void SetPic(wchar_t* normal, wchar_t* hover, wchar_t* pressed, wchar_t* disabled);
  virtual void SetPic(const CStringW& normal, const CStringW& hover, const CStringW& pressed, const CStringW& disabled);
  // Loads the picture as hover background and as disabled picture.
  virtual void SetOverBk(CStringW path);

  void QuiteTransparent(bool transparent) { m_bQuiteTransparent = transparent; }
  // Keeps the DC whose content is the parent's background (the caller owns it) and repaints.
  void SetTransparent(CDC* parentDC);
  // Deletes the four state pictures, makes the button fully transparent and repaints.
  void SetBKPicNull();
  void SetUnderLine(bool underline) { m_bUnderLine = underline; }
  // 1: the window takes the normal picture's size. Otherwise: the caption's width plus 6 (when
  // there is a caption), and a hover background is re-stretched to the new size.
  void SetAutoSize(int mode);
  void SetDrawIcon(int icon) { m_bIcon = icon != 0; }
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  // Creation and subclassing add BS_NOTIFY to the owner-draw style.
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void PreSubclassWindow() override;

 protected:
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnSetFocus(CWnd* old) override;
  void OnKillFocus(CWnd* gainer) override;
  BOOL OnSetText(LPCWSTR text) override;

  Gdiplus::Image* m_pPressed = nullptr;
  Gdiplus::Image* m_pNormal = nullptr;
  Gdiplus::Image* m_pHover = nullptr;
  Gdiplus::Image* m_pDisabled = nullptr;
  Gdiplus::Image* m_pOverBk = nullptr;
  bool m_bQuiteTransparent = false;
  bool m_bUnderLine = false;
  bool m_bOverBk = false;
  bool m_bIcon = false;
  bool m_bButtonDown = false;
  CDC* m_pParentDC = nullptr;
};

class CEngComButton : public CSkinButton {
 public:
  // The default pictures loaded; white caption.
  CEngComButton();

  // Each non-empty name replaces its picture (root + style + name); empty ones keep theirs.
  void SetPic(const CStringW& normal, const CStringW& hover, const CStringW& pressed, const CStringW& disabled) override;
  // Each non-null name replaces the stored one; then all four pictures are reloaded.
  void SetPic(wchar_t* normal, wchar_t* hover, wchar_t* pressed, wchar_t* disabled) override;
  // Another style word; the colour unless it is 0xFFFFFFFF; every picture reloaded once.
  void SetStyle(const CStringW& style, DWORD textColor) override;

 protected:
  // A new array (freed with delete[]) holding run path + "/" + root + style + name.
  void UnitePath(const CStringW& root, const CStringW& style, const CStringW& name, wchar_t** out);

 private:
  EngComPictures m_names;
};
