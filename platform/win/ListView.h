/*
 * Carries both ways of driving the two controls: the raw messages with their structures, and the
 * CHeaderCtrl and CListCtrl wrappers that pack arguments into WPARAM and LPARAM and cast the
 * result back. Rows, columns, selection and scroll position live behind the window handle, so a
 * wrapper holds no copy of them and needs a created window before its methods have anything to act
 * on. Structures travel by address and are often both question and answer, with a mask or an input
 * field telling the control what is wanted. Owner-draw requests run the opposite way, arriving in
 * CListCtrl::OnChildNotify and ending in its virtual DrawItem and MeasureItem.
 */
#pragma once
// The header control ("SysHeader32") and the list view ("SysListView32") in report mode: columns
// kept by its header, items with sub-item texts, data, selection and check states, sorting with a
// compare function, scrolling by rows with a vertical scroll bar (none with LVS_NOSCROLL), column
// alignment, hit tests and rectangles, one selected row with LVS_SINGLESEL, the arrow, page, Home
// and End keys moving the selected row, the header shown or hidden as LVS_NOCOLUMNHEADER changes,
// owner-drawn rows (LVS_OWNERDRAWFIXED) whose height is asked with WM_MEASUREITEM at creation and
// whenever the list is placed or sized (WM_WINDOWPOSCHANGED), and the notifications NM_CLICK,
// NM_KILLFOCUS, LVN_ITEMCHANGED and the header's HDN_BEGINTRACK / HDN_ENDTRACK.
#include "platform/win/CWnd.h"

constexpr const wchar_t* WC_HEADERW = L"SysHeader32";
constexpr const wchar_t* WC_LISTVIEWW = L"SysListView32";
constexpr UINT ODT_LISTVIEW = 102;

// Header.
constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
constexpr UINT HDM_LAYOUT = HDM_FIRST + 5;
constexpr UINT HDM_HITTEST = HDM_FIRST + 6;
constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;
constexpr UINT HDM_INSERTITEMW = HDM_FIRST + 10;
constexpr UINT HDM_GETITEMW = HDM_FIRST + 11;
constexpr UINT HDM_SETITEMW = HDM_FIRST + 12;
constexpr UINT HDI_WIDTH = 0x1;
constexpr UINT HDI_TEXT = 0x2;
constexpr UINT HDI_FORMAT = 0x4;
constexpr UINT HDI_LPARAM = 0x8;
constexpr UINT HHT_NOWHERE = 0x1;
constexpr UINT HHT_ONHEADER = 0x2;
constexpr UINT HHT_ONDIVIDER = 0x4;
// Notification codes are negative while NMHDR::code is unsigned, so cast the code to int before
// comparing it with these.
constexpr int HDN_FIRST = -300;
// The narrow forms, sent by headers of narrow-text windows.
constexpr int HDN_BEGINTRACKA = HDN_FIRST - 6;
constexpr int HDN_ENDTRACKA = HDN_FIRST - 7;
constexpr int HDN_ITEMCHANGEDW = HDN_FIRST - 21;
constexpr int HDN_ITEMCLICKW = HDN_FIRST - 22;
constexpr int HDN_BEGINTRACKW = HDN_FIRST - 26;
constexpr int HDN_ENDTRACKW = HDN_FIRST - 27;
constexpr int HDN_TRACKW = HDN_FIRST - 28;

// Only the fields named by mask take part in a get or set; cxy is the column width in pixels.
struct HDITEMW {
  UINT mask;
  int cxy;
  LPWSTR pszText;
  HBITMAP hbm;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
};
// A question and its answer: prc gives the room available, pwpos receives the place the header
// should take in it.
struct HDLAYOUT {
  RECT* prc;
  WINDOWPOS* pwpos;
};
struct HDHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
};
// The NMHDR must stay the first member, because WM_NOTIFY passes its address and the receiver
// casts that back to the whole structure.
struct NMHEADERW {
  NMHDR hdr;
  int iItem;
  int iButton;
  HDITEMW* pitem;
};

