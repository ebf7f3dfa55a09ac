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

#include "controls/CFxListCtrl.h"
#include "controls/CImageSkinEdit.h"
#include "controls/CSkinButton.h"
#include "core/StenographyNote.h"
#include "ui/CBaseParentWnd.h"
#include "ui/CStenographyPopWnd.h"

class IAtRdApiManage;
class IAtStenography;

class CQuickReminWnd : public CBaseParentWnd {
 public:
  enum Filter { kAll = 1, kDay = 2, kWeek = 3 };
  static constexpr int kPanelIndex = 3;
  static constexpr int kMaxNoteLength = 150;

  explicit CQuickReminWnd(CWnd* parent = nullptr);
  ~CQuickReminWnd() override;

  void InitSkinInfo() override;
  BOOL OnInitDialog() override;
  void DrawForeground(BOOL withBackground) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Reloads the notes of the filter around the reference date into the list.
  void Refresh();

  int GetFilter() const { return m_filter; }
  bool IsExpanded() const { return m_bExpanded; }
  const std::vector<StenographyNote>& Notes() const { return m_notes; }
  CFxListCtrl& List() { return m_list; }
  CImageSkinEdit& Input() { return m_input; }
  CStenographyPopWnd& Popup() { return m_popup; }
  CEngComButton& FilterButton(int filter) { return *m_filterButtons[filter - 1]; }

  // The content shown (expanded) or folded away to the header (collapsed), as the calendar
  // window's settings say.
  void ShowContent(BOOL expanded);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

 private:
  void SetUpControls();
  RECT ListRect();
  void ShowExpandedControls(bool show);
  void ChooseFilter(int filter);
  void Collapse();
  void AddInput();
  LRESULT DeleteNote(std::int32_t id);
  LRESULT ChangeNote(std::int32_t id);
  void OpenNote(std::int32_t id);
  void ShowInPopup(const StenographyNote& note);
  // The note of the id in the list, or null.
  StenographyNote* FindNote(std::int32_t id);
  // The server client's date (the server's at the last login), else the local date.
  DateInfo ReferenceDate() const;

  CEngComButton m_add;
  CEngComButton m_all;
  CEngComButton m_day;
  CEngComButton m_week;
  CEngComButton m_collapse;
  CEngComButton* const m_filterButtons[3] = {&m_all, &m_day, &m_week};
  std::mutex m_noteLock;
  CFxListCtrl m_list;
  CImageSkinEdit m_input;
  CStenographyPopWnd m_popup;
  std::vector<StenographyNote> m_notes;
  CWnd* m_pCalendarWnd = nullptr;
  Gdiplus::Image* m_pInputBackground = nullptr;
  IAtRdApiManage* m_pToolApi = nullptr;
  IAtStenography* m_pNotes = nullptr;
  int m_filter = kAll;
  bool m_bExpanded = true;
  bool m_bRegistered = false;
};
