#include "controls/CSkinListCtrl.h"

#include <cstdlib>

#include "controls/EngComPictures.h"
#include "controls/SkinDraw.h"

namespace {

constexpr int kTextLeft = 5;
constexpr int kRowPadding = 4;
constexpr int kDefaultColumnWidth = 100;
// A cell's text is read into a buffer of this many characters, the terminator included.
constexpr int kCellTextMax = 248;
constexpr UINT kTextFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// Ascending by item data; equal data compare equal, so such items keep their order.
int CompareItemData(LPARAM first, LPARAM second, LPARAM) {
  if (first > second) return 1;
  return first < second ? -1 : 0;
}

}  // namespace

CSkinListCtrl::~CSkinListCtrl() {
  for (auto* p : {&m_pUp, &m_pDown, &m_pTrack, &m_pThumb}) skindraw::Replace(*p, nullptr);
}

void CSkinListCtrl::PreSubclassWindow() {
  ModifyStyle(WS_BORDER, LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED);
  CListCtrl::PreSubclassWindow();
}

void CSkinListCtrl::Init(bool header, bool simple, bool) {
  if (!GetSafeHwnd()) return;
  m_bSimple = simple;
  InitializeFlatSB(m_hWnd);
  FlatSB_ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
  FlatSB_EnableScrollBar(m_hWnd, SB_BOTH, ESB_DISABLE_BOTH);
  // The list view fills the area below its rows itself: in the list's background colour.
  CListCtrl::SetBkColor(m_bkColor);
  if (simple) {
    ModifyStyle(0, LVS_NOCOLUMNHEADER);
    CRect client;
    GetClientRect(&client);
    InsertColumn(0, L"ITEM", LVCFMT_LEFT, client.Width() > 0 ? client.Width() : kDefaultColumnWidth);
  } else {
    if (!header) ModifyStyle(0, LVS_NOCOLUMNHEADER);
    HWND headerWnd = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (headerWnd && !m_header.GetSafeHwnd() && m_header.SubclassWindow(headerWnd)) {
      m_header.m_pListCtrl = this;
      m_header.SetPic(L"/controls/SkinListBox/header_bk.png", L"/controls/SkinListBox/header_cut.png",
                      L"/controls/SkinListBox/turn_down-1.png");
    }
  }
  CreateVertScroll();
}

void CSkinListCtrl::SetBkColor(COLORREF color) {
  m_bkColor = color;
  if (GetSafeHwnd()) CListCtrl::SetBkColor(color);
}

void CSkinListCtrl::SetSelColor(COLORREF text, COLORREF back) {
  m_selTextColor = text;
  m_selBkColor = back;
}

bool CSkinListCtrl::HasScrollPictures() const {
  for (Gdiplus::Image* p : {m_pUp, m_pDown, m_pTrack, m_pThumb})
    if (skindraw::Width(p) == 0) return false;
  return true;
}

void CSkinListCtrl::CreateVertScroll() {
  CWnd* parent = GetParent();
  if (!HasScrollPictures() || m_scrollBar.GetSafeHwnd() || !parent) return;
  CRect window;
  GetWindowRect(&window);
  parent->ScreenToClient(&window);
  const CRect place(window.right, window.top, window.right + m_nScrollWidth, window.bottom);
  if (!m_scrollBar.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, place, parent, kScrollBarId)) return;
  m_scrollBar.m_pList = this;
  m_scrollBar.Init(m_pUp, m_pDown, m_pTrack, m_pThumb);
  m_scrollBar.UpdateThumbPosition();
}

void CSkinListCtrl::UpdateList() {
  if (!GetSafeHwnd()) return;
  Invalidate(FALSE);
  if (CWnd* parent = GetParent()) {
    CRect window;
    GetWindowRect(&window);
    parent->ScreenToClient(&window);
    parent->InvalidateRect(&window, FALSE);
  }
}

int CSkinListCtrl::AddString(const wchar_t* text) { return InsertItem(GetItemCount(), text ? text : L""); }

int CSkinListCtrl::InsertString(int index, const wchar_t* text) { return InsertItem(index, text ? text : L""); }

int CSkinListCtrl::SetCurSel(int index) {
  if (index == -1) {
    const int selected = GetCurSel();
    if (selected >= 0) SetItemState(selected, 0, LVIS_SELECTED);
    return 0;
  }
  if (index < 0 || index >= GetItemCount()) return FALSE;
  return SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
}

void CSkinListCtrl::GetItemText(CStringW& out) const {
  const int selected = GetCurSel();
  out = selected >= 0 ? GetItemText(selected, 0) : CStringW();
}

void CSkinListCtrl::GetItemText(int index, CStringW& out) const { out = GetItemText(index, 0); }

void CSkinListCtrl::SetLineFont(int column, CFont& font) {
  m_nLineFontColumn = column;
  LOGFONTW lf{};
  if (!font.GetSafeHandle() || !font.GetLogFont(&lf)) return;
  m_lineFont.DeleteObject();
  m_lineFont.CreateFontIndirect(&lf);
}