// List view.
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
// Without this style the selected row is highlighted only while the list has the focus.
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
// Keeps both scroll bars away; keys, the wheel and LVM_SCROLL still move the content.
constexpr DWORD LVS_NOSCROLL = 0x2000;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
// Double buffering is how every list view paints here; the bit is kept for those who ask.
constexpr DWORD LVS_EX_DOUBLEBUFFER = 0x00010000;
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
constexpr int LVCFMT_JUSTIFYMASK = 0x0003;
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
// Without this bit the highlight covers only the first column's label.
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0;
constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
constexpr UINT LVM_GETSUBITEMRECT = LVM_FIRST + 56;
constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
constexpr UINT LVM_GETITEMW = LVM_FIRST + 75;
constexpr UINT LVM_SETITEMW = LVM_FIRST + 76;
constexpr UINT LVM_INSERTITEMW = LVM_FIRST + 77;
constexpr UINT LVM_GETCOLUMNW = LVM_FIRST + 95;
constexpr UINT LVM_SETCOLUMNW = LVM_FIRST + 96;
constexpr UINT LVM_INSERTCOLUMNW = LVM_FIRST + 97;
constexpr UINT LVM_GETITEMTEXTW = LVM_FIRST + 115;
constexpr UINT LVM_SETITEMTEXTW = LVM_FIRST + 116;
constexpr UINT LVIF_TEXT = 0x1;
constexpr UINT LVIF_PARAM = 0x4;
constexpr UINT LVIF_STATE = 0x8;
constexpr UINT LVIS_FOCUSED = 0x1;
constexpr UINT LVIS_SELECTED = 0x2;
// These four bits hold a state image number: 0 for none, 1 for an unchecked box, 2 for a checked
// one.
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT LVNI_ALL = 0x0;
constexpr UINT LVNI_FOCUSED = 0x1;
constexpr UINT LVNI_SELECTED = 0x2;
constexpr int LVIR_BOUNDS = 0;
// For column 0 this is the check box area, which has no width when the list shows no check boxes.
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;
constexpr UINT LVCF_FMT = 0x1;
constexpr UINT LVCF_WIDTH = 0x2;
constexpr UINT LVCF_TEXT = 0x4;
constexpr UINT LVCF_SUBITEM = 0x8;
constexpr UINT LVHT_NOWHERE = 0x1;
constexpr UINT LVHT_ONITEMLABEL = 0x4;
constexpr UINT LVHT_ONITEMSTATEICON = 0x8;
// A mask for testing, 0x2 | 0x4 | 0x8, so it matches both the label and the state icon results.
constexpr UINT LVHT_ONITEM = 0xE;
constexpr int LVN_FIRST = -100;
constexpr int LVN_ITEMCHANGED = LVN_FIRST - 1;
// Moves an image number into the LVIS_STATEIMAGEMASK bits: 2 becomes 0x2000.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }

// In a set, stateMask limits which state bits change; in a get, it limits which are reported.
// cchTextMax counts the terminating zero.
struct LVITEMW {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
struct LVCOLUMNW {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
};
// The caller fills pt in client coordinates; the other fields are results, with iItem -1 on a
// miss.
struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};
// Sent with LVN_ITEMCHANGED: uNewState and uOldState are the row's whole state words, so compare
// the two to learn which bit changed.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
// Sent with NM_CLICK, also for a click beside the rows, where iItem is -1.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)

 public:
  int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
  BOOL GetItemRect(int index, LPRECT rect) const {
    return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
  }
  int HitTest(HDHITTESTINFO* info) const { return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
  BOOL Layout(HDLAYOUT* layout) { return static_cast<BOOL>(SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout))); }
};

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // A negative width or subItem leaves that field out of the mask; the control then gives the
  // column a width of 50 pixels.
  int InsertColumn(int index, LPCWSTR heading, int format = 0, int width = -1, int subItem = -1);
  int InsertItem(int index, LPCWSTR text);
  BOOL SetItemText(int item, int subItem, LPCWSTR text);
  CStringW GetItemText(int item, int subItem) const;
  BOOL SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  BOOL SetItemState(int item, UINT state, UINT mask);
  // An index outside the rows yields 0, the same as a row with none of the asked bits set.
  UINT GetItemState(int item, UINT mask) const { return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), mask)); }
  // Goes through SetItemState, so a real change sends LVN_ITEMCHANGED and an item of -1 sets the
  // box of every row.
  BOOL SetCheck(int item, BOOL check = TRUE) { return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK); }
  BOOL GetCheck(int item) const { return ((GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) - 1) != 0; }
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  // The search begins after start, so pass -1 for the first match and then each result in turn
  // until -1 comes back.
  int GetNextItem(int start, UINT flags) const { return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), flags)); }
  BOOL DeleteItem(int item) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item))); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  // The compare function receives the two rows' item data and then this data value, not row
  // indexes, so give the rows their data before sorting.
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
  }
  // Both amounts are pixels, but the vertical one is rounded up to whole rows, away from zero.
  BOOL Scroll(SIZE size) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy)); }
  COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
  BOOL SetBkColor(COLORREF c) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(c))); }
  BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
  BOOL GetSubItemRect(int item, int subItem, int code, CRect& rect) const;
  int HitTest(LVHITTESTINFO* info) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
  int SubItemHitTest(LVHITTESTINFO* info) { return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info))); }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
  // Counts whole rows only, and is 0 when not even one fits under the header.
  int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
  int GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))); }
  BOOL SetColumnWidth(int column, int width) { return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width)); }
  // Sends a mask of 0, which the control takes as all bits: the style is replaced, so combine it
  // with GetExtendedStyle() to add a bit. Returns the former style.
  DWORD SetExtendedStyle(DWORD style) { return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style))); }
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
  // The list's header as a CHeaderCtrl kept by this object.
  CHeaderCtrl* GetHeaderCtrl() const;
  // Called once for each row being painted; itemID is the row index, itemData the row's data and
  // rcItem its full rectangle, which may begin left of the client area.
  virtual void DrawItem(LPDRAWITEMSTRUCT dis) {}
  // The reflected WM_MEASUREITEM of an owner-drawn list: set itemHeight to give every row that height.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT mis) {}

 protected:
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // Mutable because the const GetHeaderCtrl attaches it on demand to the header window the list
  // owns.
  mutable CHeaderCtrl m_header;
};
