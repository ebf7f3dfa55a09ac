/*
 * Keeps a list of pages, gives each shown tab a rectangle and holds the active page's window in
 * the area below the strip. Adding, removing and renaming a page follow one order: change the
 * list, let AutoSize compute the shown range and the rectangles, then let SetActivePage move the
 * windows, because placing a page reads the area AutoSize stored. m_nFirst and m_nShown describe
 * the visible run of tabs, and m_bKeepScroll tells the next layout to keep that run instead of
 * jumping to the end of the row. Mouse input is tested against the stored rectangles, and clicks
 * go to the parent as notifications.
 */
#include "controls/TabStripBase.h"

#include <algorithm>

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/CDialog.h"
#include "platform/win/WindowDc.h"

IMPLEMENT_DYNAMIC(TabStripBase, CWnd)

namespace {

constexpr int kButtonSize = 21;
// Both distances run from the client's right edge to a button's left edge. With 21-pixel buttons,
// the right one ends 10 pixels from the edge and the left one ends 3 pixels before the right one
// starts (55 - 21 = 34, against 31).
constexpr int kRightButtonFromRight = 31;
constexpr int kLeftButtonFromRight = 55;
constexpr int kButtonTop = 4;
// A strip narrower than this shows every tab; wider ones give the rest of their width to tabs.
constexpr int kReservedWidth = 180;
constexpr const wchar_t* kCloseNormalPicture = L"Image/Normal/Tovani/标签页关闭-1.png";
constexpr const wchar_t* kCloseHoverPicture = L"Image/Normal/Tovani/标签页关闭-2.png";
constexpr const wchar_t* kClosePressedPicture = L"Image/Normal/Tovani/标签页关闭-3.png";
// Pages out of sight are moved here.
constexpr int kOffScreen = -1000;

constexpr COLORREF kSurfaceFill = RGB(255, 255, 255);  // the class brush

struct ScrollButton {
  UINT id;
  const wchar_t* pictures[4];
  const wchar_t* tip;
};
// The order matters: Create pairs entry 0 with m_pLeft and entry 1 with m_pRight.
constexpr ScrollButton kScrollButtons[] = {
    {TabStripBase::kLeftButtonId,
     {L"/MainFrm/左边滚动-1.png", L"/MainFrm/左边滚动-2.png", L"/MainFrm/左边滚动-3.png", L"/MainFrm/左边滚动-4.png"},
     L"左边滚动"},
    {TabStripBase::kRightButtonId,
     {L"/MainFrm/右边滚动-1.png", L"/MainFrm/右边滚动-2.png", L"/MainFrm/右边滚动-3.png", L"/MainFrm/右边滚动-4.png"},
     L"右边滚动"},
};

// The caption font: 9 points 宋体, modern family with variable pitch.
void MakeCaptionFont(CFont& font) {
  LOGFONTW lf{};
  // CreatePointFontIndirect reads lfHeight in tenths of a point, so 90 gives 9 points.
  lf.lfHeight = 90;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfPitchAndFamily = FF_MODERN | VARIABLE_PITCH;
  wcscpy(lf.lfFaceName, L"宋体");
  font.CreatePointFontIndirect(&lf);
}

}  // namespace

TabStripBase::CPageItem::~CPageItem() { skindraw::Replace(m_pImage, nullptr); }

TabStripBase::TabStripBase(const Layout& layout) : m_layout(layout) { SetImage(); }

void TabStripBase::SetImage() {
  // The order must follow the Picture enum, because LoadPictures stores each name's picture under
  // the same index.
  const wchar_t* const names[kPictures] = {m_layout.selectedTab, m_layout.unselectedTab, kCloseNormalPicture,
                                           kCloseHoverPicture, kClosePressedPicture, m_layout.stripBack};
  LoadPictures(names, m_layout.stripHeight);
}

