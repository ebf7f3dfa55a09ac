/*
 * Paints a drop-down combo box from pictures: the field, its arrow and the rows of the open list.
 * m_text is what the field shows; it is kept apart from the control's own selection, so each path
 * that changes the selection has to update it as well. ComposeField draws the field for both
 * OnPaint and DrawItem, so the two look the same. The pictures and list colours are loaded in the
 * constructor, before TakeOverDropList hands those colours to the subclassed list window.
 */
#include "controls/CExComboBox.h"

#include <set>

#include "controls/CImageHelper.h"
#include "controls/CMemDC.h"
#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

namespace {

constexpr int kFrameCap = 8;
constexpr int kTextInset = 3;
constexpr int kItemTextLeft = 2;
// The arrow's pictures by state: normal (-1), pressed (-2), hover (-3).
constexpr const wchar_t* kArrowNames[] = {L"Image/Normal/Dialog/滚动条-下-1.png", L"Image/Normal/Dialog/滚动条-下-2.png",
                                          L"Image/Normal/Dialog/滚动条-下-3.png"};
constexpr const wchar_t* kFrameName = L"Image/Normal/Parvel/输入框.png";
// The open list's chosen row, the row under the pointer, is lit as a menu's selected item is.
constexpr const wchar_t* kRowHighlightName = L"Image/Normal/Dialog/menuhover.png";
constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kHighlightTextColor = RGB(255, 255, 255);

// The colour of one pixel of a picture, or the fallback without the picture.
COLORREF PixelOf(Gdiplus::Image* picture, int x, int y, COLORREF fallback) {
  // Gdiplus::Image can't be asked for a pixel, so a bitmap of one pixel is cut out and read; it is
  // deleted here.
  Gdiplus::Bitmap* one = skindraw::CopyArea(picture, x, y, 1, 1);
  if (!one) return fallback;
  Gdiplus::Color c;
  const bool read = one->GetPixel(0, 0, &c) == Gdiplus::Ok;
  delete one;
  return read ? RGB(c.GetR(), c.GetG(), c.GetB()) : fallback;
}

}  // namespace

CExComboBox::CExComboBox() {
  LOGFONTW lf{};
  lf.lfHeight = 14;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  wcscpy(lf.lfFaceName, L"Arial");
  m_font.CreateFontIndirect(&lf);
  LoadImageRes();
}

CExComboBox::~CExComboBox() { FreeInitData(); }

void CExComboBox::LoadImageRes() {
  for (int i = 0; i < 3; ++i) skindraw::Replace(m_arrows[i], LoadSkinPicture(kArrowNames[i]));
  skindraw::Replace(m_pFrame, LoadSkinPicture(kFrameName));
  skindraw::Replace(m_pRowHighlight, LoadSkinPicture(kRowHighlightName));
  // The list is paper as the middle of the field, edged as the field's rim.
  const int w = skindraw::Width(m_pFrame), h = skindraw::Height(m_pFrame);
  // For a frame picture of 200 by 30 the paper colour comes from pixel (100, 15) and the rim
  // colour from (0, 15). If the picture can't be read, the rim keeps its present value.
  m_listPaper = PixelOf(m_pFrame, w / 2, h / 2, m_itemBackground);
  m_listRim = PixelOf(m_pFrame, 0, h / 2, m_listRim);
}

void CExComboBox::FreeInitData() {
  for (auto*& p : m_arrows) skindraw::Replace(p, nullptr);
  skindraw::Replace(m_pFrame, nullptr);
  skindraw::Replace(m_pRowHighlight, nullptr);
}

// Forces the styles the drawing depends on: owner draw brings the MeasureItem and DrawItem calls,
// and CBS_HASSTRINGS makes GetLBText return the text. CBS_DROPDOWNLIST contains the bits of the
// other two combo kinds, so it wins whatever kind the caller asked for.
BOOL CExComboBox::PreCreateWindow(CREATESTRUCTW& cs) {
  cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_HASSTRINGS |
              CBS_OWNERDRAWVARIABLE | CBS_DROPDOWNLIST;
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return CComboBox::PreCreateWindow(cs);
}

void CExComboBox::PreSubclassWindow() {
  CComboBox::PreSubclassWindow();
  TakeOverDropList();  // a combo box from a dialog template has its list already
}

int CExComboBox::OnCreate(LPCREATESTRUCT cs) {
  const int r = CComboBox::OnCreate(cs);
  // A box made by Create has no list window yet in PreSubclassWindow; it exists only after the
  // base handler has run.
  TakeOverDropList();
  return r;
}

