#include "ui/MaskFramedPopup.h"

#include "core/AstroContextHelpers.h"

namespace {
constexpr const wchar_t* kFramePicture = L"Image/Normal/Parvel/主窗口背景蒙版_2.png";
constexpr int kFrameLeft = 3, kFrameRight = 4, kFrameTop = 150, kFrameBottom = 5;
}  // namespace

MaskFramedPopup::MaskFramedPopup(UINT templateId, CWnd* parent, const wchar_t* registeredName)
    : CJiuGongBaseDlg(templateId, parent), m_registeredName(registeredName) {}

MaskFramedPopup::~MaskFramedPopup() { UnregisterPanelHelper(m_pSkinInfo, m_registeredName); }

BOOL MaskFramedPopup::OnInitDialog() {
  WindowSkinInfo& s = *m_pSkinInfo;
  s.pWnd = this;
  s.bInheritBackground = FALSE;
  s.sPicture = kFramePicture;
  s.nLeft = kFrameLeft, s.nRight = kFrameRight, s.nTop = kFrameTop, s.nBottom = kFrameBottom;
  s.bSkinnable = TRUE;
  RegisterPanelHelper(m_pSkinInfo, m_registeredName);
  CDialog::OnInitDialog();
  LoadSkin();
  return TRUE;
}

void MaskFramedPopup::LoadSkin() {
  const WindowSkinInfo& s = *m_pSkinInfo;
  SetSkinBackground(CStringW(s.sPicture.c_str()), s.nLeft, s.nRight, s.nTop, s.nBottom);
}
