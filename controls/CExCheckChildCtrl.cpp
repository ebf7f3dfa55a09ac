/*
 * Keeps the rows of a pop-up person list, paints them into the off-screen m_memDC and turns clicks
 * into messages. Each row points at a caller's record, which must stay alive while it is listed;
 * m_nTop, m_nSelect and m_nHost are indexes into the rows and have to be corrected whenever rows
 * go. A click in the mark column changes the owner and leaves the list open, while a click further
 * right chooses the person and hides it. Adding people does not resize the window, so MoveRect has
 * to follow.
 */
#include "controls/CExCheckChildCtrl.h"

#include <algorithm>

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/base/CodePage.h"
#include "platform/base/Guid.h"
#include "platform/win/WindowDc.h"

namespace {

constexpr const wchar_t* kFrameNames[9] = {
    L"Image/Normal/ZeRurid/下拉框-1.png", L"Image/Normal/ZeRurid/下拉框-2.png", L"Image/Normal/ZeRurid/下拉框-3.png",
    L"Image/Normal/ZeRurid/下拉框-4.png", L"Image/Normal/ZeRurid/下拉框-5.png", L"Image/Normal/ZeRurid/下拉框-6.png",
    L"Image/Normal/ZeRurid/下拉框-7.png", L"Image/Normal/ZeRurid/下拉框-8.png", L"Image/Normal/ZeRurid/下拉框-9.png"};
constexpr const wchar_t* kRowLabel = L"Image/Normal/PeopleList/分类标签-2.png";
constexpr const wchar_t* kHoverRow = L"Image/Normal/Dialog/menuhover.png";
constexpr const wchar_t* kOwnerMark = L"Image/Normal/ZeRurid/x.png";
constexpr const wchar_t* kSeparator = L"Image/Normal/ZeRurid/虚线.png";
constexpr const wchar_t* kCorner = L"Image/Normal/ZeRurid/背景.png";
constexpr const wchar_t* kOwnerSuffix = L"(主人)";

constexpr int kMarkInset = 6;
// Used as the margin on both sides: the dotted line is the row width less twice this.
constexpr int kSeparatorLeft = 26;
constexpr int kCornerFromRows = 4;  // more rows than this show the corner picture
// From kRestAlpha the fade runs 15, 55, 95, 135, 175, 215, 255: six timer steps of 30 ms.
constexpr BYTE kFadeStep = 40;
constexpr COLORREF kHoverText = RGB(245, 217, 172);
constexpr COLORREF kText = RGB(116, 65, 26);
constexpr UINT kTextFormat = DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;

}  // namespace

CExCheckChildCtrl::CExCheckChildCtrl() {
  skindraw::MakeSongFont(m_fontName, 12, 500);
  skindraw::MakeSongFont(m_fontBig, 16, 700);
  LoadPictures();
}

// The bar is a child of this window and goes first; the pictures go last, since painting uses them
// as long as the window exists.
CExCheckChildCtrl::~CExCheckChildCtrl() {
  if (m_bar.GetSafeHwnd()) m_bar.DestroyWindow();
  if (GetSafeHwnd()) DestroyWindow();
  FreePictures();
}

void CExCheckChildCtrl::LoadPictures() {
  for (int i = 0; i < 9; ++i) skindraw::Replace(m_frame[i], LoadSkinPicture(kFrameNames[i]));
  skindraw::Replace(m_hover, LoadSkinPicture(kHoverRow));
  skindraw::Replace(m_mark, LoadSkinPicture(kOwnerMark));
  skindraw::Replace(m_line, LoadSkinPicture(kSeparator));
  skindraw::Replace(m_corner, LoadSkinPicture(kCorner));
  // The label picture is never drawn: only its height is wanted, as the height of a row.
  Gdiplus::Image* label = LoadSkinPicture(kRowLabel);
  // A missing label keeps the default row height: a zero height would make every row empty.
  if (skindraw::Height(label) > 0) m_nRowHeight = skindraw::Height(label);
  delete label;
}

void CExCheckChildCtrl::FreePictures() {
  for (auto*& p : m_frame) skindraw::Replace(p, nullptr);
  skindraw::Replace(m_hover, nullptr);
  skindraw::Replace(m_mark, nullptr);
  skindraw::Replace(m_line, nullptr);
  skindraw::Replace(m_corner, nullptr);
}

