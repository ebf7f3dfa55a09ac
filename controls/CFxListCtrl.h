#pragma once
// CFxListCtrl: an owner-drawn list of one-line items with hover and selection pictures, delete and
// modify buttons on the active item, a picture scroll bar and a tool tip. Clicks on an item, its
// delete button and its modify button are told to the parent window (wParam the index, lParam the
// item's data pointer). Every item gets a serial number of its own that no later item takes, so
// after the parent answered a notice (and may have rebuilt the list meanwhile) the item asked about
// is found again by that number, never by an index or an address that a new item may now hold.
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/CImageHelper.h"
#include "controls/CSkinVerticleScrollbar.h"
#include "platform/base/CString.h"
#include "platform/gdi/AfxDc.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/CWnd.h"
#include "platform/win/ToolTip.h"

constexpr UINT UM_ITEM_CHOSEN = WM_USER + 201;  // posted: the item became the selection
constexpr UINT UM_ITEM_DELETE = WM_USER + 202;  // sent: nonzero reply deletes the item
constexpr UINT UM_ITEM_MODIFY = WM_USER + 8903;  // sent: nonzero reply redraws the item

class CFxListCtrl : public CWnd {
 public:
  enum ENUMTYPE { kText = 1, kTextOther = 2, kPictures = 3 };
  static constexpr UINT kScrollBarId = 1000;

  struct LINST_INFO {
    CStringW text;
    void* data = nullptr;
    RECT itemRect{}, iconRect{}, textRect{}, modifyRect{}, deleteRect{};
    COLORREF ownColor = 0;
    BOOL hovered = FALSE, bodyPressed = FALSE, selected = FALSE;
    BOOL overDelete = FALSE, deletePressed = FALSE, overModify = FALSE, modifyPressed = FALSE;
    BOOL useOwnColor = FALSE, last = FALSE, showDelete = TRUE;
    std::uint64_t serial = 0;  // given by AddString, never reused within the list's life
  };

  CFxListCtrl();
  ~CFxListCtrl() override;
  CFxListCtrl(const CFxListCtrl&) = delete;
  CFxListCtrl& operator=(const CFxListCtrl&) = delete;

  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* param = nullptr) override;

  int AddString(const wchar_t* text, BOOL scrollTo);
  BOOL SetItemString(int index, const wchar_t* text, BOOL scrollTo);
  BOOL DeleteItem(int index);
  void DeleteAllItem();
  int GetCount() const { return static_cast<int>(m_items.size()); }
  BOOL SetDataPtr(int index, void* data);
  BOOL GetDataPtr(int index, void** out) const;
  int FindByDataPtr(void* data) const;
  BOOL SetCurSel(int index);
  int GetCurSel() const { return m_nCurSel; }
  BOOL SetTopIndex(int index, BOOL redraw);
  int GetTopIndex() const { return m_nTopIndex; }
  void SetInitBar();
  BOOL SetIsShowDelBtn(int index, BOOL show);
  void SetTextClor(int index, COLORREF color);
  void SetType(ENUMTYPE type) { m_type = type; }
  void setItemHight(int height);
  void SetItemPadding(int left, int right);
  void SetTitleColor(COLORREF normal, COLORREF selected);
  void AutoLoadImage(BOOL autoLoad) { m_bAutoLoad = autoLoad; }
  void SetBkDC(CDC* dc) { m_pParentDC = dc; }
  void SetDeleImg(CStringW normal, CStringW hover, CStringW pressed);
  void SetModifyImg(CStringW normal, CStringW hover, CStringW pressed);
  void SetAddImg(CStringW normal, CStringW hover, CStringW pressed);
  void SetSelectImg(CStringW path, int left, int right);
  void SetItemHoverImg(CStringW path, int left, int right);
  void SetLineImg(CStringW path);
  void SetIcosImg(CStringW path);
  void SetImageBkStr(const CStringW& path);

  // The item's record, or null for an index outside the list.
  const LINST_INFO* Item(int index) const;
  int GetShowCount() const { return m_nShowCount; }
  int HoverIndex() const { return m_nHover; }
  CSkinVerticleScrollbar& ScrollBar() { return m_bar; }
  CToolTipCtrl& ToolTip() { return m_tip; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  // The tool tip opens beside the hovered row (TTN_SHOW), never over its buttons.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void LoadResourceImg();
  // The client rectangle without the scroll bar while it is shown.
  void GetClientRect(LPRECT rect) const;
  void MoveRect();
  void InitTipCtrl();
  void DrawBk(CDC& dc, const CRect& client);
  void DrawData(CDC& dc, Gdiplus::Graphics& g, const CRect& client);
  void DrawSeleItemData(CDC& dc, Gdiplus::Graphics& g, LINST_INFO& item);
  // Lays the buttons of an item out and draws them when drawing; the width they take from the text.
  int DrawDeleteAndModify(Gdiplus::Graphics* g, LINST_INFO& item);

 private:
  enum Face { kNormal, kHover, kPressed, kFaces };
  using Faces = Gdiplus::Image* [kFaces];

  // Lays out the drawn items (top index .. top index + visible count) for hit tests and drawing.
  void LayoutItems();
  void LayItem(LINST_INFO& item, int index, int top);
  bool Active(const LINST_INFO& item) const { return (item.hovered && m_bTracked) || item.selected; }
  // The index of the item with that serial number, or -1 when it is no longer in the list.
  int IndexOfSerial(std::uint64_t serial) const;
  int LastDrawn() const;
  void UpdateHover(CPoint pt);
  // Mouse tracking on, and the hover marks set for the row and button under pt.
  void FollowPointer(CPoint pt);
  // Below the row on the screen, or above it where the screen ends below.
  void PlaceTipBesideRow(const RECT& row);
  void ClearHover();
  void Repaint();
  static void LoadFaces(Faces& faces, const CStringW& normal, const CStringW& hover, const CStringW& pressed);
  static void FreeFaces(Faces& faces);

  std::vector<std::unique_ptr<LINST_INFO>> m_items;
  int m_nCurSel = -1;
  int m_nHover = -1;
  int m_nPressed = -1;
  std::uint64_t m_nextSerial = 1;
  int m_nShowCount = 0;
  int m_nItemHeight = 0;
  int m_nLeftPad = 8, m_nRightPad = 8;
  int m_nTopIndex = 0;
  CDC* m_pParentDC = nullptr;
  Gdiplus::Image* m_pHoverImg = nullptr;
  Gdiplus::Image* m_pSelectImg = nullptr;
  Gdiplus::Image* m_pLineImg = nullptr;
  Gdiplus::Image* m_pCornerImg = nullptr;
  Faces m_delete = {};
  Faces m_modify = {};
  Faces m_add = {};
  Gdiplus::Image* m_pIconImg = nullptr;
  Gdiplus::Image* m_pBkImg = nullptr;
  CImageHelper m_hoverStretch, m_selectStretch;
  int m_hoverLeft = 0, m_hoverRight = 0, m_selectLeft = 0, m_selectRight = 0;
  CFont m_fontMedium, m_fontBold;
  COLORREF m_normalColor = 0;
  COLORREF m_selectedColor = RGB(245, 217, 172);
  ENUMTYPE m_type = kText;
  BOOL m_bAutoLoad = TRUE;
  BOOL m_bTracked = FALSE;
  CSkinVerticleScrollbar m_bar;
  CToolTipCtrl m_tip;
};