// Called from both ways a box comes into being. It does nothing when the list is already
// subclassed or not there yet, so repeated calls do no harm.
void CExComboBox::TakeOverDropList() {
  if (m_dropList.GetSafeHwnd() || !GetSafeHwnd()) return;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!::GetComboBoxInfo(m_hWnd, &info) || !info.hwndList) return;
  m_dropList.SubclassWindow(info.hwndList);
  m_dropList.SetColors(m_listPaper, m_listRim);
}

void CExComboBox::RefreshNow() {
  if (!GetSafeHwnd()) return;
  Invalidate();
  UpdateWindow();
}

// Changes only the drawn text, not the selection; the next selection change replaces it.
void CExComboBox::SetEditText(const CStringW& text) {
  m_text = text;
  if (GetSafeHwnd()) Invalidate(TRUE);
}

BOOL CExComboBox::EnableWindow(BOOL enable) {
  const BOOL r = CComboBox::EnableWindow(enable);
  if (GetSafeHwnd()) {
    skindraw::Replace(m_pFrame, LoadSkinPicture(kFrameName));
    Invalidate(TRUE);
  }
  return r;
}

void CExComboBox::SetItmHight(int height) {
  const UINT h = static_cast<UINT>(height) & 0xFFFF;
  // Index -1 stands for the field itself. The rows have heights of their own, so a row added later
  // starts with the height from MeasureItem until this is called again.
  SetItemHeight(-1, h);
  for (int i = 0; i < GetCount(); ++i) SetItemHeight(i, h);
}

int CExComboBox::SetCurSel(int index) {
  // Clearing the selection returns 0, not CB_ERR as the plain message would.
  if (index == -1) {
    m_text.Empty();
    SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
    return 0;
  }
  // CB_SETCURSEL sends no CBN_SELCHANGE, so OnChildNotify won't fetch the text and it has to be
  // done here.
  if (index >= 0 && index < GetCount()) GetLBText(index, m_text);
  RefreshNow();
  return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}

// CB_SELECTSTRING finds prefixes regardless of case and starts after the given item, so each hit
// is compared exactly. With "x", "abc", "ab" and start 0, looking for "ab" meets item 1, rejects
// it and returns 2. Looking for "a" meets 1, 2 and then 1 again, which ends the search with -1.
int CExComboBox::SelectString(int start, const wchar_t* text) {
  if (start < 0 || !text) return -1;
  std::set<int> examined;
  int found = static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
  // The prefix search wraps to the top: stop at the first item met twice.
  while (found != CB_ERR && examined.insert(found).second) {
    CStringW item;
    GetLBText(found, item);
    if (item == text) {
      m_text = item;
      RefreshNow();
      return found;
    }
    found = static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(found), reinterpret_cast<LPARAM>(text)));
  }
  // The prefix search left some other item selected on its way: no item is chosen, so the list
  // opens at its top instead of at the last item examined.
  SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
  m_text.Empty();
  RefreshNow();
  return -1;
}

// The DC is borrowed and used at each painting, so it must outlive this control or be replaced.
// Null is ignored and keeps the previous one.
void CExComboBox::SetParentDc(CDC* dc) {
  if (dc) m_pParentDC = dc;
}

// Builds the field in layers: plain fill, the parent's picture, the frame, then the text. The
// parent's picture is taken from just where the control lies, so the background runs on wherever
// the frame lets it through.
void CExComboBox::ComposeField(CDC& dc, const CRect& client) {
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kTextColor);
  dc.FillSolidRect(&client, m_itemBackground);
  if (m_pParentDC && m_pParentDC->GetSafeHdc()) {
    CRect r;
    GetWindowRect(&r);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
    dc.BitBlt(0, 0, client.Width(), client.Height(), m_pParentDC, r.left, r.top, SRCCOPY);
  }
  if (Gdiplus::Bitmap* frame = CImageHelper::TranferSplitImage(m_pFrame, client, kFrameCap, kFrameCap)) {
    Gdiplus::Graphics g(dc.GetSafeHdc());
    g.DrawImage(frame, 0, 0, client.Width(), client.Height());
    // The bitmap made for this size belongs to the caller and is freed at each painting.
    delete frame;
  }
  CFont* old = dc.SelectObject(&m_font);
  dc.TextOut(client.left + kTextInset, client.top + kTextInset, m_text);
  dc.SelectObject(old);
}