// Only a failure of the pop-up itself gives FALSE. If the scroll bar can't be made the list still
// works without it, which is why later code checks the bar's handle before using it.
BOOL CExCheckChildCtrl::Create(DWORD style, const RECT& rect, CWnd* owner) {
  m_pOwnerBtn = owner;
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_LAYERED, nullptr, L"", style | WS_POPUP, rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, owner ? owner->GetSafeHwnd() : nullptr, nullptr))
    return FALSE;
  // A layered window stays invisible until its attributes have been set once, so this has to
  // happen before the first showing.
  SetLayeredWindowAttributes(0, kRestAlpha, LWA_ALPHA);
  if (m_bar.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 0, 0, m_hWnd,
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kScrollBarId)))) {
    m_bar.SetParentDC(&m_memDC);
    m_bar.LoadResourceImg();
    m_bar.m_pTargetWnd = this;
    m_bar.ShowWindow(SW_HIDE);
  }
  return TRUE;
}

// Works on its own copy of the name and removes one dash only: "a-b-c" becomes "ab-c".
std::wstring CExCheckChildCtrl::GetNewNameString(std::wstring name) {
  const auto dash = name.find(L'-');
  if (dash != std::wstring::npos) name.erase(dash, 1);
  return name;
}

// Reads the flags in the records rather than m_nHost, so it gives the right index after an erase
// has shifted the rows. The first flagged row wins.
int CExCheckChildCtrl::FindOwner() const {
  for (int i = 0; i < RowCount(); ++i)
    if (m_rows[static_cast<std::size_t>(i)].person->bIsHost) return i;
  return -1;
}

// Stores the pointer, not a copy. A person already flagged as owner takes over m_nHost, so among
// several flagged people the last one added counts.
void CExCheckChildCtrl::AddStringItem(PeopleInfo* person) {
  if (!person) return;
  m_rows.push_back(Row{person, false});
  if (person->bIsHost) {
    m_nHost = RowCount() - 1;
    m_host = *person;
  }
}

BOOL CExCheckChildCtrl::DeleteItem(PeopleInfo* person) {
  if (!person) return FALSE;
  // Matched by GUID, so the caller may pass a different record of the same person.
  const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.person->dGuid == person->dGuid; });
  if (it == m_rows.end() || static_cast<int>(it - m_rows.begin()) == m_nHost) return FALSE;
  // Removes the row only; the record stays with the caller. Rows after it move down by one index,
  // so the owner is looked up again.
  m_rows.erase(it);
  // With no owner left the selection is cleared rather than pointing at a removed row.
  m_nHost = FindOwner();
  // The selection goes back to the owner after any removal, even if another remaining person had
  // been chosen.
  m_nSelect = m_nHost;
  if (m_nHost >= 0) {
    m_host = *m_rows[static_cast<std::size_t>(m_nHost)].person;
    m_chosen = m_host;
  } else {
    m_chosen = PeopleInfo();
  }
  m_nTop = 0;
  if (RowCount() > kVisibleRows && m_nSelect > kVisibleRows) m_nTop = m_nSelect - kVisibleRows;
  MoveRect();
  // Sent last, when the indexes, copies and window size all agree again, because the button may
  // query the list while handling it.
  if (m_pOwnerBtn && m_pOwnerBtn->GetSafeHwnd()) m_pOwnerBtn->SendMessage(UM_PERSON_CHOSEN, 0, 0);
  return TRUE;
}

// Forgets the rows and both copies but leaves the records and their owner flags as they are.
// Unlike DeleteItem it doesn't tell the button.
void CExCheckChildCtrl::DeleteAllItem() {
  m_rows.clear();
  m_nTop = 0;
  m_nSelect = -1;
  m_nHost = -1;
  m_chosen = PeopleInfo();
  m_host = PeopleInfo();
  MoveRect();
}

// Copies the record as it is now rather than m_chosen, so changes made since the choice are
// included. Before Create it returns FALSE even with a valid selection.
BOOL CExCheckChildCtrl::GetSelectItem(PeopleInfo* out) const {
  if (!GetSafeHwnd() || !out || m_nSelect < 0 || m_nSelect >= RowCount()) return FALSE;
  *out = *m_rows[static_cast<std::size_t>(m_nSelect)].person;
  return TRUE;
}

BOOL CExCheckChildCtrl::GetHostPeopleInfo(PeopleInfo* out) const {
  if (!GetSafeHwnd() || !out || m_nHost < 0 || m_nHost >= RowCount()) return FALSE;
  *out = *m_rows[static_cast<std::size_t>(m_nHost)].person;
  return TRUE;
}

// Changes the state only: no message is sent and nothing is repainted. An index out of range
// leaves the old selection in place.
BOOL CExCheckChildCtrl::SetSelectItem(int index) {
  if (index < 0 || index >= RowCount()) return FALSE;
  m_nSelect = index;
  m_chosen = *m_rows[static_cast<std::size_t>(index)].person;
  return TRUE;
}

