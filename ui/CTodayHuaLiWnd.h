#pragma once
// Today's almanac panel (panel 1 of the calendar window): the title "今日黄历", a search box for an
// activity word with the common-term arrow and the search button inside it, the collapse arrow, and
// below them the day's suitable, avoid and clash lines (the sub-panel, in a scrolling viewport).
// A search lists, for every term whose classic or modern name holds the word, the days of the
// next 30 on which it is suitable, in the shared result window.
#include "controls/CImageSkinEdit.h"
#include "controls/CSkinButton.h"
#include "controls/CSkinStatic.h"
#include "core/commands/ListTextRecords.h"
#include "ui/CBaseParentWnd.h"
#include "ui/CHlComUseName.h"
#include "ui/CHlResultWnd.h"

class CSubTodayHlDlg;
class CVectWnd;

constexpr UINT IDD_TODAY_HUALI = 130;  // 192 x 64 dialog units
constexpr UINT IDC_HUALI_ARROW = 2;
constexpr UINT IDC_HUALI_TITLE = 1005;
constexpr UINT IDC_HUALI_TERMS = 1006;
constexpr UINT IDC_HUALI_EDIT = 1007;
constexpr UINT IDC_HUALI_SEARCH = 1008;

class CTodayHuaLiWnd : public CBaseParentWnd {
 public:
  static constexpr int kPanelIndex = 1;
  static constexpr int kSearchDays = 30;
  static constexpr const wchar_t* kHint = L"输:相亲、理发等词";

  explicit CTodayHuaLiWnd(CWnd* parent = nullptr) : CBaseParentWnd(IDD_TODAY_HUALI, parent) {}
  ~CTodayHuaLiWnd() override;

  BOOL OnInitDialog() override;
  void InitSkinInfo() override;
  void DrawForeground(BOOL withBackground) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  void SetupSearchBox();
  // The edit's text margins, clear of the drop-down and search buttons inside it.
  void SetSearchBoxMargins();
  void CreateSubPanel();
  // The search of the edit's word (the search button and Enter in the box).
  void SearchAlmanacTerm();
  // Puts the common-term window below (x, y), or beside and above it where the monitor under the
  // cursor ends.
  void PlaceTermPopup(int x, int y);
  // The search box and its buttons shown (expanded) or hidden, the arrow's pictures to match; the
  // calendar window calls it when its settings expand or collapse the panel.
  void ApplyExpandedState(BOOL expanded);

  BOOL IsExpanded() const { return m_bExpanded; }
  CImageSkinEdit& Edit() { return m_edit; }
  CEngComButton& Arrow() { return m_arrow; }
  CEngComButton& TermsButton() { return m_terms; }
  CEngComButton& SearchButton() { return m_search; }
  CHlComUseName& TermWindow() { return m_termWindow; }
  CSubTodayHlDlg* SubPanel() const { return m_pSubPanel; }
  CVectWnd* Viewport() const { return m_pViewport; }
  const COMUSENAME& TermList() const { return m_termList; }

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void ToggleExpanded();
  void OpenTermWindow();
  void SelectEditText();
  RECT ViewportRect();

  CEngComButton m_arrow, m_terms, m_search;
  CSkinStatic m_title;
  CImageSkinEdit m_edit;
  COMUSENAME m_termList;
  CHlComUseName m_termWindow{this};
  bool m_bTermsLoaded = true;
  CHlResultWnd m_resultWnd;
  CSubTodayHlDlg* m_pSubPanel = nullptr;
  CVectWnd* m_pViewport = nullptr;
  Gdiplus::Image* m_pBox = nullptr;
  CWnd* m_pCalendarWnd = nullptr;
  BOOL m_bExpanded = TRUE;
  bool m_bRegistered = false;
};
