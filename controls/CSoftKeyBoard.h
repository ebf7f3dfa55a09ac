#pragma once
// CSoftKeyBoard: the on-screen keyboard of the password edit: 51 picture keys (ids 16 to 66) whose
// rows start at a random key when it is built and move on by one place every time it is shown, a
// Shift and a Caps Lock key, Backspace, Confirm and a close button. Keys type into their owner
// when it is a CEngComSecureEdit. The keyboard deletes itself when its window goes.
#include <random>

#include "controls/CSkinButton.h"
#include "platform/gdi/AfxGdiObjects.h"

class CSoftKeyBoard : public CWnd {
 public:
  static constexpr int kFirstKeyId = 16;
  static constexpr int kKeyCount = 51;
  static constexpr UINT kCloseId = 4096;
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 140;

  struct SoftKey {
    int normal = 0;
    int shifted = 0;
    CEngComButton* button = nullptr;  // owned
  };

  CSoftKeyBoard();
  ~CSoftKeyBoard() override;

  // A 480 x 140 tool window of the given style at the owner's lower-left corner; FALSE when the
  // window class cannot be registered or the window cannot be made.
  virtual BOOL Create(DWORD style, CWnd* owner);
  // The pointer that is cleared when the keyboard is deleted (its window may go first, with the
  // desktop).
  void SetHolder(CSoftKeyBoard** holder) { m_ppHolder = holder; }
  // Copies the composed background over the client area.
  virtual void DrawBackground(CDC* dc);

  // The character a key types in the current shift and caps lock state.
  int CharOf(int id) const;
  const SoftKey& Key(int id) const { return m_keys[id - kFirstKeyId]; }
  bool IsShift() const { return m_bShift; }
  bool IsCapsLock() const { return m_bCapsLock; }
  CWnd* Owner() const { return m_pOwner; }

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnShowWindow(BOOL show, UINT status) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  void CreateKeys();
  // Every key's pictures for the current shift and caps lock state.
  void SetKeyPictures();
  void ComposeBackground();
  // Every record of a row moves one place to the left, the first to the right end.
  void RotateRow(int first, int last);
  // The key at index i takes its position's id and place.
  void PlaceKey(int index);

  CWnd* m_pOwner = nullptr;
  CSoftKeyBoard** m_ppHolder = nullptr;
  SoftKey m_keys[kKeyCount];
  CEngComButton m_close;
  bool m_bShift = false;
  bool m_bCapsLock = false;
  Gdiplus::Image* m_pBackground = nullptr;
  CDC* m_pBackgroundDC = nullptr;
  CBitmap m_backgroundBitmap;
  HGDIOBJ m_oldBitmap = nullptr;
  std::mt19937 m_random;
};
