#include "controls/IndexListBase.h"

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

IMPLEMENT_DYNAMIC(IndexListBase, CWnd)

namespace {

constexpr int kTitleFontHeight = 14;
constexpr int kItemFontHeight = 13;

void LoadInto(Gdiplus::Image*& slot, const CStringW& path) {
  skindraw::Replace(slot, path.IsEmpty() ? nullptr : LoadSkinPicture(path));
}

}  // namespace

IndexListBase::IndexListBase(int selection, COLORREF titleColour)
    : m_selection(selection), m_titleColour(titleColour) {
  skindraw::MakeSongFont(m_titleFont, kTitleFontHeight, FW_SEMIBOLD);
  skindraw::MakeSongFont(m_itemFont, kItemFontHeight, FW_SEMIBOLD);
}

IndexListBase::~IndexListBase() {
  if (GetSafeHwnd()) DestroyWindow();
  skindraw::DropMemorySurface(m_memDC, m_memBitmap, m_oldBitmap);
  for (Entry& e : m_entries) skindraw::Replace(e.icon, nullptr);
  for (Gdiplus::Image** slot : {&m_pItemNormal, &m_pItemHover, &m_pItemPressed, &m_pTitleLeft, &m_pTitleMiddle,
                                &m_pTitleRight, &m_pPanel})
    skindraw::Replace(*slot, nullptr);
}

BOOL IndexListBase::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, L"", style, rect, parent, id);
}

void IndexListBase::Repaint() {
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void IndexListBase::SetTitlePath(CStringW left, CStringW middle, CStringW right) {
  if (left.IsEmpty() || middle.IsEmpty() || right.IsEmpty()) return;
  m_titlePaths[0] = left;
  m_titlePaths[1] = middle;
  m_titlePaths[2] = right;
  ImageFromTitleResource();
  Repaint();
}

void IndexListBase::SetTitlePicPath(CStringW panel) {
  if (panel.IsEmpty()) return;
  m_panelPath = panel;
  ImageFromTitleBkResource();
  Repaint();
}

void IndexListBase::SetItemPicPath(CStringW normal, CStringW hover, CStringW pressed) {
  if (normal.IsEmpty()) return;
  m_itemPaths[0] = normal;
  m_itemPaths[1] = hover;
  m_itemPaths[2] = pressed;
  ImageFromItemBkResource();
  Repaint();
}

void IndexListBase::SetIndexFilePath(CStringW folder) { m_iconFolder = folder; }

void IndexListBase::AddItemButton(CStringW text) {
  // The entries live in a fixed array: a 21st entry is refused instead of written past its end.
  if (text.IsEmpty() || m_count >= kMaxEntries) return;
  Entry& e = m_entries[m_count];
  e.text = text;
  LoadInto(e.icon, m_iconFolder + text + L".png");
  e.rect.SetRectEmpty();
  ++m_count;
  Repaint();
}

void IndexListBase::SetIndexItem(int index) {
  if (index < -1 || index >= kMaxEntries) return;
  m_selection = index;
  Repaint();
}

void IndexListBase::SetTitleText(CStringW text) {
  m_titleText = text;
  Repaint();
}

void IndexListBase::SetBkColor(COLORREF colour) {
  m_bkColour = colour;
  Repaint();
}

void IndexListBase::SetTitleColor(COLORREF colour) {
  m_titleColour = colour;
  Repaint();
}

int IndexListBase::CheckPosition(CPoint point) const {
  for (int i = 0; i < m_count; ++i)
    if (m_entries[i].rect.PtInRect(point)) return i;
  return -1;
}

CRect IndexListBase::ItemRect(int index) const { return ValidEntry(index) ? m_entries[index].rect : CRect(); }

void IndexListBase::ImageFromTitleResource() {
  LoadInto(m_pTitleLeft, m_titlePaths[0]);
  LoadInto(m_pTitleMiddle, m_titlePaths[1]);
  LoadInto(m_pTitleRight, m_titlePaths[2]);
}

void IndexListBase::ImageFromTitleBkResource() { LoadInto(m_pPanel, m_panelPath); }

void IndexListBase::ImageFromItemBkResource() {
  LoadInto(m_pItemNormal, m_itemPaths[0]);
  LoadInto(m_pItemHover, m_itemPaths[1]);
  LoadInto(m_pItemPressed, m_itemPaths[2]);
}

Gdiplus::Image* IndexListBase::Picture(Look look) const {
  switch (look) {
    case Look::kHover: return m_pItemHover;
    case Look::kPressed: return m_pItemPressed;
    default: return m_pItemNormal;
  }
}

void IndexListBase::DrawPicture(Gdiplus::Image* picture, const CRect& rect) {
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  skindraw::Stretch(g, picture, rect.left, rect.top, rect.Width(), rect.Height());
}

void IndexListBase::DrawPicture(Gdiplus::Image* picture, int x, int y) {
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  skindraw::AtOwnSize(g, picture, x, y);
}

void IndexListBase::DrawLabel(const CStringW& text, CRect rect, COLORREF colour, CFont& font, UINT format) {
  m_memDC.SetBkMode(TRANSPARENT);
  m_memDC.SetTextColor(colour);
  CFont* old = m_memDC.SelectObject(&font);
  m_memDC.DrawText(text, &rect, format);
  m_memDC.SelectObject(old);
}

void IndexListBase::SetBkPic() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  {
    CClientDC dc(this);
    skindraw::MakeMemorySurface(m_memDC, m_memBitmap, m_oldBitmap, client.Width(), client.Height(), &dc);
  }
  if (!m_memDC.GetSafeHdc()) return;
  DrawFrame(client);
  for (int i = 0; i < m_count; ++i) DrawComeBackItem(i);
  DrawOverEntries(client);
}