// Leaves one pixel free at the left and at the bottom. A client of (0, 0, 400, 300) with
// stripBottom 30 and a gap of 2 gives (1, 32, 400, 299).
CRect TabStripBase::PageAreaUnder(const CRect& client, int stripBottom) const {
  return CRect(client.left + 1, stripBottom + m_layout.pageGap, client.right, client.bottom - 1);
}

// Owned windows need the explicit DestroyOwnedPage call, since deleting a record does not touch
// its window.
TabStripBase::~TabStripBase() {
  while (!m_pages.IsEmpty()) {
    auto* item = static_cast<CPageItem*>(m_pages.RemoveHead());
    DestroyOwnedPage(*item);
    delete item;
  }
  for (auto*& picture : m_pictures) skindraw::Replace(picture, nullptr);
  delete m_pLeft;
  delete m_pRight;
  skindraw::DropMemorySurface(m_memDC, m_memBitmap, m_oldBitmap);
}

void TabStripBase::LoadPictures(const wchar_t* const (&names)[kPictures], int stripHeight) {
  for (int i = 0; i < kPictures; ++i) skindraw::Replace(m_pictures[i], LoadSkinPicture(names[i]));
  m_nStripHeight = stripHeight;
}

BOOL TabStripBase::Create(UINT style, const CRect& rect, CWnd* parent, UINT id) {
  m_nPlacement = static_cast<int>(style & 0xF);
  if (m_nPlacement == 0) m_nPlacement = 1;
  LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW),
                                    static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The low four bits are masked out because they carry the placement and must not reach Windows
  // as style bits.
  if (!CWnd::Create(cls, L"", (style & ~0xFu) | WS_CLIPSIBLINGS, rect, parent, id)) return 0;
  CEngComButton** slots[] = {&m_pLeft, &m_pRight};
  for (int i = 0; i < 2; ++i) {
    const ScrollButton& b = kScrollButtons[i];
    auto* button = new CEngComButton;
    *slots[i] = button;
    // The position is provisional; the AutoSize call at the end of Create moves the buttons to the
    // right edge.
    button->Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kButtonSize, kButtonSize), this, b.id);
    button->SetPic(CStringW(b.pictures[0]), CStringW(b.pictures[1]), CStringW(b.pictures[2]), CStringW(b.pictures[3]));
    button->QuiteTransparent(true);
    button->SetTransparent(&m_memDC);
    button->SetToolTip(b.tip);
    button->SetAutoSize(1);
    button->ShowWindow(m_layout.scrollButtons ? SW_SHOW : SW_HIDE);
    button->EnableWindow(FALSE);
  }
  MakeCaptionFont(m_fontCaption);
  skindraw::MakeSongFont(m_fontBold, 12, FW_BOLD);
  AutoSize(m_nActive, false);
  return TRUE;
}

// A negative index turns into a huge unsigned value and fails the range check, so kNoPage and
// kLeadingTab both give null. GetActivePage relies on this.
TabStripBase::CPageItem* TabStripBase::GetPageItem(UINT index) const {
  if (index >= static_cast<UINT>(m_pages.GetCount())) return nullptr;
  return Item(m_pages.FindIndex(static_cast<INT_PTR>(index)));
}

// A null caption matches nothing, so adding pages with a null caption appends a new one each time,
// stored with an empty caption.
int TabStripBase::IsHavePage(const wchar_t* caption) const {
  if (!caption) return -1;
  int index = 0;
  for (POSITION pos = m_pages.GetHeadPosition(); pos; ++index) {
    CPageItem* item = Item(pos);
    const_cast<CPtrList&>(m_pages).GetNext(pos);
    if (item->m_caption == caption) return index;
  }
  return -1;
}

