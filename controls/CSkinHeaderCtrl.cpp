#include "controls/CSkinHeaderCtrl.h"

#include <cwchar>

#include "controls/CMemDC.h"
#include "controls/CSkinListCtrl.h"
#include "controls/EngComPictures.h"
#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

namespace {

// The sort mark's place: this far left of the column's right edge, this far down.
constexpr int kSortMarkRight = 22;
constexpr int kSortMarkTop = 4;
constexpr const wchar_t* kTextFace = L"Rizazur 7";
constexpr int kTextMax = 260;

}  // namespace

CSkinHeaderCtrl::~CSkinHeaderCtrl() {
  for (auto* p : {&m_pBackground, &m_pSeparator, &m_pSortMark}) skindraw::Replace(*p, nullptr);
}

int CSkinHeaderCtrl::PictureHeight() const { return skindraw::Height(m_pBackground); }

void CSkinHeaderCtrl::SetPic(const CStringW& background, const CStringW& separator, const CStringW& sortMark) {
  m_runPath = EngComPictures::RunPath();
  const CStringW folder = m_runPath + m_root + m_style;
  skindraw::Replace(m_pBackground, Gdiplus::Image::FromFile((folder + background).GetString()));
  skindraw::Replace(m_pSeparator, Gdiplus::Image::FromFile((folder + separator).GetString()));
  skindraw::Replace(m_pSortMark, Gdiplus::Image::FromFile((folder + sortMark).GetString()));
  m_bPicturesLoaded = true;
  if (!GetSafeHwnd()) return;
  CRect window;
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.Width(), PictureHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate(FALSE);
  if (m_pListCtrl && m_pListCtrl->GetSafeHwnd()) m_pListCtrl->Invalidate();
}

LRESULT CSkinHeaderCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
  if (msg != HDM_LAYOUT || !m_bPicturesLoaded || !layout || !layout->prc || !layout->pwpos)
    return CHeaderCtrl::WindowProc(msg, wParam, lParam);
  // The list lays its header out again whenever it is sized: the header keeps the picture's height.
  const LONG top = layout->prc->top;
  const LRESULT r = CHeaderCtrl::WindowProc(msg, wParam, lParam);
  if (layout->pwpos->cy > 0) {
    layout->pwpos->cy = PictureHeight();
    layout->prc->top = top + PictureHeight();
  }
  return r;
}

void CSkinHeaderCtrl::DrawItems(CDC& dc) {
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i) {
    CRect item;
    GetItemRect(i, &item);
    if (m_bPicturesLoaded) {
      Gdiplus::Graphics g(dc.GetSafeHdc());
      skindraw::AtOwnSize(g, m_pSeparator, item.right - skindraw::Width(m_pSeparator), item.top);
      if (i == m_nSortColumn) skindraw::AtOwnSize(g, m_pSortMark, item.right - kSortMarkRight, kSortMarkTop);
    } else {
      dc.MoveTo(item.right, 1);
      dc.LineTo(item.right, item.Height());
    }
    wchar_t text[kTextMax] = {0};
    HDITEMW hdi{HDI_TEXT, 0, text, nullptr, kTextMax, 0, 0, 0, 0};
    SendMessage(HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hdi));
    LOGFONTW lf{};
    lf.lfHeight = item.Height();
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy(lf.lfFaceName, kTextFace);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.DrawText(CStringW(text), &item, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SelectObject(old);
  }
}

void CSkinHeaderCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CMemDC mem(&dc, client.Width(), client.Height());
  mem.SetTextColor(m_textColor);
  mem.SetBkColor(m_backColor);
  mem.SetBkMode(TRANSPARENT);
  if (m_bPicturesLoaded) {
    Gdiplus::Graphics g(mem.GetSafeHdc());
    skindraw::Tile(g, m_pBackground, 0, 0, client.Width(), client.Height(), Gdiplus::WrapModeTileFlipY);
  } else {
    const CRect belowFirstRow(client.left, client.top + 1, client.right, client.bottom);
    mem.FillSolidRect(&belowFirstRow, m_backColor);
  }
  DrawItems(mem);
}

void CSkinHeaderCtrl::OnMouseMove(UINT flags, CPoint pt) {
  if (m_bTracking && m_pListCtrl && m_pListCtrl->GetSafeHwnd()) m_pListCtrl->UpdateList();
  CHeaderCtrl::OnMouseMove(flags, pt);
}

void CSkinHeaderCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  HDHITTESTINFO info{pt, 0, -1};
  const int item = HitTest(&info);
  // A press on a divider starts resizing the column; only a press on the column itself sorts.
  if (item >= 0 && (info.flags & HHT_ONHEADER)) {
    if (item == m_nSortColumn) {
      m_nSortColumn = -1;
    } else {
      if (m_pListCtrl && m_pListCtrl->GetSafeHwnd()) m_pListCtrl->Sort(item);
      m_nSortColumn = item;
    }
  }
  Invalidate();
  CHeaderCtrl::OnLButtonDown(flags, pt);
}
