/*
 * Opens a pop-up menu at a button and turns the chosen command into a selection. SetMenuPic loads
 * the background picture, MakeMenuBrush makes a brush of it, and TrackWithBackground lends that
 * brush to the menu while it is open. The menu is tracked with the button as its owner, so the
 * command arrives in OnCommand, which records it in m_nSel and notifies the parent. m_bMenuShown
 * links OnLButtonDown with the WM_UNINITMENUPOPUP case in OnWndMsg, so that a second click closes
 * the menu instead of opening it again.
 */
#include "controls/CEngPopButton.h"

#include "controls/CMenuGroup.h"
#include "platform/win/Menu.h"

namespace {

// The plain menu background of a button without a background picture, and how far above the
// button's bottom that menu opens.
constexpr COLORREF kPlainMenuBack = 0x99BFDF;
constexpr int kPlainMenuRaise = 7;

}  // namespace

CEngPopButton::CEngPopButton(CMenuGroup* group, int position) : m_nPos(position), m_pGroup(group) {
  SetMenuPic(m_menuPicName);
}

CEngPopButton::~CEngPopButton() {
  delete m_pMenuBk;
  m_pMenuBk = nullptr;
}

void CEngPopButton::SetMenuPic(wchar_t* name) {
  if (name) SetMenuPic(CStringW(name));
}

void CEngPopButton::SetMenuPic(const CStringW& name) {
  delete m_pMenuBk;
  m_pMenuBk = nullptr;
  wchar_t* path = nullptr;
  UnitePath(L"Image/", L"Normal", name, &path);
  m_pMenuBk = Gdiplus::Bitmap::FromFile(path);
  delete[] path;
  if (!m_pGroup) return;
  HMENU popup = ::GetSubMenu(m_pGroup->GetSafeHmenu(), m_nPos);
  // The brush the pop-up had from this button goes only after the pop-up holds the new one.
  CBitmap bitmap;
  CBrush brush;
  // Without a new brush the pop-up keeps the one it has, so m_groupBrush must stay untouched.
  if (!popup || !MakeMenuBrush(bitmap, brush)) return;
  MENUINFO info{sizeof(MENUINFO), MIM_BACKGROUND, 0, 0, static_cast<HBRUSH>(brush.GetSafeHandle()), 0, 0};
  ::SetMenuInfo(popup, &info);
  m_groupBrush.DeleteObject();
  m_groupBitmap.DeleteObject();
  // The handles move to the members; left in the locals, the brush would be deleted on return
  // while the pop-up still uses it.
  m_groupBrush.Attach(brush.Detach());
  m_groupBitmap.Attach(bitmap.Detach());
}

bool CEngPopButton::MakeMenuBrush(CBitmap& bitmap, CBrush& brush) const {
  HBITMAP handle = nullptr;
  // FromFile returns an object even when the picture could not be read, so the status is checked
  // as well as the pointer.
  if (!m_pMenuBk || m_pMenuBk->GetLastStatus() != Gdiplus::Ok ||
      m_pMenuBk->GetHBITMAP(Gdiplus::Color(255, 0, 0, 0), &handle) != Gdiplus::Ok || !handle)
    return false;
  bitmap.Attach(handle);
  return brush.CreatePatternBrush(&bitmap) != FALSE;
}

// m_hMenu has to be assigned before this call, or check mode stays off.
void CEngPopButton::IsLog(bool check) { m_bCheck = m_hMenu ? check : false; }

BOOL CEngPopButton::TrackWithBackground(HMENU menu, HBRUSH brush, UINT flags, int x, int y) {
  MENUINFO before{sizeof(MENUINFO), MIM_BACKGROUND, 0, 0, nullptr, 0, 0};
  ::GetMenuInfo(menu, &before);
  MENUINFO during = before;
  during.hbrBack = brush;
  ::SetMenuInfo(menu, &during);
  const BOOL r = ::TrackPopupMenu(menu, flags, x, y, 0, m_hWnd, nullptr);
  // The menu gets its own background back before the brush of this tracking is deleted.
  ::SetMenuInfo(menu, &before);
  return r;
}

// TRUE means a pop-up was found, whether or not an item was chosen; FALSE makes the callers fall
// back on m_hMenu.
BOOL CEngPopButton::TrackPopMenu() {
  if (!m_pGroup) return FALSE;
  HMENU popup = ::GetSubMenu(m_pGroup->GetSafeHmenu(), m_nPos);
  if (!popup) return FALSE;
  CRect window;
  GetWindowRect(&window);
  CBitmap bitmap;
  CBrush brush;
  if (MakeMenuBrush(bitmap, brush))
    TrackWithBackground(popup, static_cast<HBRUSH>(brush.GetSafeHandle()), TPM_LEFTBUTTON, window.left, window.bottom);
  else
    ::TrackPopupMenu(popup, TPM_LEFTBUTTON, window.left, window.bottom, 0, m_hWnd, nullptr);
  return TRUE;
}

BOOL CEngPopButton::TrackPopMenu(HMENU menu) {
  if (!menu) return FALSE;
  CRect window;
  GetWindowRect(&window);
  CBitmap bitmap;
  CBrush brush;
  if (MakeMenuBrush(bitmap, brush)) {
    TrackWithBackground(menu, static_cast<HBRUSH>(brush.GetSafeHandle()), TPM_LEFTBUTTON, window.left, window.bottom);
    return TRUE;
  }
  CBrush plain(kPlainMenuBack);
  HMENU tracked = m_pMenu && m_pMenu->GetSafeHmenu() ? m_pMenu->GetSafeHmenu() : menu;
  TrackWithBackground(tracked, static_cast<HBRUSH>(plain.GetSafeHandle()), TPM_RIGHTBUTTON, window.left,
                      window.bottom - kPlainMenuRaise);
  return TRUE;
}

void CEngPopButton::OnLButtonDown(UINT, CPoint) {
  if (m_bMenuShown) {
    m_bMenuShown = false;  // this click closed the menu
  } else {
    m_bMenuShown = true;
    if (!TrackPopMenu()) TrackPopMenu(m_hMenu);
  }
  DoInvalidate();
}

BOOL CEngPopButton::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (m_bCheck && m_hMenu) {
    // With 5 selected, choosing 5 again unchecks it and leaves -1; choosing 7 moves the mark from
    // 5 to 7.
    if (id == m_nSel) {
      ::CheckMenuItem(m_hMenu, id, MF_BYCOMMAND | MF_UNCHECKED);
      m_nSel = static_cast<UINT>(-1);
    } else {
      if (m_nSel != static_cast<UINT>(-1)) ::CheckMenuItem(m_hMenu, m_nSel, MF_BYCOMMAND | MF_UNCHECKED);
      ::CheckMenuItem(m_hMenu, id, MF_BYCOMMAND | MF_CHECKED);
      m_nSel = id;
    }
  } else {
    m_nSel = id;
  }
  CWnd* parent = GetParent();
  // Code 0 is BN_CLICKED, so the parent sees an ordinary click of this button and can already read
  // the new Selection().
  if (m_hMenu && GetSafeHwnd() && parent)
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
  return CEngComButton::OnCommand(wParam, lParam);
}

BOOL CEngPopButton::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_UNINITMENUPOPUP) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    // A pointer still over the button means the click that closed the menu is on its way here.
    if (!window.PtInRect(cursor)) m_bMenuShown = false;
  }
  return CEngComButton::OnWndMsg(msg, wParam, lParam, result);
}
