#pragma once
// The small modeless pop-up in which one quick note is read, changed or deleted. It stores
// nothing itself: "修改" asks its owner (the quick-note panel) to store the edited text and closes
// only when the owner agrees, "删除" asks the owner to delete the note and closes at once, "取消"
// and the close button just close. The window is made anew each time it opens; the object stays.
//
// The pop-up names its note by the note's id, never by the note's address: the owner's note list
// may be reloaded while the pop-up is open, or between a posted delete request and its handling.
#include <cstdint>

#include "controls/CImageSkinEdit.h"
#include "controls/CSkinButton.h"
#include "ui/CPopWnd.h"

class CStenographyPopWnd : public CPopWnd {
 public:
  static constexpr COLORREF kButtonText = 0x2A55;
  static constexpr COLORREF kButtonTextDisabled = 0x787878;
  static constexpr COLORREF kEditColour = 0x0B1846;

  CStenographyPopWnd();
  ~CStenographyPopWnd() override;

  // Keeps the text and, while the window exists, shows it selected in the edit with "修改" disabled.
  void SetText(const CStringW& text);
  // The edit's text while the window exists (kept as the text), else the text last given.
  CStringW ReadText();
  // The window that receives the pop-up's requests; set before the window is made.
  void SetOwner(CWnd* owner) { m_pOwner = owner; }
  // The id of the note shown (0: none).
  void SetNoteId(std::int32_t id) { m_noteId = id; }
  std::int32_t NoteId() const { return m_noteId; }

  void InitSkinInfo() override;
  BOOL OnInitDialog() override;

  CImageSkinEdit& Edit() { return m_edit; }
  CEngComButton& ChangeButton() { return m_change; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  void StyleButtonsOnce();
  void DisableChange();

  CStringW m_text;
  CImageSkinEdit m_edit;
  CEngComButton m_change;
  CEngComButton m_cancel;
  CEngComButton m_delete;
  CEngComButton m_close;
  bool m_bStyled = false;
  bool m_bRegistered = false;
  CWnd* m_pOwner = nullptr;
  std::int32_t m_noteId = 0;
};
