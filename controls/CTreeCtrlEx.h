#pragma once
// CTreeCtrlEx: the editable group tree. A tree control that paints every row itself from skin
// pictures: group rows with expand arrows, member rows with an icon, modify and delete pictures on
// the row under the pointer or selected, and "新建" rows that open an in-place edit for the name of
// a new entry. Clicks on the modify and delete pictures and finished entries are sent to the window
// three levels above the tree (the parent of its parent's parent); a tree without such a window
// sends nothing and deletes nothing.
#include <vector>

#include "controls/CEditEx.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/TreeView.h"

// Every row's item data points at one of these. The tree gives meaning to the kinds: -1 a new-entry
// row, 1 a row with an arrow and without modify and delete pictures, -2 a row without those
// pictures that FindItem skips among child rows, anything else a member row. The data value is the
// tree user's, passed back in the notifications.
struct TreeItemData {
  int kind;
  int data;
};

// Sent to the great-grandparent. UM_EDIT_BEGIN (0, 0): a new entry's name was typed (read it with
// GetCurEditItem); reply 0 when it was taken. UM_EDIT_END (1 for a member row else 0, data): the
// delete picture was clicked; for a group or top-level row a non-zero reply deletes the row.
// UM_TREE_ITEM_MODIFY (1 for a member row else 0, data): the modify picture was clicked.
constexpr UINT UM_TREE_ITEM_MODIFY = WM_USER + 502;

class CTreeCtrlEx : public CTreeCtrl {
  DECLARE_DYNAMIC(CTreeCtrlEx)

 public:
  static constexpr UINT kEditId = 100;
  static constexpr int kNewRowKind = -1;
  static constexpr int kArrowKind = 1;
  static constexpr int kPlainKind = -2;
  static constexpr int kNewRowData = -10;

  CTreeCtrlEx();
  ~CTreeCtrlEx() override;
  CTreeCtrlEx(const CTreeCtrlEx&) = delete;
  CTreeCtrlEx& operator=(const CTreeCtrlEx&) = delete;

  // Once after the window exists: the button and line styles, the pictures, the memory surface.
  void LoadItems();
  // A "新建" row as the last child of parent (TVI_ROOT: the top level) with a record the tree owns.
  HTREEITEM AddBtnGroup(HTREEITEM parent);
  // Depth first from start through its following siblings: the first row whose data is the value
  // and that, with topLevel non-zero, has no parent, or, with zero, has one and is not of kind -2.
  // A row without item data ends the search of its run of siblings; the data -1 finds nothing.
  HTREEITEM FindItem(HTREEITEM start, int data, int topLevel);
  // The same walk: the first row that has a parent and exactly this text.
  HTREEITEM FindItem(HTREEITEM start, const CStringW& text);
  // start when it has a parent; else the first child of the first row with children among start
  // and its following siblings; null when none.
  HTREEITEM FindFirstSunItem(HTREEITEM start);
  void GetStrNewAddItem(CStringW& text) const { text = m_entered; }
  HTREEITEM GetCurEditItem(CStringW& text) const;
  // The row of the last modify or delete click and its text; null (text unchanged) when none.
  HTREEITEM GetCuOptItem(CStringW& text) const;
  virtual void ImageFromIDResource();

  BOOL PreTranslateMessage(MSG* msg) override;

  CEditEx& Edit() { return *m_pEdit; }
  CRect DeleteRect() const { return m_rcDelete; }
  CRect ModifyRect() const { return m_rcModify; }
  CRect ArrowRect() const { return m_rcArrow; }
  HTREEITEM HoverItem() const { return m_hover; }

 protected:
  enum Picture {
    kBack, kRowNormal, kRowHover, kRowSelected,
    kCollapsed1, kCollapsed2, kCollapsed3, kExpanded1, kExpanded2, kExpanded3,
    kNewRow, kNewRowHover, kMemberIcon,
    kDelete1, kDelete2, kDelete3, kModify1, kModify2, kModify3,
    kPictures
  };

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnLButtonDblClk(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint screen) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  Gdiplus::Image* m_pictures[kPictures] = {};

 private:
  TreeItemData* Record(HTREEITEM item) const;
  int KindOf(HTREEITEM item) const;
  int DataOf(HTREEITEM item) const;
  // A row without children that has a parent.
  bool IsMemberRow(HTREEITEM item) const;
  bool HasArrow(HTREEITEM item) const;
  bool Exists(HTREEITEM item) const;
  // The window three levels up, or null when a level is missing.
  CWnd* NotifiedWindow() const;
  LRESULT NotifyUp(UINT msg, WPARAM wParam, LPARAM lParam) const;
  // Stored rows that a deletion took away are forgotten.
  void ForgetDeletedRows();

  // A row's text and where it goes; texts are drawn after the pictures.
  struct RowText {
    CRect rect;
    CStringW text;
  };
  void DrawBk(Gdiplus::Graphics& g, const CRect& client);
  // Every visible row from the first shown one down to the client's bottom.
  void DrawItems(Gdiplus::Graphics& g, const CRect& client, std::vector<RowText>& texts);
  void DrawRow(Gdiplus::Graphics& g, HTREEITEM item, CRect text, const CRect& client, int rowHeight,
               std::vector<RowText>& texts);
  // The picture of a three-state set: -3 pressed, -2 with the pointer over it (both only on the
  // hover row with the pointer inside), else -1.
  Gdiplus::Image* StatePicture(Picture first, bool hoverRow, bool pressed, bool over) const;
  void MakeEdit();
  LRESULT OnEditBegin();
  LRESULT OnEditEnd();
  void HideEdit();

  CDC m_memDC;
  CBitmap m_memBitmap;
  HGDIOBJ m_oldBitmap = nullptr;
  CFont m_font;
  CEditEx* m_pEdit;
  std::vector<TreeItemData*> m_ownRecords;
  std::vector<HTREEITEM> m_groupsWithNewRow;
  CStringW m_entered;
  HTREEITEM m_hover = nullptr;
  HTREEITEM m_clicked = nullptr;
  HTREEITEM m_edited = nullptr;
  HTREEITEM m_operated = nullptr;
  HTREEITEM m_rootNewRow = nullptr;
  CRect m_rcEdit;
  CRect m_rcDelete;
  CRect m_rcModify;
  CRect m_rcArrow;
  bool m_bMouseInside = false;
  bool m_bOverDelete = false;
  bool m_bOverModify = false;
  bool m_bOverArrow = false;
  bool m_bDeletePressed = false;
  bool m_bModifyPressed = false;
  bool m_bArrowPressed = false;
  bool m_bOverNewRow = false;
  bool m_bRootNewRowAdded = false;
  bool m_bEnding = false;   // an entry is being finished (hiding the edit may end it again)
  bool m_bClosing = false;  // the window is being destroyed: the edit's last messages are ignored
};