void IndexListBase::DrawComeBackItem(int index) {
  if (!m_memDC.GetSafeHdc() || !ValidEntry(index) || m_entries[index].rect.IsRectEmpty()) return;
  DrawEntry(index, Role::kNormal);
}

void IndexListBase::DrawOverItem(int index) {
  if (!m_memDC.GetSafeHdc() || !ValidEntry(index) || m_entries[index].rect.IsRectEmpty() || !m_hasCurrent) return;
  DrawEntry(index, Role::kOver);
}

void IndexListBase::DrawSelItem() {
  if (!m_memDC.GetSafeHdc() || !ValidEntry(m_selection) || m_entries[m_selection].rect.IsRectEmpty()) return;
  DrawEntry(m_selection, Role::kSelected);
}

BOOL IndexListBase::OnEraseBkgnd(CDC* dc) {
  SetBkPic();
  if (!m_memDC.GetSafeHdc()) return TRUE;
  if (ShowsHover()) DrawOverItem(m_hover);
  DrawSelItem();
  CRect client;
  GetClientRect(&client);
  dc->BitBlt(0, 0, client.Width(), client.Height(), &m_memDC, 0, 0, SRCCOPY);
  return TRUE;
}

void IndexListBase::OnPaint() {
  CPaintDC dc(this);  // everything is drawn on erasing
}

void IndexListBase::OnMouseMove(UINT flags, CPoint pt) {
  const int under = CheckPosition(pt);
  if (under >= 0 && under == m_hover) {
    m_current = Look::kHover;
    m_hasCurrent = true;
    RepaintHover(under);
  } else if (under >= 0) {
    m_hover = under;
  } else {
    m_hover = -1;
    m_current = Look::kNormal;
    m_hasCurrent = true;
    Repaint();
  }
  CWnd::OnMouseMove(flags, pt);
}

void IndexListBase::OnLButtonDown(UINT flags, CPoint pt) {
  const int under = CheckPosition(pt);
  if (under >= 0 && Selectable(under)) {
    m_selection = under;
    NotifyClick(under);
    m_current = Look::kPressed;
    m_hasCurrent = true;
    Repaint();
  }
  CWnd::OnLButtonDown(flags, pt);
}

void IndexListBase::OnLButtonUp(UINT flags, CPoint pt) {
  const int under = CheckPosition(pt);
  if (under >= 0 && Selectable(under)) {
    m_selection = under;
    m_current = Look::kNormal;
    m_hasCurrent = true;
    Repaint();
  }
  CWnd::OnLButtonUp(flags, pt);
}
