#pragma once
// MaskFramedPopup: what the two pop-ups of the time panel (the month calendar and the good and bad
// hours) share: a frame cut from the main window's background mask over the user background, and
// a skin record registered under the pop-up's name, so that a re-skin of the context reaches it.
#include "ui/CJiuGongBaseDlg.h"

class MaskFramedPopup : public CJiuGongBaseDlg {
 public:
  // The skin record: the frame and the registration, then the dialog's own setup and LoadSkin.
  BOOL OnInitDialog() override;
  // The frame from the skin record over the user background.
  void LoadSkin() override;

 protected:
  // registeredName names the pop-up in the context's registries; it must outlive the object.
  MaskFramedPopup(UINT templateId, CWnd* parent, const wchar_t* registeredName);
  // Takes the skin record out of the context's registry.
  ~MaskFramedPopup() override;

 private:
  const wchar_t* m_registeredName;
};
