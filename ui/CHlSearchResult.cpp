#include "ui/CHlSearchResult.h"

#include <algorithm>
#include <cstdint>

#include "core/AstroContextHelpers.h"
#include "core/commands/IAstroApiFacader.h"
#include "platform/base/CodePage.h"
#include "platform/win/WinKeys.h"
#include "ui/AlmanacTermSearch.h"
#include "ui/HlResultHtml.h"
#include "ui/HlResultPage.h"
#include "util/VqHelp.h"

namespace {
// Where the page sits in the result window: below its title band, 1 pixel clear of its right edge
// and 35 of its bottom.
constexpr int kLeft = 2, kTop = 29, kWidthLess = 3, kHeightLess = 64;
// The least height of a day row: its date, suitable and avoid lines of 20 pixels each and the
// dashed line below them with its margins. So the first screen of a result needs no more rows than
// the view's height over this; two more make sure that the rows reach past its bottom.
constexpr int kLeastDayHeight = 3 * 20 + 5 + 1 + 5;
constexpr UINT_PTR kRemainingRowsTimer = 1;
}  // namespace

CHlSearchResult::CHlSearchResult(CWnd* parent) : CDHtmlDialog(IDD_HL_SEARCH_RESULT, ui::IDR_HTML_HL_RESULT, parent) {}

BOOL CHlSearchResult::OnInitDialog() {
  CDHtmlDialog::OnInitDialog();
  SetHostFlags(kHostFlags);
  View().RegisterScript("changebodyBg", &ui::ChangeBodyBackground);
  return TRUE;
}

void CHlSearchResult::OnDocumentComplete(const std::wstring& url) {
  CDHtmlDialog::OnDocumentComplete(url);
  // The page's own load-time call, then the kept results over the user's background.
  CallPageScript(L"changebodyBg", {ui::kPageDefaultBackground, ui::kPageSheetPicture});
  BuildResultHtml();
}

void CHlSearchResult::ShowQueryResults(const std::vector<Dorrin_HDJR>& results) {
  m_results = results;
  if (m_terms.vecComUseName.empty())
    if (IAstroApiFacader* facade = ui::LocalFacade()) ui::LoadAllTerms(*facade, m_terms);
  BuildResultHtml();
}

void CHlSearchResult::BuildResultHtml() {
  platform::html::HtmlNode* element = GetElementById(platform::Utf8ToWide(ui::kPageResultId));
  if (!element || !View().IsLoaded()) return;
  if (m_rowsPending) KillTimer(kRemainingRowsTimer);
  m_rowsPending = false;
  // The page is measured on the sheet's least height too, so a first screen never takes the
  // sheet's size for a short page.
  RECT view{};
  View().GetClientRect(&view);
  const int screen = std::max<int>(view.bottom, ui::kSheetMinHeight);
  const std::size_t firstRows = static_cast<std::size_t>(screen / kLeastDayHeight + 2);
  View().ScrollTo(0);
  if (ui::CountDays(m_results) <= firstRows) {
    WriteRows(SIZE_MAX);
    return;
  }
  WriteRows(firstRows);
  // Rows taller than usual can still leave the screen short of its last row: then all at once.
  if (View().PageHeight() < screen + kLeastDayHeight) {
    WriteRows(SIZE_MAX);
    return;
  }
  m_rowsPending = true;
  m_pendingTimerTicked = false;
  SetTimer(kRemainingRowsTimer, USER_TIMER_MINIMUM, nullptr);
}

void CHlSearchResult::WriteRemainingRows() {
  if (!m_rowsPending) return;
  KillTimer(kRemainingRowsTimer);
  m_rowsPending = false;
  WriteRows(SIZE_MAX);
}

void CHlSearchResult::WriteRows(std::size_t dayLimit) {
  platform::html::HtmlNode* element = GetElementById(platform::Utf8ToWide(ui::kPageResultId));
  if (!element) return;
  platform::html::HtmlDom::SetInnerHtml(*element, platform::WideToUtf8(ui::BuildResultHtml(m_results, m_terms, dayLimit)));
  // Lays the page out with the new rows.
  UpdatePageBackground();
}

void CHlSearchResult::OnTimer(UINT_PTR id) {
  if (id != kRemainingRowsTimer) return CDHtmlDialog::OnTimer(id);
  // Timers come after paints, but the program hands what it painted to the desktop only when it
  // finds nothing to do: the first tick may come before that, the second comes after it.
  if (!m_pendingTimerTicked) {
    m_pendingTimerTicked = true;
    return;
  }
  WriteRemainingRows();
}

void CHlSearchResult::UpdatePageBackground() {
  IAstroContext* context = GetAppContext();
  CStringW background(context ? context->GetBackgroundImage().c_str() : L"");
  VqHelp::TransExeAbPath(background, 1);
  if (!CallPageScript(L"changebodyBg", {background.str(), ui::kPageSheetPicture})) View().Relayout();
  View().Invalidate(FALSE);
}

bool CHlSearchResult::CallPageScript(const std::wstring& name, const std::vector<std::wstring>& args) {
  return CallPageFunction(name, args) != FALSE;
}

void CHlSearchResult::OnSize(UINT type, int /*cx*/, int /*cy*/) {
  // A size change sent without a size (as a nudge) still lays the page out at the real one.
  RECT own;
  GetClientRect(&own);
  CDHtmlDialog::OnSize(type, own.right, own.bottom);
  CWnd* parent = GetParent();
  if (!parent) return;
  RECT room;
  parent->GetClientRect(&room);
  const RECT place{room.left + kLeft, room.top + kTop, room.left + kLeft + (room.right - room.left) - kWidthLess,
                   room.top + kTop + (room.bottom - room.top) - kHeightLess};
  RECT now;
  GetWindowRect(&now);
  parent->ScreenToClient(&now);
  // Moving sends another size change; the second finds the view in place.
  if (!::EqualRect(&now, &place))
    MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top);
}

void CHlSearchResult::OnLButtonDown(UINT flags, CPoint pt) {
  // The window is dragged where the page leaves the view uncovered.
  if (CWnd* parent = GetParent()) {
    CPoint screen = pt;
    ClientToScreen(&screen);
    parent->ScreenToClient(&screen);
    parent->PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
  }
  CDHtmlDialog::OnLButtonDown(flags, pt);
}

BOOL CHlSearchResult::OnMouseWheel(UINT flags, short delta, CPoint screen) {
  WriteRemainingRows();
  return CDHtmlDialog::OnMouseWheel(flags, delta, screen);
}

BOOL CHlSearchResult::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_BACK || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_F5))
    return TRUE;
  if (msg->message == WM_LBUTTONDBLCLK) return TRUE;
  // A scroll of the page (keys, wheel, its scroll bar) reaches the rows that are still to come.
  if (msg->hwnd == View().m_hWnd &&
      (msg->message == WM_KEYDOWN || msg->message == WM_MOUSEWHEEL || msg->message == WM_NCLBUTTONDOWN))
    WriteRemainingRows();
  return CDHtmlDialog::PreTranslateMessage(msg);
}