// AutoSize must come before SetActivePage, which places the window on the page area computed
// there. As m_bKeepScroll is normally clear, that layout also shows the end of the row, where the
// new tab is.
TabStripBase::CPageItem* TabStripBase::AppendPage(CWnd* page, int owned, const wchar_t* caption,
                                                  const CStringW& picturePath) {
  if (page && page->GetSafeHwnd()) page->SetParent(this);
  Gdiplus::Image* picture = picturePath.IsEmpty() ? nullptr : new Gdiplus::Image(picturePath.GetString());
  auto* item = new CPageItem(this, page, owned, caption ? caption : L"", picture);
  m_pages.AddTail(item);
  const int index = GetCurrentCount() - 1;
  AutoSize(index, true);
  SetActivePage(index);
  return item;
}

TabStripBase::CPageItem* TabStripBase::AddPage(CWnd* page, const wchar_t* caption, CStringW picturePath) {
  const int existing = IsHavePage(caption);
  if (existing >= 0) {
    SetActivePage(existing);
    return GetPageItem(static_cast<UINT>(existing));
  }
  return AppendPage(page, 0, caption, picturePath);
}

int TabStripBase::AddPage(CRuntimeClass* pageClass, UINT templateId, const wchar_t* caption, CStringW picturePath) {
  const int existing = IsHavePage(caption);
  if (existing >= 0) {
    SetActivePage(existing);
    return 1;
  }
  // The strip's window must exist by now, as it becomes the dialog's parent.
  if (!pageClass || !GetSafeHwnd()) return 0;
  CObject* object = pageClass->CreateObject();
  // An object of another class gives null here and is deleted through its CObject pointer; if
  // CreateObject returned null, that delete does nothing.
  auto* dialog = dynamic_cast<CDialog*>(object);
  if (!dialog) {
    delete object;
    return 0;
  }
  // Until AppendPage records the dialog nothing else owns it, so a failed Create has to delete it
  // here.
  if (!dialog->Create(templateId, this)) {
    delete dialog;
    return 0;
  }
  AppendPage(dialog, 1, caption, picturePath);
  return 1;
}

bool TabStripBase::ModifyPage(CStringW newCaption, CStringW oldCaption) {
  const int index = IsHavePage(oldCaption.GetString());
  if (index < 0) return false;
  GetPageItem(static_cast<UINT>(index))->m_caption = newCaption;
  AutoSize(m_nActive, true);
  // With no active page the first one is activated, while the leading tab stays selected. An
  // unchanged index only puts the page back in its place.
  SetActivePage(m_nActive < 0 && m_nActive != kLeadingTab ? 0 : m_nActive);
  return true;
}

// The window is destroyed while its object still exists, then the object is deleted. Clearing the
// pointer makes a second call on the same record harmless.
void TabStripBase::DestroyOwnedPage(CPageItem& item) {
  if (!item.m_owned || !item.m_pWnd) return;
  if (item.m_pWnd->GetSafeHwnd()) item.m_pWnd->DestroyWindow();
  delete item.m_pWnd;
  item.m_pWnd = nullptr;
}