BOOL CExCheckChildCtrl::SetHostItem(int index) {
  if (index < 0 || index >= RowCount()) return FALSE;
  // All flags are cleared first so that just one listed person is the owner.
  for (auto& r : m_rows) r.person->bIsHost = false;
  PeopleInfo* person = m_rows[static_cast<std::size_t>(index)].person;
  person->bIsHost = true;
  // Copied after the flag is set, so that m_host carries the flag too.
  m_host = *person;
  m_nHost = index;
  return SetSelectItem(index);
}

// Makes the first person the owner when there is none, then selects the owner. For an empty list
// m_nHost stays -1, and SetSelectItem turns that into FALSE.
BOOL CExCheckChildCtrl::SetHostItem() {
  if (m_nHost < 0 && !m_rows.empty()) {
    m_rows.front().person->bIsHost = true;
    m_nHost = 0;
    m_host = *m_rows.front().person;
  }
  return SetSelectItem(m_nHost);
}

// Hides CWnd::ShowWindow and restarts the fade. The starting alpha is applied before the window
// appears, otherwise it would show for a moment at the opacity left by the last fade.
BOOL CExCheckChildCtrl::ShowWindow(int cmdShow) {
  if (!GetSafeHwnd()) return FALSE;
  m_fading = m_alpha;
  SetLayeredWindowAttributes(0, m_fading, LWA_ALPHA);
  const BOOL was = CWnd::ShowWindow(cmdShow);
  if (cmdShow != SW_HIDE) {
    // The list has to be active for a later deactivation to reach OnActivate, which hides it.
    SetActiveWindow();
    Repaint();
  }
  SetTimer(kFadeTimer, kFadeStepMs, nullptr);
  return was;
}

void CExCheckChildCtrl::OnTimer(UINT_PTR id) {
  if (id != kFadeTimer) return CBaseDrawWnd::OnTimer(id);
  // The sum is made as an int and capped before the cast; a BYTE would wrap past 255 and turn the
  // list faint again.
  m_fading = static_cast<BYTE>(std::min(255, m_fading + kFadeStep));
  SetLayeredWindowAttributes(0, m_fading, LWA_ALPHA);
  if (m_fading >= 255) {
    KillTimer(kFadeTimer);
    m_alpha = kRestAlpha;
  }
}

// Keeps position and width and changes only the height. With 25 rows of 28 pixels the window is
// 280 high, 15 rows are hidden and m_nTop may run from 0 to 15.
void CExCheckChildCtrl::MoveRect() {
  if (!GetSafeHwnd()) return;
  CRect r;
  GetWindowRect(&r);
  int shown = RowCount();
  if (RowCount() > kVisibleRows && m_bar.GetSafeHwnd()) {
    shown = kVisibleRows;
    MoveWindow(r.left, r.top, r.Width(), shown * m_nRowHeight, FALSE);
    const int hidden = RowCount() - kVisibleRows;
    m_nTop = std::clamp(m_nTop, 0, hidden);
    m_bar.SetScrollRange(0, hidden, FALSE);
    m_bar.SetScrollPos(0, FALSE);
    m_bar.VerticleScrollbarAutoSize(hidden, kVisibleRows);
    m_bar.SetScrollPos(m_nTop, TRUE);
    m_bar.ShowWindow(SW_SHOW);
    m_bBarShown = true;
  } else {
    if (m_bar.GetSafeHwnd()) m_bar.ShowWindow(SW_HIDE);
    m_bBarShown = false;
    m_nTop = 0;
    MoveWindow(r.left, r.top, r.Width(), shown * m_nRowHeight, FALSE);
  }
  Repaint();
}

// Hides the CWnd version, which is not virtual. Painting and RowAt both use this one, so the strip
// under the bar is neither drawn as part of a row nor hit as one.
void CExCheckChildCtrl::GetClientRect(RECT* rect) const {
  CWnd::GetClientRect(rect);
  if (!m_bBarShown || !m_bar.GetSafeHwnd()) return;
  CRect bar;
  m_bar.GetWindowRect(&bar);
  rect->right = std::max(rect->left, rect->right - bar.Width());
}

void CExCheckChildCtrl::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CBaseDrawWnd::OnActivate(state, other, minimized);
  if (state != WA_INACTIVE) {
    m_bActive = true;
    if (RowCount() > kVisibleRows && m_bar.GetSafeHwnd()) m_bar.SetScrollRange(0, RowCount() - kVisibleRows, TRUE);
    return;
  }
  m_bActive = false;
  // Calls the base version because this class's own ShowWindow would reset the opacity and start
  // another fade.
  CWnd::ShowWindow(SW_HIDE);
  SetTimer(kFadeTimer, kFadeStepMs, nullptr);
}

