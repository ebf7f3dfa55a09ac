/*
 * Declares the message numbers and structures that drive a tree window, and a thin wrapper that
 * sends them. CTreeCtrl adds no fields: its item calls become TVM_ messages, while the items,
 * selection and scroll position live with the window procedure, stored per window handle. The
 * calls therefore need a created window, and an item handle has meaning only in the tree that
 * returned it. Notifications go the other way, as WM_NOTIFY to the parent.
 */
#pragma once
// The tree view ("SysTreeView32"): items under items, expanding and collapsing, one selected item,
// the walk over visible items, item rectangles and hit tests, item height and colours, and the
// notifications TVN_SELCHANGED, TVN_ITEMEXPANDED and NM_CLICK. CTreeCtrl wraps it. The erase step
// fills the background colour and the rows are drawn over whatever it left (a window that erases
// with a picture keeps it); a disabled tree draws its texts grey.
#include "platform/win/CWnd.h"

// An opaque handle: the procedure casts a numeric id to this pointer type, so it must not be
// dereferenced. Null stands for no item.
struct _TREEITEM;
using HTREEITEM = _TREEITEM*;

constexpr const wchar_t* WC_TREEVIEWW = L"SysTreeView32";
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_NOSCROLL = 0x2000;
constexpr UINT TVM_FIRST = 0x1100;
constexpr UINT TVM_DELETEITEM = TVM_FIRST + 1;
constexpr UINT TVM_EXPAND = TVM_FIRST + 2;
constexpr UINT TVM_GETITEMRECT = TVM_FIRST + 4;
constexpr UINT TVM_GETCOUNT = TVM_FIRST + 5;
constexpr UINT TVM_GETINDENT = TVM_FIRST + 6;
constexpr UINT TVM_GETNEXTITEM = TVM_FIRST + 10;
constexpr UINT TVM_SELECTITEM = TVM_FIRST + 11;
constexpr UINT TVM_GETVISIBLECOUNT = TVM_FIRST + 16;
constexpr UINT TVM_HITTEST = TVM_FIRST + 17;
constexpr UINT TVM_ENSUREVISIBLE = TVM_FIRST + 20;
constexpr UINT TVM_SETITEMHEIGHT = TVM_FIRST + 27;
constexpr UINT TVM_GETITEMHEIGHT = TVM_FIRST + 28;
constexpr UINT TVM_SETBKCOLOR = TVM_FIRST + 29;
constexpr UINT TVM_SETTEXTCOLOR = TVM_FIRST + 30;
constexpr UINT TVM_GETBKCOLOR = TVM_FIRST + 31;
constexpr UINT TVM_GETTEXTCOLOR = TVM_FIRST + 32;
constexpr UINT TVM_INSERTITEMW = TVM_FIRST + 50;
constexpr UINT TVM_GETITEMW = TVM_FIRST + 62;
constexpr UINT TVM_SETITEMW = TVM_FIRST + 63;
constexpr UINT TVE_COLLAPSE = 0x1;
constexpr UINT TVE_EXPAND = 0x2;
// Both action bits together, 0x1 | 0x2; the procedure masks the code with 3 and flips the current
// state for this value.
constexpr UINT TVE_TOGGLE = 0x3;
constexpr UINT TVGN_ROOT = 0x0;
constexpr UINT TVGN_NEXT = 0x1;
constexpr UINT TVGN_PREVIOUS = 0x2;
constexpr UINT TVGN_PARENT = 0x3;
constexpr UINT TVGN_CHILD = 0x4;
constexpr UINT TVGN_FIRSTVISIBLE = 0x5;
constexpr UINT TVGN_NEXTVISIBLE = 0x6;
constexpr UINT TVGN_PREVIOUSVISIBLE = 0x7;
constexpr UINT TVGN_CARET = 0x9;
constexpr UINT TVIF_TEXT = 0x1;
constexpr UINT TVIF_PARAM = 0x4;
constexpr UINT TVIF_STATE = 0x8;
constexpr UINT TVIF_CHILDREN = 0x40;
constexpr UINT TVIS_SELECTED = 0x2;
constexpr UINT TVIS_EXPANDED = 0x20;
// The hit test stores exactly one of these values in flags, so they can be compared with ==.
constexpr UINT TVHT_NOWHERE = 0x1;
constexpr UINT TVHT_ONITEMLABEL = 0x4;
constexpr UINT TVHT_ONITEMINDENT = 0x8;
constexpr UINT TVHT_ONITEMBUTTON = 0x10;
constexpr UINT TVHT_ONITEMRIGHT = 0x20;
// These four are markers, not items. Item ids count up from 0x1004, far from these values at the
// top of the address range.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD)))
constexpr int TVN_FIRST = -400;
// -400 - 51 = -451. NMHDR::code is unsigned, so the value is cast on its way into the header.
constexpr int TVN_SELCHANGEDW = TVN_FIRST - 51;
constexpr int TVN_ITEMEXPANDEDW = TVN_FIRST - 55;

// mask tells which fields take part; the others are neither read nor written. On insert and set
// pszText is the input string, on get it is the caller's buffer, with room for cchTextMax
// characters including the terminator.
struct TVITEMW {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
};
// A null hParent means the same as TVI_ROOT, and a null hInsertAfter the same as TVI_LAST.
struct TVINSERTSTRUCTW {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  TVITEMW item;
};
// The caller fills pt in client coordinates; the procedure writes flags and hItem, the latter null
// when no row is hit.
struct TVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
};
// hdr has to stay the first member, because the parent receives a pointer to NMHDR and casts it to
// this type once it knows the code.
struct NMTREEVIEWW {
  NMHDR hdr;
  UINT action;
  TVITEMW itemOld;
  TVITEMW itemNew;
  POINT ptDrag;
};

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  HTREEITEM InsertItem(LPCWSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  // A null item or TVI_ROOT empties the whole tree; otherwise the item goes with everything under
  // it.
  BOOL DeleteItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item))); }
  BOOL Expand(HTREEITEM item, UINT code) { return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item))); }
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
  }
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
  HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  // Null clears the selection. An unknown item gives FALSE and leaves the selection as it was.
  BOOL SelectItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item))); }
  // FALSE when the item sits under a collapsed parent. With textOnly the rectangle covers the
  // label instead of the full row width.
  BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
  HTREEITEM HitTest(CPoint pt, UINT* flags = nullptr) const;
  CStringW GetItemText(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
  // The number of whole rows that fit in the client area, not the number of items showing.
  UINT GetVisibleCount() const { return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT)); }
  // Returns the former height; zero or a negative height changes nothing.
  int SetItemHeight(int height) { return static_cast<int>(SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(height))); }
  int GetItemHeight() const { return static_cast<int>(SendMessage(TVM_GETITEMHEIGHT)); }
  // Returns the former colour, 0xFFFFFFFF if none had been set. Passing that value goes back to
  // the system colour.
  COLORREF SetBkColor(COLORREF c) { return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(c))); }
  COLORREF SetTextColor(COLORREF c) { return static_cast<COLORREF>(SendMessage(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(c))); }
  BOOL EnsureVisible(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item))); }
};