void TabStripBase::HidePage(CWnd* page) {
  if (page && page->GetSafeHwnd())
    page->SetWindowPos(nullptr, kOffScreen, kOffScreen, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

bool TabStripBase::RemovePage(int index, CWnd** window) {
  if (index < 0 || index >= GetCurrentCount()) return false;
  POSITION pos = m_pages.FindIndex(index);
  CPageItem* item = Item(pos);
  if (item->m_owned) {
    DestroyOwnedPage(*item);
    if (window) *window = nullptr;
  } else {
    HidePage(item->m_pWnd);
    if (window) *window = item->m_pWnd;
  }
  m_pages.RemoveAt(pos);
  delete item;
  if (m_pages.IsEmpty()) {
    m_nActive = kNoPage;
    AutoSize(kNoPage, true);
    RepaintStrip();
    return true;
  }
  // Removing index 3 activates 2; removing index 0 activates the page that moves up into its
  // place.
  const int next = index > 0 ? index - 1 : 0;
  AutoSize(next, true);
  int i = 0;
  for (POSITION p = m_pages.GetHeadPosition(); p; ++i) {
    CPageItem* other = static_cast<CPageItem*>(m_pages.GetNext(p));
    // SetActivePage cannot hide the formerly active page once m_nActive is reset below, so every
    // page except the next one is hidden here.
    if (i != next) HidePage(other->m_pWnd);
  }
  m_nActive = kNoPage;  // the old index may now name another page: activate afresh
  SetActivePage(next);
  return true;
}

// An unknown caption becomes index -1, which the other overload rejects without touching *window.
bool TabStripBase::RemovePage(const wchar_t* caption, CWnd** window) { return RemovePage(IsHavePage(caption), window); }

void TabStripBase::RemoveAllPage() {
  while (!m_pages.IsEmpty()) {
    auto* item = static_cast<CPageItem*>(m_pages.RemoveHead());
    if (item->m_owned)
      DestroyOwnedPage(*item);
    else if (item->m_pWnd && item->m_pWnd->GetSafeHwnd())
      item->m_pWnd->ShowWindow(SW_HIDE);
    delete item;
  }
  m_nActive = kNoPage;
}

void TabStripBase::PlacePage(CWnd* page) {
  if (!page || !page->GetSafeHwnd()) return;
  page->SetWindowPos(nullptr, m_rcPage.left, m_rcPage.top, m_rcPage.Width(), m_rcPage.Height(),
                     SWP_NOZORDER | SWP_SHOWWINDOW);
}

// Handles kLeadingTab like an index without a page: the previous page is hidden and no page is
// placed. The leading flag is updated even when there are no pages.
void TabStripBase::SetActivePage(int index) {
  m_bLeadingSelected = index == kLeadingTab;
  if (m_pages.IsEmpty()) return;
  if (index == m_nActive) {
    // The page area may have changed since the last activation, as after a resize, so the page is
    // placed again.
    if (CPageItem* item = GetPageItem(static_cast<UINT>(index))) PlacePage(item->m_pWnd);
    return;
  }
  if (CPageItem* previous = GetActivePage()) HidePage(previous->m_pWnd);
  m_nActive = index;
  if (CPageItem* item = GetActivePage()) PlacePage(item->m_pWnd);
  RepaintStrip();
}

void TabStripBase::UpdateWindow(int index, bool invalidate) {
  if (index < 0 && index != kLeadingTab) index = 0;
  AutoSize(index, invalidate);
  SetActivePage(index);
}

int TabStripBase::TabWidth() const {
  const int width = skindraw::Width(m_pictures[kSelectedTab]);
  return width > 0 ? width : kFallbackTabWidth;
}

void TabStripBase::EnableScrollButtons(bool left, bool right) {
  if (m_pLeft && m_pLeft->GetSafeHwnd()) m_pLeft->EnableWindow(left);
  if (m_pRight && m_pRight->GetSafeHwnd()) m_pRight->EnableWindow(right);
}

// Places the buttons, then the strip and page areas, then chooses the run of shown tabs and gives
// those tabs their rectangles. The strip and page areas are set even without pages, so the first
// page added has somewhere to go.
void TabStripBase::AutoSize(int, bool invalidate) {
  if (!GetSafeHwnd()) return;
  CRect client;
  CWnd::GetClientRect(&client);
  const int width = client.Width();
  if (m_pRight && m_pRight->GetSafeHwnd())
    m_pRight->MoveWindow(width - kRightButtonFromRight, kButtonTop, kButtonSize, kButtonSize, TRUE);
  if (m_pLeft && m_pLeft->GetSafeHwnd())
    m_pLeft->MoveWindow(width - kLeftButtonFromRight, kButtonTop, kButtonSize, kButtonSize, TRUE);
  if (m_nPlacement == 1) {
    m_rcStrip = CRect(client.left, client.top, client.right, client.top + m_nStripHeight);
    m_rcPage = PageAreaUnder(client, m_rcStrip.bottom);
  }
  const int count = GetCurrentCount();
  if (count == 0) return;

  // A client 600 wide with 82-pixel tabs shows (600 - 180) / 82 = 5 tabs.
  m_nShown = width < kReservedWidth ? count : (width - kReservedWidth) / TabWidth();
  if (count <= m_nShown) {
    if (m_bKeepScroll) {
      m_bKeepScroll = false;
    } else {
      m_nFirst = 0;
      EnableScrollButtons(false, false);
    }
  } else if (m_bKeepScroll) {
    // The flag lasts for one layout only; a later resize or added page goes back to the end of the
    // row.
    m_bKeepScroll = false;
    const int last = count - m_nShown;
    // With 8 tabs and 5 shown, last is 3, so the first shown index stays within 0 to 3 and each
    // button is enabled only while there are tabs left on its side.
    m_nFirst = std::clamp(m_nFirst, 0, last);
    EnableScrollButtons(m_nFirst > 0, m_nFirst < last);
  } else {
    m_nFirst = count - m_nShown;
    EnableScrollButtons(true, false);
  }

  if (m_nPlacement != 1) return;
  int x = client.left + m_layout.tabsLeft;
  const int tabWidth = TabWidth();
  ForEachShownTab([&](int, CPageItem& item) {
    // Only shown tabs get a new rectangle. Tabs scrolled out keep an outdated one, so hit tests
    // must go through ForEachShownTab.
    item.m_rect = CRect(x, client.top, x + tabWidth, client.top + m_nStripHeight);
    x += tabWidth;
    if (invalidate && item.m_pWnd && item.m_pWnd->GetSafeHwnd()) item.m_pWnd->Invalidate();
  });
  if (invalidate) RepaintStrip();
}

void TabStripBase::RepaintStrip() {
  if (GetSafeHwnd()) InvalidateRect(&m_rcStrip, TRUE);
}

void TabStripBase::InvalidateTool() {
  if (!GetSafeHwnd()) return;
  CRect client;
  CWnd::GetClientRect(&client);
  client.bottom = client.top + m_nStripHeight;
  InvalidateRect(&client, TRUE);
}

void TabStripBase::OnMoveLeft() {
  if (m_nFirst <= 0) return;
  --m_nFirst;
  // Must be set before AutoSize, which would otherwise return to the end of the row and undo the
  // step.
  m_bKeepScroll = true;
  AutoSize(m_nActive, false);
  InvalidateRect(&m_rcStrip, TRUE);
}

void TabStripBase::OnMoveRight() {
  // Stops once the last tab is visible: with 8 tabs, 5 shown and the first at 3, 5 >= 8 - 3 holds.
  if (m_nShown >= GetCurrentCount() - m_nFirst) return;
  ++m_nFirst;
  m_bKeepScroll = true;
  AutoSize(m_nActive, false);
  InvalidateRect(&m_rcStrip, TRUE);
}

BOOL TabStripBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CWnd::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case kLeftButtonId: OnMoveLeft(); return TRUE;
    case kRightButtonId: OnMoveRight(); return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
  }
}

