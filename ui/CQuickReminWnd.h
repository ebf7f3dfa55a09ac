#pragma once
// The quick-note panel of the calendar window: an input edit with an add button inside it, three
// filter buttons (every note, the day's, the week's), and the list of notes of the user's people
// database. A note opens in the quick-note pop-up, where it is changed or deleted; the list's
// delete button deletes too, after the user agrees. Everything runs on the UI thread.
//
// List rows carry the note's id, and so do the pop-up's requests: a reload frees the notes, and an
// id looked up afresh never reaches a freed one. The note lock is a lock of this process.
#include <cstdint>
#include <mutex>
#include <vector>

#include "controls/CImageSkinEdit.h"
#include "core/StenographyNote.h"
#include "ui/CStenographyPopWnd.h"
#include "ui/SidePanelWnd.h"

class IAtStenography;

class CQuickReminWnd : public SidePanelWnd {
 public:
  enum Filter { kAll = 1, kDay = 2, kWeek = 3 };
  static constexpr int kMaxNoteLength = 150;

  explicit CQuickReminWnd(CWnd* parent = nullptr);
  ~CQuickReminWnd() override;

  BOOL OnInitDialog() override;
  void DrawForeground(BOOL withBackground) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Reloads the notes of the filter around the reference date into the list.
  void Refresh() override;

  const std::vector<StenographyNote>& Notes() const { return m_notes; }
  CImageSkinEdit& Input() { return m_input; }
  CStenographyPopWnd& Popup() { return m_popup; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  // The input edit too.
  void ShowExpandedControls(bool show) override;
  // The pop-up closes.
  void OnFilterChosen() override;

 private:
  void SetUpControls();
  // Adds the input as a note.
  void OnAdd() override;
  LRESULT DeleteNote(std::int32_t id);
  LRESULT ChangeNote(std::int32_t id);
  void OpenNote(std::int32_t id);
  void ShowInPopup(const StenographyNote& note);
  // The note of the id in the list, or null.
  StenographyNote* FindNote(std::int32_t id);
  // The server client's date (the server's at the last login), else the local date.
  DateInfo ReferenceDate() const;

  std::mutex m_noteLock;
  CImageSkinEdit m_input;
  CStenographyPopWnd m_popup;
  std::vector<StenographyNote> m_notes;
  Gdiplus::Image* m_pInputBackground = nullptr;
  IAtStenography* m_pNotes = nullptr;
};