// The normal picture's size is used for every state, so the arrow doesn't move when its look
// changes. It starts one scroll bar width from the right edge; at a client height of 24, a picture
// 10 high is placed at 7.
void CExComboBox::DrawRightBtn(CDC& dc, const CRect& client) {
  Gdiplus::Image* normal = m_arrows[0];
  const int w = skindraw::Width(normal), h = skindraw::Height(normal);
  const int left = client.right - GetSystemMetrics(SM_CXVSCROLL);
  Gdiplus::Graphics g(dc.GetSafeHdc());
  skindraw::Stretch(g, m_arrows[m_arrowState], left, (client.Height() - h) / 2, w, h);
}

void CExComboBox::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  // Declared after dc and so destroyed before it, while the target is still valid.
  CMemDC mem(&dc, client.Width(), client.Height());
  ComposeField(mem, client);
  DrawRightBtn(mem, client);
}

void CExComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kItemHeight; }

void CExComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  // The system passes -1 as the item when there is nothing to draw, as in an empty box.
  if (static_cast<int>(dis->itemID) < 0) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect item(dis->rcItem);
  dc->FillSolidRect(&item, m_itemBackground);
  CStringW text;
  GetLBText(static_cast<int>(dis->itemID), text);
  // Here the system wants the field, not a list row. The whole field is composed off screen and
  // copied so that an item rectangle starting at (3, 3) puts its corner at (0, 0).
  if (dis->itemState & ODS_COMBOBOXEDIT) {
    m_text = text;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) return;
    CDC field;
    CBitmap bitmap;
    field.CreateCompatibleDC(dc);
    bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height());
    HGDIOBJ old = field.SelectObject(static_cast<HGDIOBJ>(bitmap.GetSafeHandle()));
    ComposeField(field, client);
    dc->BitBlt(item.left - kTextInset, item.top - kTextInset, client.Width(), client.Height(), &field, 0, 0, SRCCOPY);
    // The bitmap has to be out of the DC before both are destroyed at the end of the block.
    field.SelectObject(old);
    return;
  }
  DrawListRow(*dc, item, text, (dis->itemState & ODS_SELECTED) != 0);
  // The selection field follows the list.
  if (dis->itemState & ODS_FOCUS) {
    RefreshNow();
  } else {
    Invalidate();
  }
}

void CExComboBox::DrawListRow(CDC& dc, const CRect& row, const CStringW& text, bool selected) {
  dc.FillSolidRect(&row, m_listPaper);
  if (selected) {
    // Without the highlight picture the chosen row is filled with a plain colour, since its white
    // text needs a darker ground.
    if (skindraw::Width(m_pRowHighlight) > 0) {
      Gdiplus::Graphics g(dc.GetSafeHdc());
      skindraw::Stretch(g, m_pRowHighlight, row.left, row.top, row.Width(), row.Height());
    } else {
      dc.FillSolidRect(&row, m_selectColor);
    }
  }
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(selected ? kHighlightTextColor : kTextColor);
  CFont* old = dc.SelectObject(&m_font);
  dc.TextOut(row.left + kItemTextLeft, row.top, text);
  dc.SelectObject(old);
}

// MFC reflects the parent's WM_COMMAND here, so the text follows the user's choice without help
// from the parent. The base call still passes the message on.
BOOL CExComboBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
    // The field shows the new selection (the system draws the field for it).
    const int sel = GetCurSel();
    if (sel >= 0) GetLBText(sel, m_text);
    Invalidate();
  }
  return CComboBox::OnChildNotify(msg, wParam, lParam, result);
}

// The state is an index into m_arrows: 0 normal, 1 pressed, 2 hover. The repaint is immediate, so
// the mouse handlers show the new look before their base call.
void CExComboBox::SetArrowState(int state) {
  m_arrowState = state;
  RefreshNow();
}

void CExComboBox::OnLButtonDown(UINT flags, CPoint pt) {
  m_bPressed = true;
  SetArrowState(1);
  CComboBox::OnLButtonDown(flags, pt);
}

void CExComboBox::OnLButtonUp(UINT flags, CPoint pt) {
  m_bPressed = false;
  SetArrowState(0);
  CComboBox::OnLButtonUp(flags, pt);
}

void CExComboBox::OnMouseMove(UINT flags, CPoint pt) {
  if (!m_bTracking) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE | TME_HOVER, m_hWnd, HOVER_DEFAULT};
    // Requested once per visit, as the leave notice comes only once; OnMouseLeave clears the flag
    // so the next visit asks again.
    m_bTracking = TrackMouseEvent(&tme) != FALSE;
  }
  SetArrowState(2);
  CComboBox::OnMouseMove(flags, pt);
}

void CExComboBox::OnMouseLeave() {
  m_bTracking = false;
  SetArrowState(0);
}
