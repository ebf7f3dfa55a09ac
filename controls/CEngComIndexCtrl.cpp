/*
 * Draws a framed index list and reports clicks on it to the parent. DrawFrame does the layout as
 * well as the painting: the title bar's height places the panel, the panel's bottom places the
 * entries, and the results are stored in m_panel and in each entry's rect. DrawEntry and the hover
 * repaint rely on those rectangles, so they need a DrawFrame before them. The entries, the
 * selection and the pictures are state shared with the base class.
 */
#include "controls/CEngComIndexCtrl.h"

#include "controls/SkinDraw.h"

IMPLEMENT_DYNAMIC(CEngComIndexCtrl, IndexListBase)

namespace {

constexpr COLORREF kOuterFill = RGB(126, 55, 28);
constexpr COLORREF kOutline = RGB(109, 38, 0);
constexpr COLORREF kTitleColour = RGB(93, 38, 1);
constexpr COLORREF kText = RGB(97, 39, 1);
constexpr COLORREF kSelectedText = RGB(150, 0, 20);
constexpr int kTitleInset = 2;       // the title text's margin from the bar's sides
constexpr int kTitleTextLift = 5;    // the title text ends this far above the bar's bottom
constexpr int kPanelGap = 5;         // between the title text and the panel
constexpr POINT kPanelIcon{40, 10};
constexpr RECT kPanelTextInset{40, 110, 35, 10};  // left, top, right and bottom margins
constexpr int kFirstEntryGap = 10;   // between the panel and the first entry
constexpr int kEntryGap = 8;
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

}  // namespace

CEngComIndexCtrl::CEngComIndexCtrl() : IndexListBase(0, kTitleColour) {}

CEngComIndexCtrl::~CEngComIndexCtrl() {
  // The window goes while this class's overrides are still in force; in the base destructor they
  // no longer would be.
  if (GetSafeHwnd()) DestroyWindow();
}

int CEngComIndexCtrl::DrawTitle(const CRect& client) {
  // Without a middle picture the side pieces and the text are left out too, and the 0 lets
  // DrawFrame place the panel near the top.
  if (!m_pTitleMiddle) return 0;
  const int lw = skindraw::Width(m_pTitleLeft), rw = skindraw::Width(m_pTitleRight);
  const int bar = skindraw::Height(m_pTitleMiddle);
  DrawPicture(m_pTitleLeft, 0, 0);
  DrawPicture(m_pTitleRight, client.Width() - rw, 0);
  // The middle is fitted between the side pieces: with 10 px pieces in a client 200 px wide it
  // spans x = 10 to 190.
  DrawPicture(m_pTitleMiddle, CRect(lw, 0, client.Width() - rw, bar));
  DrawLabel(m_titleText, CRect(kTitleInset, 0, client.Width() - kTitleInset, bar - kTitleTextLift), m_titleColour,
            m_titleFont, kCentred);
  return bar;
}

void CEngComIndexCtrl::DrawPanel() {
  DrawPicture(m_pPanel, m_panel);
  if (!ValidEntry(m_selection)) return;
  const Entry& e = m_entries[m_selection];
  DrawPicture(e.icon, m_panel.left + kPanelIcon.x, m_panel.top + kPanelIcon.y);
  // For a 200 x 160 panel at (0, 45) the text area runs from (40, 155) to (165, 195).
  const CRect text(m_panel.left + kPanelTextInset.left, m_panel.top + kPanelTextInset.top,
                   m_panel.right - kPanelTextInset.right, m_panel.bottom - kPanelTextInset.bottom);
  DrawLabel(e.text, text, kText, m_titleFont, kCentred);
}

void CEngComIndexCtrl::DrawFrame(const CRect& client) {
  m_memDC.FillSolidRect(&client, kOuterFill);
  {
    // The inner scope destroys the brush and pen only after the old objects are selected back.
    CBrush fill(m_bkColour);
    CPen outline(PS_SOLID, 1, kOutline);
    CBrush* oldBrush = m_memDC.SelectObject(&fill);
    CPen* oldPen = m_memDC.SelectObject(&outline);
    m_memDC.Rectangle(&client);
    m_memDC.SelectObject(oldBrush);
    m_memDC.SelectObject(oldPen);
  }
  const int bar = DrawTitle(client);
  // The panel starts under the title text; without a panel picture the entries follow that line.
  const int panelTop = (bar > 0 ? bar - kTitleTextLift : 0) + kPanelGap;
  const int pw = skindraw::Width(m_pPanel), ph = skindraw::Height(m_pPanel);
  // A bar 40 px high gives panelTop = 40 - 5 + 5 = 40, and no bar gives 5. A panel 160 px wide in
  // a 200 px client starts at x = 20.
  m_panel = CRect((client.Width() - pw) / 2, panelTop, (client.Width() - pw) / 2 + pw, panelTop + ph);
  // Without a panel picture m_panel becomes an empty rectangle whose bottom is still panelTop, so
  // the entry formula below holds in both cases.
  if (pw > 0 && ph > 0) DrawPanel();
  else m_panel = CRect(0, panelTop, 0, panelTop);

  // The normal picture alone sets the size of an entry, whichever picture DrawEntry puts there
  // later; without it the entries get empty rectangles.
  const int w = skindraw::Width(m_pItemNormal), h = skindraw::Height(m_pItemNormal);
  for (int i = 0; i < m_count; ++i) {
    // With 30 px entries under a panel that ends at 200, the tops are 210, 248 and 286.
    const int top = m_panel.bottom + kFirstEntryGap + i * (h + kEntryGap);
    m_entries[i].rect = (w > 0 && h > 0) ? CRect((client.Width() - w) / 2, top, (client.Width() - w) / 2 + w, top + h)
                                         : CRect();
  }
}

void CEngComIndexCtrl::DrawEntry(int index, Role role) {
  const Entry& e = m_entries[index];
  switch (role) {
    case Role::kNormal: DrawPicture(m_pItemNormal, e.rect); break;
    case Role::kOver: DrawPicture(Picture(m_current), e.rect); break;
    case Role::kSelected: DrawPicture(m_pItemPressed, e.rect); break;
  }
  DrawLabel(e.text, e.rect, role == Role::kSelected ? kSelectedText : kText, m_itemFont, kCentred);
}

void CEngComIndexCtrl::NotifyClick(int index) {
  CWnd* parent = GetParent();
  if (!parent) return;
  // The note lives on the stack, which is enough because SendMessage returns only after the parent
  // has handled it; the parent must not keep the pointer. wParam carries the entry, so the
  // control's id is found only in the note.
  NMHDR note{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), INDEX_NOTIFY_CLICK};
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&note));
}

void CEngComIndexCtrl::RepaintHover(int index) {
  if (!GetSafeHwnd()) return;
  const CRect r = ItemRect(index);
  InvalidateRect(&r, TRUE);
}
