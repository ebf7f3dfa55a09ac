/*
 * Runs the shared window that shows the results of term searches. FindOrCreate looks it up by
 * registered name and creates the caller's instance when none is found; OnInitDialog then
 * registers the name and builds the caption, close button and page view. ShowQueryResults passes
 * the days on to that page, which does the HTML work. The destructor takes the name back out
 * before the windows go.
 */
#include "ui/CHlResultWnd.h"

#include "core/AstroContextHelpers.h"
#include "ui/CBaseParentWnd.h"
#include "ui/RegisteredWindow.h"
#include "ui/UiFonts.h"

namespace {
constexpr COLORREF kCaptionColour = RGB(0x58, 0x27, 0x09);
constexpr const wchar_t* kClosePicture = L"/Parvel/关闭.png";
constexpr const wchar_t* kResultOwnerName = L"CParvelCalendarWnd";
}  // namespace

CHlResultWnd::~CHlResultWnd() {
  if (m_bRegistered) UnregisterPanelHelper(m_pSkinInfo, kRegisteredName);
  // Later searches must not find a window that is gone.
  ui::UnregisterOwnWnd(m_hWnd, kRegisteredName);
  if (m_page.m_hWnd) m_page.DestroyWindow();
  if (m_hWnd) DestroyWindow();
}

// The caller must keep own alive as long as the window is in use, because the returned pointer may
// be own itself. The second lookup succeeds once OnInitDialog has registered the name.
CHlResultWnd* CHlResultWnd::FindOrCreate(CHlResultWnd& own) {
  auto found = [] { return dynamic_cast<CHlResultWnd*>(CWnd::FromHandlePermanent(FindWndHelper(kRegisteredName))); };
  if (CHlResultWnd* window = found()) return window;
  // Owned by the calendar window: it opens over it and stays above it.
  if (!own.m_hWnd) own.Create(IDD_HL_RESULT_WND, CWnd::FromHandle(FindWndHelper(kResultOwnerName)));
  return found();
}

BOOL CHlResultWnd::OnInitDialog() {
  ui::InitSkinnedWindow(*this);
  m_bRegistered = RegisterPanelHelper(m_pSkinInfo, kRegisteredName);
  // A name already registered keeps its first window.
  RegisterWndHelper(m_hWnd, kRegisteredName);
  DrawBackground();
  m_caption.SubclassDlgItem(IDC_HL_RESULT_CAPTION, this);
  m_caption.SetTextFont(ui::SongFont(-ui::PointsToPixels(10), FW_BOLD));
  m_caption.SetTextColor(kCaptionColour);
  m_close.SubclassDlgItem(IDC_HL_RESULT_CLOSE, this);
  m_close.SetPic(kClosePicture, kClosePicture, kClosePicture, kClosePicture);
  m_close.QuiteTransparent(true);
  m_close.SetAutoSize(1);
  m_page.Create(IDD_HL_SEARCH_RESULT, this);
  // The zero size does no harm: the page's OnSize reads the real client rectangles and moves the
  // page into its place below the title band.
  m_page.SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  m_page.ShowWindow(SW_SHOW);
  return TRUE;
}

// OnInitDialog calls this before the page is created, hence the check of its handle.
void CHlResultWnd::DrawBackground() {
  CPopWnd::DrawBackground();
  // A skin change repaints every registered window: the page follows it here.
  if (m_page.m_hWnd) m_page.UpdatePageBackground();
}

void CHlResultWnd::ShowQueryResults(const std::vector<Dorrin_HDJR>& results) {
  ShowWindow(SW_SHOW);
  m_page.ShowQueryResults(results);
  if (m_page.View().m_hWnd) m_page.View().SetFocus();
}

BOOL CHlResultWnd::OnMouseWheel(UINT flags, short delta, CPoint screen) {
  CWnd& view = m_page.View();
  RECT over{};
  if (view.m_hWnd) view.GetWindowRect(&over);
  // Without a view the rectangle stays empty and holds no point, so the wheel goes to the base
  // class.
  if (!::PtInRect(&over, screen)) return CPopWnd::OnMouseWheel(flags, delta, screen);
  // The message below is sent straight to the view and bypasses the page's own wheel handling, so
  // rows still pending must be written first or the scroll would end at the first screen.
  m_page.WriteRemainingRows();
  view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(delta)), MAKELPARAM(screen.x, screen.y));
  return TRUE;
}

BOOL CHlResultWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_HL_RESULT_CLOSE && HIWORD(wParam) == BN_CLICKED) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  return CPopWnd::OnCommand(wParam, lParam);
}
