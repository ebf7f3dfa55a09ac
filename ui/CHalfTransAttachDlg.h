#pragma once
// A layered window drawn from its memory surface with one constant alpha; the cover laid over the
// calendar window while a modal dialog runs (CEnableWnd) and CTopBaseWnd derive from it. Hidden,
// it keeps neither its memory surface nor its layered picture (the cover is hidden nearly all the
// time); shown, it draws and hands over one anew.
#include "ui/CJiuGongBaseDlg.h"

class CHalfTransAttachDlg : public CJiuGongBaseDlg {
 public:
  CHalfTransAttachDlg(UINT templateId, CWnd* parent, BYTE alpha) : CJiuGongBaseDlg(templateId, parent), m_alpha(alpha) {}
  virtual void InitSkinInfo() {}
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Shows the surface at the window's place with the constant alpha.
  BOOL UpdateLayered();

  BYTE m_alpha;

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
};

constexpr UINT IDD_ENABLE_COVER = 149;  // 215 x 273 dialog units, no controls
constexpr UINT IDD_TOP_BASE = 143;      // 188 x 251 dialog units, no controls
constexpr BYTE kCoverAlpha = 100;

// The half-transparent paper cover over the calendar window while a modal dialog runs.
class CEnableWnd : public CHalfTransAttachDlg {
 public:
  explicit CEnableWnd(CWnd* parent = nullptr) : CHalfTransAttachDlg(IDD_ENABLE_COVER, parent, kCoverAlpha) {}
  void LoadSkin() override;
};

class CTopBaseWnd : public CHalfTransAttachDlg {
 public:
  explicit CTopBaseWnd(CWnd* parent = nullptr) : CHalfTransAttachDlg(IDD_TOP_BASE, parent, kCoverAlpha) {}
};

namespace ui {
// Registers the templates of the two half-transparent windows.
void RegisterCoverTemplates();
}  // namespace ui
