#pragma once
// CSecureButton: the picture button beside a password edit; it makes the on-screen keyboard with
// its window and shows it under the edit or hides it on every click.
#include "controls/CSkinButton.h"

class CSoftKeyBoard;

class CSecureButton : public CEngComButton {
 public:
  CSecureButton() = default;
  // Destroys the keyboard window, which deletes the keyboard.
  ~CSecureButton() override;

  // The window typed into; set before the button's window is made (the parent when unset).
  void SetTypingOwner(CWnd* owner) { m_pTypingOwner = owner; }
  CSoftKeyBoard* Keyboard() const { return m_pKeyboard; }

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  CWnd* m_pTypingOwner = nullptr;
  CSoftKeyBoard* m_pKeyboard = nullptr;
};
