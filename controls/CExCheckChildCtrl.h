#pragma once
// CExCheckChildCtrl: the pop-up list of the person chooser. A layered tool window under the chooser
// button that fades in, shows one row per person (the owner mark column on the left, the name on
// the right), scrolls with a picture scroll bar when it holds more than ten people and hides itself
// when it loses activation. The rows point at the caller's PeopleInfo records; the list changes
// their owner flags but never copies or frees them.
#include <string>
#include <vector>

#include "controls/CBaseDrawWnd.h"
#include "controls/CFxListCtrl.h"
#include "controls/CSkinVerticleScrollbar.h"
#include "core/commands/PeopleInfo.h"

// Sent to the chooser button's parent when a person's mark column was clicked: wParam the new
// owner's index, lParam the previous owner's index (-1 when there was none).
constexpr UINT UM_LIST_SELECT = WM_USER + 204;
// Sent by the list to its owner button after a person was chosen, so the button shows that person.
constexpr UINT UM_PERSON_CHOSEN = WM_USER + 205;

class CExCheckChildCtrl : public CBaseDrawWnd {
 public:
  static constexpr int kVisibleRows = 10;
  static constexpr int kMarkWidth = 35;
  static constexpr UINT_PTR kFadeTimer = 1;
  static constexpr UINT kFadeStepMs = 30;
  static constexpr BYTE kRestAlpha = 15;
  static constexpr int kScrollBarId = 1000;

  CExCheckChildCtrl();
  ~CExCheckChildCtrl() override;
  CExCheckChildCtrl(const CExCheckChildCtrl&) = delete;
  CExCheckChildCtrl& operator=(const CExCheckChildCtrl&) = delete;

  // A layered tool-window pop-up owned by owner (the chooser button), at alpha 15, its bar hidden.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* owner);

  void AddStringItem(PeopleInfo* person);
  // FALSE for a person not listed (same GUID) and for the owner.
  BOOL DeleteItem(PeopleInfo* person);
  void DeleteAllItem();
  BOOL GetSelectItem(PeopleInfo* out) const;
  BOOL GetHostPeopleInfo(PeopleInfo* out) const;
  BOOL SetSelectItem(int index);
  BOOL SetHostItem(int index);
  BOOL SetHostItem();
  BOOL ShowWindow(int cmdShow);
  BOOL GetActivate() const { return m_bActive; }
  // The name as shown: the first "-" is dropped, the parts around it joined.
  static std::wstring GetNewNameString(std::wstring name);
  // Sizes the list for its rows (ten at most, with the bar beyond that).
  void MoveRect();
  // The client area less the scroll bar when it shows.
  void GetClientRect(RECT* rect) const;

  int RowCount() const { return static_cast<int>(m_rows.size()); }
  int RowHeight() const { return m_nRowHeight; }
  int TopIndex() const { return m_nTop; }
  int SelectIndex() const { return m_nSelect; }
  int HostIndex() const { return m_nHost; }
  BYTE Alpha() const { return m_alpha; }
  bool BarShown() const { return m_bBarShown; }
  const PeopleInfo& Chosen() const { return m_chosen; }

 protected:
  void DrawBk() override;
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;
  void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint screen) override;
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;

 private:
  struct Row {
    PeopleInfo* person = nullptr;
    bool hovered = false;
  };

  void LoadPictures();
  void FreePictures();
  void DrawFrame(Gdiplus::Graphics& g, const CRect& area);
  void DrawRow(Gdiplus::Graphics& g, int index, int top, int width);
  // The row under a client point, from the top index on; -1 for none.
  int RowAt(CPoint pt) const;
  void ScrollTo(int top);
  void Repaint();
  void NotifyOwnerParent(UINT msg, WPARAM wParam, LPARAM lParam);
  int FindOwner() const;

  std::vector<Row> m_rows;
  int m_nTop = 0;
  int m_nSelect = -1;
  int m_nHost = -1;
  PeopleInfo m_chosen;
  PeopleInfo m_host;
  BYTE m_alpha = kRestAlpha;  // the alpha a showing starts from
  BYTE m_fading = kRestAlpha;
  bool m_bActive = false;
  bool m_bBarShown = false;
  int m_nRowHeight = 28;
  CWnd* m_pOwnerBtn = nullptr;
  CSkinVerticleScrollbar m_bar;
  CFont m_fontName;
  CFont m_fontBig;
  Gdiplus::Image* m_frame[9] = {};
  Gdiplus::Image* m_hover = nullptr;
  Gdiplus::Image* m_mark = nullptr;
  Gdiplus::Image* m_line = nullptr;
  Gdiplus::Image* m_corner = nullptr;
};
