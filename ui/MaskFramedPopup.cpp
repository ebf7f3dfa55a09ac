/*
 * Ties a pop-up's skin record to its lifetime: filled and registered when the dialog initialises,
 * taken out by the destructor under the same name. LoadSkin draws only from the record, so the
 * record must be filled before it runs.
 */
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
  *m_pSkinInfo = {.pWnd = this,
                  .bInheritBackground = FALSE,
                  .nLeft = kFrameLeft,
                  .nTop = kFrameTop,
                  .nRight = kFrameRight,
                  .nBottom = kFrameBottom,
                  .bSkinnable = TRUE,
                  .sPicture = kFramePicture};
  RegisterPanelHelper(m_pSkinInfo, m_registeredName);
  CDialog::OnInitDialog();
  LoadSkin();
  return TRUE;
}

void MaskFramedPopup::LoadSkin() {
  const WindowSkinInfo& s = *m_pSkinInfo;
  // The margins go in as left, right, top, bottom, which differs from the order of the record's
  // fields.
  SetSkinBackground(CStringW(s.sPicture.c_str()), s.nLeft, s.nRight, s.nTop, s.nBottom);
}
