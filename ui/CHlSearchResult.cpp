#include "ui/CHlSearchResult.h"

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
  platform::html::HtmlDom::SetInnerHtml(*element, platform::WideToUtf8(ui::BuildResultHtml(m_results, m_terms)));
  View().ScrollTo(0);
  // Lays the page out with the new rows.
  UpdatePageBackground();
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

BOOL CHlSearchResult::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_BACK || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_F5))
    return TRUE;
  if (msg->message == WM_LBUTTONDBLCLK) return TRUE;
  return CDHtmlDialog::PreTranslateMessage(msg);
}
