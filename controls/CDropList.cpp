/*
 * Runs a pop-up window that makes its list box while it is being created, hands the focus on to it
 * and acts on its notifications. Create registers the window class first, since CreateEx needs it;
 * OnCreate then sets the list's colours, makes it and initialises it.
 */
#include "controls/CDropList.h"

#include "controls/CSkinComboBox.h"
#include "platform/win/Resources.h"

namespace {

constexpr const wchar_t* kDropListClass = L"DropListExClass";

bool RegisterDropListClass() {
  WNDCLASSW wc{};
  // A class name can be registered only once per module, so later drop lists find the first
  // registration and reuse it.
  if (GetClassInfoW(AfxGetInstanceHandle(), kDropListClass, &wc)) return true;
  wc.style = CS_SAVEBITS | CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A class brush may be given as a system colour index plus one, which needs no brush object.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = kDropListClass;
  return RegisterClassW(&wc) != 0;
}

}  // namespace

BOOL CDropList::Create(DWORD style, const RECT& rect) {
  if (!RegisterDropListClass()) return FALSE;
  return CreateEx(WS_EX_TOOLWINDOW, kDropListClass, L"", style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, nullptr, nullptr);
}

int CDropList::OnCreate(LPCREATESTRUCT cs) {
  const int r = CWnd::OnCreate(cs);
  if (r == -1) return r;
  m_list.SetTextColor(RGB(0, 0, 0));
  m_list.SetBkColor(RGB(255, 255, 255));
  m_list.SetSelColor(RGB(255, 255, 255), RGB(0, 0, 0));
  m_list.SetBorderColor(RGB(200, 200, 200));
  // A list that cannot be made does not cancel the window: r is not -1 here, so creation goes on.
  if (!m_list.Create(WS_CHILD | WS_VISIBLE | LVS_NOSCROLL, CRect(0, 0, 0, 0), this, 0)) return r;
  m_list.Init(false, true, true);
  FlatSB_EnableScrollBar(m_list.m_hWnd, SB_BOTH, ESB_ENABLE_BOTH);
  m_list.SetOwner(this);
  return r;
}

void CDropList::OnSetFocus(CWnd* old) {
  CWnd::OnSetFocus(old);
  if (m_list.GetSafeHwnd()) m_list.SetFocus();
}

BOOL CDropList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->hwndFrom == m_list.m_hWnd) {
    if (hdr->code == static_cast<UINT>(NM_KILLFOCUS)) ShowWindow(SW_HIDE);
    // With no current item a click changes nothing and the window stays open.
    if (hdr->code == static_cast<UINT>(NM_CLICK) && m_list.GetCurSel() >= 0) {
      CStringW text;
      m_list.GetItemText(text);
      if (m_pCombo) m_pCombo->EditPart().SetWindowText(text);
      ShowWindow(SW_HIDE);
    }
  }
  return CWnd::OnNotify(wParam, lParam, result);
}