// RDW_ERASE is essential: the list is drawn while erasing, and OnPaint alone draws nothing.
void CExCheckChildCtrl::Repaint() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Goes to the parent of the chooser button, not to the button, and returns only after the parent
// has handled it.
void CExCheckChildCtrl::NotifyOwnerParent(UINT msg, WPARAM wParam, LPARAM lParam) {
  CWnd* parent = m_pOwnerBtn ? m_pOwnerBtn->GetParent() : nullptr;
  if (parent && parent->GetSafeHwnd()) parent->SendMessage(msg, wParam, lParam);
}

int CExCheckChildCtrl::RowAt(CPoint pt) const {
  CRect area;
  GetClientRect(&area);
  if (pt.x < 0 || pt.x >= area.right || pt.y < 0 || m_nRowHeight <= 0) return -1;
  // With m_nTop 3 and rows of 28 pixels, y = 60 gives 3 + 2 = row 5. The height was checked above
  // to avoid dividing by zero.
  const int index = m_nTop + pt.y / m_nRowHeight;
  return index < RowCount() ? index : -1;
}

void CExCheckChildCtrl::OnMouseMove(UINT flags, CPoint pt) {
  const int hit = RowAt(pt);
  for (int i = 0; i < RowCount(); ++i) m_rows[static_cast<std::size_t>(i)].hovered = (i == hit);
  // Taking the focus on a move lets the arrow keys and the wheel reach the list without a click.
  SetFocus();
  Repaint();
  CBaseDrawWnd::OnMouseMove(flags, pt);
}

void CExCheckChildCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  const int hit = RowAt(pt);
  if (hit < 0) return CBaseDrawWnd::OnLButtonDown(flags, pt);
  PeopleInfo* person = m_rows[static_cast<std::size_t>(hit)].person;
  if (pt.x < kMarkWidth) {
    const int previous = m_nHost;
    for (auto& r : m_rows) r.person->bIsHost = false;
    // The parent is told between clearing the old flag and setting the new one: during this call
    // no listed record is flagged and m_nHost still holds the previous index, so the handler must
    // go by wParam and lParam. It must also keep the record alive, as it is written to afterwards.
    NotifyOwnerParent(UM_LIST_SELECT, static_cast<WPARAM>(hit), static_cast<LPARAM>(previous));
    person->bIsHost = true;
    m_nHost = hit;
    m_host = *person;
    Repaint();
    return;
  }
  m_alpha = kRestAlpha;
  CWnd::ShowWindow(SW_HIDE);
  // The choice is stored before either message goes out, so handlers that ask for the selection
  // get the new person.
  m_nSelect = hit;
  m_chosen = *person;
  NotifyOwnerParent(UM_ITEM_CHOSEN, static_cast<WPARAM>(person->ipeopleId), static_cast<LPARAM>(GetDlgCtrlID()));
  if (m_pOwnerBtn && m_pOwnerBtn->GetSafeHwnd()) m_pOwnerBtn->SendMessage(UM_PERSON_CHOSEN, 0, 0);
}

// The common path for keys and wheel. The clamp lets callers pass values beyond either end, and a
// list that fits without scrolling is left alone.
void CExCheckChildCtrl::ScrollTo(int top) {
  if (RowCount() <= kVisibleRows) return;
  m_nTop = std::clamp(top, 0, RowCount() - kVisibleRows);
  if (m_bar.GetSafeHwnd()) m_bar.SetScrollPos(m_nTop, TRUE);
  Repaint();
}

void CExCheckChildCtrl::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  switch (ch) {
    case VK_UP: ScrollTo(m_nTop - 1); return;
    case VK_DOWN: ScrollTo(m_nTop + 1); return;
    case VK_HOME: ScrollTo(0); return;
    case VK_END: ScrollTo(RowCount() - kVisibleRows); return;
    default: CBaseDrawWnd::OnKeyDown(ch, repeat, flags);
  }
}

BOOL CExCheckChildCtrl::OnMouseWheel(UINT, short delta, CPoint) {
  // Moves at least one row even for the small deltas of fine wheels: 120 goes up one row, -240
  // down two, and 30 still up one.
  if (RowCount() > kVisibleRows) ScrollTo(m_nTop + (delta > 0 ? -1 : 1) * std::max(1, std::abs(delta) / WHEEL_DELTA));
  return TRUE;
}

