/*
 * Paints a list header in one of two modes and dictates its height. The titles come from m_titles
 * and m_alignments, two parallel lists indexed by column; the header items supply only the
 * rectangles. OnPaint draws through a CMemDC in both modes, with the pictures or fill first and
 * the titles on top. A new height takes effect only when the next HDM_LAYOUT arrives, so whoever
 * calls SetHeight must also have the header laid out again.
 */
#include "controls/CEngComHeaderCtrl.h"

#include "controls/CMemDC.h"
#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

namespace {

constexpr int kTitleInset = 3;
constexpr int kSeparatorTop = 3;
constexpr COLORREF kBottomLine = RGB(235, 212, 177);

}  // namespace

CEngComHeaderCtrl::CEngComHeaderCtrl() {
  skindraw::MakeSongFont(m_titleFont, 16, FW_BOLD);
  skindraw::MakeSongFont(m_smallFont, 12, FW_NORMAL);
  LoadPictures();
}

CEngComHeaderCtrl::~CEngComHeaderCtrl() {
  for (auto* p : {&m_pLeft, &m_pRight, &m_pMiddle, &m_pSeparator}) skindraw::Replace(*p, nullptr);
}

void CEngComHeaderCtrl::LoadPictures() {
  skindraw::Replace(m_pLeft, LoadSkinPicture(L"Image/Normal/PeopleList/标题栏-1.png"));
  skindraw::Replace(m_pRight, LoadSkinPicture(L"Image/Normal/PeopleList/标题栏-3.png"));
  skindraw::Replace(m_pMiddle, LoadSkinPicture(L"Image/Normal/PeopleList/标题栏-2.png"));
  skindraw::Replace(m_pSeparator, LoadSkinPicture(L"Image/Normal/PeopleList/标题栏-分隔线.png"));
}

void CEngComHeaderCtrl::AddTitle(const CStringW& title, wchar_t alignment) {
  m_titles.push_back(title);
  // One character per title keeps the lists in step: title i is aligned by character i.
  m_alignments += alignment;
}

void CEngComHeaderCtrl::SetDrawHeadBk() {
  m_bPictureMode = true;
  if (GetSafeHwnd()) Invalidate();
}

LRESULT CEngComHeaderCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SIZE) {
    const LRESULT r = CHeaderCtrl::WindowProc(msg, wParam, lParam);
    // The right cap and the titles move with the width, so the whole header is repainted.
    Invalidate();
    return r;
  }
  if (msg != HDM_LAYOUT) return CHeaderCtrl::WindowProc(msg, wParam, lParam);
  // The base class computes its layout first and the height is then overridden. prc->top is where
  // the rows begin and pwpos->cy is the header's own height, so both get the same value; a
  // fraction is cut off, so 26.5 gives 26.
  const LRESULT r = CHeaderCtrl::WindowProc(msg, wParam, lParam);
  auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
  if (layout && layout->prc && layout->pwpos) {
    layout->prc->top = static_cast<int>(m_height);
    layout->pwpos->cy = static_cast<int>(m_height);
  }
  return r;
}

void CEngComHeaderCtrl::DrawPictures(CDC& dc, const CRect& client) {
  Gdiplus::Graphics g(dc.GetSafeHdc());
  // The middle is tiled over the full width first, and the caps then cover its ends.
  skindraw::Tile(g, m_pMiddle, 0, 0, client.Width(), skindraw::Height(m_pMiddle));
  skindraw::AtOwnSize(g, m_pLeft, 0, 0);
  skindraw::AtOwnSize(g, m_pRight, client.Width() - skindraw::Width(m_pRight), 0);
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i) {
    CRect item;
    if (!GetItemRect(i, &item)) continue;
    // An item 26 px high gets a separator of 26 - 2 * 3 = 20 px, clear of the top and bottom
    // edges.
    skindraw::Stretch(g, m_pSeparator, item.right, kSeparatorTop, skindraw::Width(m_pSeparator),
                      item.Height() - 2 * kSeparatorTop);
  }
}

void CEngComHeaderCtrl::DrawTitles(CDC& dc, CFont& font) {
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_textColor);
  CFont* old = dc.SelectObject(&font);
  TEXTMETRICW tm{};
  dc.GetTextMetrics(&tm);
  const int count = GetItemCount();
  for (int i = 0; i < count && i < TitleCount(); ++i) {
    CRect item;
    if (!GetItemRect(i, &item) || item.Width() <= 0) continue;
    UINT format = DT_SINGLELINE | DT_NOPREFIX;
    // A missing alignment, like any character other than '0' and '2', centres the title.
    const wchar_t alignment = i < m_alignments.GetLength() ? m_alignments[i] : L'1';
    if (alignment == L'0') {
      item.left += kTitleInset;
      format |= DT_LEFT;
    } else if (alignment == L'2') {
      item.right -= kTitleInset;
      format |= DT_RIGHT;
    } else {
      format |= DT_CENTER;
    }
    // Centres the line by the font's height: in an item 26 px high a 16 px font starts 5 px down.
    item.top += (item.Height() - tm.tmHeight) / 2;
    item.bottom = item.top + tm.tmHeight;
    dc.DrawText(m_titles[static_cast<std::size_t>(i)], &item, format);
  }
  dc.SelectObject(old);
}

void CEngComHeaderCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CMemDC mem(&dc, client.Width(), client.Height());
  if (m_bPictureMode) {
    DrawPictures(mem, client);
    DrawTitles(mem, m_smallFont);
    return;
  }
  mem.FillSolidRect(&client, m_backColor);
  // A font set by the caller is used only while it has a GDI handle; otherwise the built-in bold
  // font steps in.
  DrawTitles(mem, m_pTitleFont && m_pTitleFont->GetSafeHandle() ? *m_pTitleFont : m_titleFont);
  CPen pen(PS_SOLID, 1, kBottomLine);
  CPen* oldPen = mem.SelectObject(&pen);
  mem.MoveTo(client.left, client.bottom - 1);
  mem.LineTo(client.right, client.bottom - 1);
  // The pen must be out of the DC before it is destroyed at the end of the scope, because GDI does
  // not delete a selected pen.
  mem.SelectObject(oldPen);
}

BOOL CEngComHeaderCtrl::OnEraseBkgnd(CDC* dc) {
  // Plain mode erases nothing, as OnPaint fills the whole client area anyway and an extra fill
  // would only flicker.
  if (!m_bPictureMode) return TRUE;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return TRUE;
  CMemDC mem(dc, client.Width(), client.Height());
  DrawPictures(mem, client);
  return TRUE;
}