void TabStripBase::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A minimized window reports a zero size; the existing surface is kept then.
  if (cx > 0 && cy > 0) {
    CClientDC dc(this);
    skindraw::MakeMemorySurface(m_memDC, m_memBitmap, m_oldBitmap, cx, cy, &dc);
    m_memDC.FillSolidRect(CRect(0, 0, cx, cy), kSurfaceFill);
  }
  UpdateWindow(m_nActive, true);
}

BOOL TabStripBase::OnEraseBkgnd(CDC* dc) {
  if (!HasSurface()) return CWnd::OnEraseBkgnd(dc);
  CRect box;
  dc->GetClipBox(&box);
  // Copies only the part being repainted, and returning TRUE keeps Windows from erasing with the
  // class brush as well.
  dc->BitBlt(box.left, box.top, box.Width(), box.Height(), &m_memDC, box.left, box.top, SRCCOPY);
  return TRUE;
}

int TabStripBase::ShownTabAt(CPoint pt) const {
  int found = -1;
  ForEachShownTab([&](int index, CPageItem& item) {
    // The result counts from the first shown tab: index 5 with m_nFirst 3 gives 2. Callers add
    // m_nFirst to get back to a page index.
    if (found < 0 && PtInRect(&item.m_rect, pt)) found = index - m_nFirst;
  });
  return found;
}