void CSkinListCtrl::Sort(int) { SortItems(CompareItemData, 0); }

HGDIOBJ CSkinListCtrl::RowFont() const {
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
  return font ? font : GetStockObject(DEFAULT_GUI_FONT);
}

void CSkinListCtrl::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  LOGFONTW lf{};
  if (GetObjectW(RowFont(), sizeof lf, &lf) == 0) return;
  mis->itemHeight = static_cast<UINT>(std::abs(lf.lfHeight) + kRowPadding);
}

void CSkinListCtrl::OnSetFont(CFont* font, BOOL redraw) {
  CListCtrl::OnSetFont(font, redraw);
  // The list view measures its rows again when it is placed.
  CRect window;
  GetWindowRect(&window);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&window);
  WINDOWPOS pos{m_hWnd, nullptr, window.left, window.top, window.Width(), window.Height(),
                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER};
  SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void CSkinListCtrl::DrawCell(CDC& dc, const CRect& cell, const CStringW& text, bool selected) {
  dc.FillSolidRect(&cell, selected ? m_selBkColor : m_bkColor);
  dc.SetTextColor(selected ? m_selTextColor : m_textColor);
  dc.SetBkMode(TRANSPARENT);
  CRect textRect(cell.left + kTextLeft, cell.top, cell.right, cell.bottom);
  dc.DrawText(text, &textRect, kTextFormat);
}

void CSkinListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  const int item = static_cast<int>(dis->itemID);
  const bool selected = (dis->itemState & ODS_SELECTED) != 0;
  // Rows are drawn in the font they were measured by.
  const HGDIOBJ oldFont = ::SelectObject(dis->hDC, RowFont());
  if (m_bSimple) {
    DrawCell(*dc, CRect(dis->rcItem), GetItemText(item, 0), selected);
    ::SelectObject(dis->hDC, oldFont);
    return;
  }
  const HWND headerWnd = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  const int columns = static_cast<int>(::SendMessageW(headerWnd, HDM_GETITEMCOUNT, 0, 0));
  for (int column = 0; column < columns; ++column) {
    wchar_t text[kCellTextMax] = {0};
    LVITEMW lv{LVIF_TEXT, item, column, 0, 0, text, kCellTextMax, 0, 0, 0};
    SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
    CRect cell;
    if (!GetSubItemRect(item, column, LVIR_LABEL, cell)) continue;
    const bool lineFont = column == m_nLineFontColumn && m_lineFont.GetSafeHandle();
    CFont* old = lineFont ? dc->SelectObject(&m_lineFont) : nullptr;
    DrawCell(*dc, cell, CStringW(text), selected);
    if (lineFont) dc->SelectObject(old);
  }
  ::SelectObject(dis->hDC, oldFont);
}

void CSkinListCtrl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  CListCtrl::OnNcCalcSize(calcValidRects, params);
  if (!params) return;
  // The native scroll bars keep their state (the picture bar reads it) but get no room.
  RECT& client = params->rgrc[0];
  const DWORD style = GetStyle();
  if (style & WS_VSCROLL) {
    if (GetExStyle() & WS_EX_LEFTSCROLLBAR)
      client.left -= GetSystemMetrics(SM_CXVSCROLL);
    else
      client.right += GetSystemMetrics(SM_CXVSCROLL);
  }
  if (style & WS_HSCROLL) client.bottom += GetSystemMetrics(SM_CYHSCROLL);
}

BOOL CSkinListCtrl::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, m_bkColor);
  return TRUE;
}

BOOL CSkinListCtrl::OnMouseWheel(UINT flags, short delta, CPoint screen) {
  // The list scrolls first, so that the thumb shows where it went.
  const BOOL r = CListCtrl::OnMouseWheel(flags, delta, screen);
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.UpdateThumbPosition();
  return r;
}

BOOL CSkinListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == 0) {
    const int code = static_cast<int>(hdr->code);
    if (code == HDN_BEGINTRACKW || code == HDN_BEGINTRACKA) m_header.SetTracking(true);
    if (code == HDN_ENDTRACKW || code == HDN_ENDTRACKA) m_header.SetTracking(false);
  }
  return CListCtrl::OnNotify(wParam, lParam, result);
}

CEngComListBox::CEngComListBox() : m_runPath(EngComPictures::RunPath()) {
  const CStringW folder = m_runPath + m_root + m_style;
  m_pUp = Gdiplus::Image::FromFile((folder + m_upName).GetString());
  m_pDown = Gdiplus::Image::FromFile((folder + m_downName).GetString());
  m_pTrack = Gdiplus::Image::FromFile((folder + m_trackName).GetString());
  m_pThumb = Gdiplus::Image::FromFile((folder + m_thumbName).GetString());
}

void CEngComListBox::SetStyle(CStringW&, DWORD) {}