void CExCheckChildCtrl::OnVScroll(UINT, UINT pos, CScrollBar*) {
  if (RowCount() <= kVisibleRows) return;
  // The position is read as a signed 16-bit value, so 0xFFFF counts as -1 and is clamped to 0
  // instead of jumping to the end.
  m_nTop = std::clamp(static_cast<int>(static_cast<short>(pos)), 0, RowCount() - kVisibleRows);
  Repaint();
}

void CExCheckChildCtrl::OnPaint() {
  // Constructing the CPaintDC marks the window as painted; without it Windows would keep sending
  // WM_PAINT.
  CPaintDC dc(this);  // everything is drawn on erasing
}

// The nine pieces form a grid read row by row: 0 is the top left corner, 4 the middle, 8 the
// bottom right. Edges and middle are tiled over what the corners leave free, and the corners are
// drawn last at their own size.
void CExCheckChildCtrl::DrawFrame(Gdiplus::Graphics& g, const CRect& area) {
  const int l = skindraw::Width(m_frame[0]), t = skindraw::Height(m_frame[0]);
  const int r = skindraw::Width(m_frame[2]), b = skindraw::Height(m_frame[6]);
  const int w = area.Width(), h = area.Height();
  skindraw::Tile(g, m_frame[4], l, t, w - l - r, h - t - b);
  skindraw::Tile(g, m_frame[1], l, 0, w - l - r, t);
  skindraw::Tile(g, m_frame[7], l, h - b, w - l - r, b);
  skindraw::Tile(g, m_frame[3], 0, t, l, h - t - b);
  skindraw::Tile(g, m_frame[5], w - r, t, r, h - t - b);
  skindraw::AtOwnSize(g, m_frame[0], 0, 0);
  skindraw::AtOwnSize(g, m_frame[2], w - r, 0);
  skindraw::AtOwnSize(g, m_frame[6], 0, h - b);
  skindraw::AtOwnSize(g, m_frame[8], w - skindraw::Width(m_frame[8]), h - skindraw::Height(m_frame[8]));
}

// Draws the picture parts of a row; DrawBk adds the text afterwards. A person without a name gets
// only the separator, and the last row of the list has none.
void CExCheckChildCtrl::DrawRow(Gdiplus::Graphics& g, int index, int top, int width) {
  const Row& row = m_rows[static_cast<std::size_t>(index)];
  const bool named = !row.person->sPersonName.empty();
  if (named && row.hovered) skindraw::Stretch(g, m_hover, 0, top, width, m_nRowHeight);
  if (named && index == m_nHost) skindraw::AtOwnSize(g, m_mark, kMarkInset, top + kMarkInset);
  if (index + 1 < RowCount()) {
    const int lh = std::max(1, skindraw::Height(m_line));
    skindraw::Tile(g, m_line, kSeparatorLeft, top + m_nRowHeight - lh, width - 2 * kSeparatorLeft, lh);
  }
}

void CExCheckChildCtrl::DrawBk() {
  if (!HasSurface()) return;
  CRect area;
  GetClientRect(&area);
  const int last = std::min(RowCount(), m_nTop + kVisibleRows);
  {
    // The Graphics object lives in its own block so that it is finished with the DC before GDI
    // writes the names on it.
    Gdiplus::Graphics g(m_memDC.GetSafeHdc());
    DrawFrame(g, area);
    if (RowCount() > kCornerFromRows)
      skindraw::AtOwnSize(g, m_corner, area.right - skindraw::Width(m_corner), area.bottom - skindraw::Height(m_corner));
    for (int i = m_nTop; i < last; ++i) DrawRow(g, i, (i - m_nTop) * m_nRowHeight, area.Width());
  }
  m_memDC.SetBkMode(TRANSPARENT);
  CFont* old = m_memDC.SelectObject(&m_fontName);
  for (int i = m_nTop; i < last; ++i) {
    Row& row = m_rows[static_cast<std::size_t>(i)];
    if (!row.person->sPersonName.empty()) {
      // Names are stored as GBK bytes and have to be converted before the dash is removed, since
      // GetNewNameString works on wide characters.
      std::wstring text = GetNewNameString(platform::GbkToWide(row.person->sPersonName));
      if (i == m_nHost) text += kOwnerSuffix;
      CRect name(kMarkWidth, (i - m_nTop) * m_nRowHeight, area.right, (i - m_nTop + 1) * m_nRowHeight);
      m_memDC.SetTextColor(row.hovered ? kHoverText : kText);
      m_memDC.DrawText(CStringW(text.c_str()), &name, kTextFormat);
    }
    // The highlight lasts for one painting: the next mouse move sets it again, so a repaint after
    // the pointer has left shows no lit row.
    row.hovered = false;
  }
  m_memDC.SelectObject(old);
}