bool TabStripBase::ActiveTabShown() const { return m_nActive >= m_nFirst && m_nActive < m_nFirst + m_nShown; }

void TabStripBase::DrawTabPicture(Gdiplus::Graphics& g, const RECT& tab, bool selected) const {
  Gdiplus::Image* picture = m_pictures[selected ? kSelectedTab : kUnselectedTab];
  if (selected) {
    skindraw::AtOwnSize(g, picture, tab.left, tab.top + 2);
  } else {
    // The unselected picture takes the selected one's width, so all tabs fill the same slot, and
    // ends one pixel higher.
    skindraw::Stretch(g, picture, tab.left, tab.top + 2, skindraw::Width(m_pictures[kSelectedTab]),
                      skindraw::Height(m_pictures[kSelectedTab]) - 1);
  }
}

void TabStripBase::DrawCaption(CDC& dc, const CStringW& caption, RECT rect, CFont& font, COLORREF colour) {
  if (caption.IsEmpty()) return;
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(colour);
  dc.DrawText(caption, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  dc.SelectObject(old);
}

void TabStripBase::DrawCloseBox(Picture which) {
  if (m_rcClose.IsRectEmpty() || !HasSurface()) return;
  CClientDC dc(this);
  // Restores the strip's background first, so that the previous close picture does not show
  // through the new one.
  dc.BitBlt(m_rcClose.left, m_rcClose.top, m_rcClose.Width(), m_rcClose.Height(), &m_memDC, m_rcClose.left,
            m_rcClose.top, SRCCOPY);
  Gdiplus::Graphics g(dc.GetSafeHdc());
  skindraw::AtOwnSize(g, m_pictures[which], m_rcClose.left, m_rcClose.top);
}

void TabStripBase::NotifyClick(int shownTab) {
  CWnd* parent = GetParent();
  if (!parent) return;
  NMHDR hdr{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), kTabClickCode};
  // SendMessage returns only after the parent has handled the message, so the header can live on
  // the stack. The leading tab's -2 arrives as a large WPARAM and must be cast back to int.
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(shownTab), reinterpret_cast<LPARAM>(&hdr));
}

void TabStripBase::OnLButtonUp(UINT flags, CPoint pt) {
  const int shown = ShownTabAt(pt);
  if (shown >= 0) {
    if (m_rcClose.PtInRect(pt)) {
      RemovePage(m_nFirst + shown);
      // The box belonged to the removed tab; emptying it stops a further click there from closing
      // another page.
      m_rcClose.SetRectEmpty();
    }
    NotifyClick(shown);
  }
  if (m_rcLeading.PtInRect(pt)) NotifyClick(kLeadingTab);
  // The parent may have destroyed the strip's window while handling the notification.
  if (GetSafeHwnd()) {
    CRect strip = m_rcStrip;
    strip.bottom += 2;
    InvalidateRect(&strip, TRUE);
    CWnd::OnLButtonUp(flags, pt);
  }
}

void TabStripBase::OnMouseMove(UINT flags, CPoint pt) {
  if (!m_pages.IsEmpty() && m_nActive != kLeadingTab && ActiveTabShown()) {
    DrawCloseBox(m_rcClose.PtInRect(pt) ? kCloseHover : kCloseNormal);
  } else if (!m_rcClose.IsRectEmpty()) {
    // Invalidate before emptying, or the area that still shows the close picture would be lost.
    InvalidateRect(&m_rcClose, TRUE);
    m_rcClose.SetRectEmpty();
  }
  CWnd::OnMouseMove(flags, pt);
}
