#include "ui/CTodayHuaLiWnd.h"

#include <algorithm>

#include "controls/CVectWnd.h"
#include "controls/ExMessageBox.h"
#include "platform/win/MessageBox.h"
#include "core/AstroContextHelpers.h"
#include "core/commands/IAstroApiFacader.h"
#include "platform/base/CodePage.h"
#include "platform/win/WinKeys.h"
#include "ui/AlmanacTermSearch.h"
#include "ui/CSubTodayHlDlg.h"
#include "ui/IPanelHost.h"
#include "ui/MonitorAt.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {

constexpr const wchar_t* kRegisteredName = L"CTodayHuaLiWnd";
constexpr const wchar_t* kBoxPicture = L"/Image/Normal/Parvel/输入框.png";
constexpr const wchar_t* kRulePicture = L"Image/Normal/Parvel/分割线2.png";
constexpr const wchar_t* kDownNormal = L"/Dialog/滚动条-下-1.png";
constexpr const wchar_t* kDownHover = L"/Dialog/滚动条-下-2.png";
constexpr const wchar_t* kDownPressed = L"/Dialog/滚动条-下-3.png";
constexpr const wchar_t* kSearchPicture = L"/Parvel/查.png";
constexpr const wchar_t* kArrowExpanded = L"/Parvel/收缩展开箭头-2.png";
constexpr const wchar_t* kArrowCollapsed = L"/Parvel/收缩展开箭头-1.png";
constexpr const wchar_t* kCalendarWindowName = L"CParvelCalendarWnd";
constexpr wchar_t kCaption[] = L"提示";
constexpr COLORREF kEditText = RGB(0x46, 0x18, 0x0B);
constexpr int kBoxCaps = 8;
constexpr int kBoxTextMargin = 20, kBoxTextTop = 4;
constexpr int kTextGap = 3;  // between a button inside the box and the text
constexpr int kViewportTop = 30, kViewportBottom = 110;

void Tell(CWnd* parent, const wchar_t* text) {
  ExMessageBox(6, text, const_cast<wchar_t*>(kCaption), MB_OK, parent);
}

// Moves a template control into another window, keeping its template position, which is now
// taken relative to that window.
void ReparentKeepingPosition(CWnd& control, CWnd& into, CWnd& from) {
  RECT r;
  control.GetWindowRect(&r);
  from.ScreenToClient(&r);
  control.SetParent(&into);
  control.MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

std::wstring Trimmed(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L" \t\r\n\x3000");
  if (first == std::wstring::npos) return L"";
  const std::size_t last = text.find_last_not_of(L" \t\r\n\x3000");
  return text.substr(first, last - first + 1);
}

}  // namespace

CTodayHuaLiWnd::~CTodayHuaLiWnd() {
  if (m_bRegistered) UnregisterPanelHelper(m_pSkinInfo, kRegisteredName);
  ReleaseVectWnd(m_pViewport);
  m_pViewport = nullptr;
  delete m_pSubPanel;
  m_pSubPanel = nullptr;
  if (m_termWindow.m_hWnd) m_termWindow.DestroyWindow();
  if (m_hWnd) DestroyWindow();
  skindraw::Replace(m_pBox, nullptr);
}

void CTodayHuaLiWnd::InitSkinInfo() {
  CBaseParentWnd::InitSkinInfo();
  m_bRegistered = RegisterPanelHelper(m_pSkinInfo, kRegisteredName);
}

BOOL CTodayHuaLiWnd::OnInitDialog() {
  ui::InitSkinnedWindow(*this);
  m_pCalendarWnd = GetParent();
  SetupSearchBox();
  CreateSubPanel();
  // No default focus: the dialog manager would put it into the search box, the first tab stop,
  // which hides the box's hint behind a caret until the user clicks elsewhere.
  return FALSE;
}

void CTodayHuaLiWnd::SetupSearchBox() {
  m_title.SubclassDlgItem(IDC_HUALI_TITLE, this);
  m_title.SetTextFont(ui::SongFont(-ui::PointsToPixels(10), FW_BOLD));
  m_title.SetTextColor(RGB(255, 255, 255));

  m_edit.SubclassDlgItem(IDC_HUALI_EDIT, this);
  m_terms.SubclassDlgItem(IDC_HUALI_TERMS, this);
  m_terms.SetPic(kDownNormal, kDownHover, kDownPressed, L"");
  m_terms.QuiteTransparent(true);
  m_terms.SetAutoSize(1);
  ReparentKeepingPosition(m_terms, m_edit, *this);
  m_edit.LinkCommand(this);
  m_search.SubclassDlgItem(IDC_HUALI_SEARCH, this);
  m_search.SetPic(kSearchPicture, kSearchPicture, kSearchPicture, kSearchPicture);
  m_search.SetTextColor(RGB(255, 255, 255));
  m_search.QuiteTransparent(true);
  m_search.SetAutoSize(1);
  ReparentKeepingPosition(m_search, m_edit, *this);
  m_edit.LinkCommand(this);

  m_arrow.SubclassDlgItem(IDC_HUALI_ARROW, this);
  m_arrow.SetPic(kArrowExpanded, kArrowExpanded, kArrowExpanded, kArrowExpanded);
  m_arrow.SetAutoSize(1);
  m_arrow.QuiteTransparent(true);

  skindraw::Replace(m_pBox, ui::LoadPicture(kBoxPicture));
  m_edit.SetTextColor(kEditText);
  m_edit.SetTipMsg(kHint);
  m_edit.SetBkDC(&m_memDC);
  m_edit.SetBackgroundImage(m_pBox, kBoxCaps, kBoxCaps);
  SetSearchBoxMargins();  // in the client rectangle the box keeps without the sunken border
}

void CTodayHuaLiWnd::SetSearchBoxMargins() {
  // The text keeps its margins of 20 pixels, and more where a button inside the box reaches further,
  // so that neither button covers the hint's first or the typed text's last characters.
  RECT client, terms, search;
  m_edit.GetClientRect(&client);
  m_terms.GetWindowRect(&terms);
  m_search.GetWindowRect(&search);
  m_edit.ScreenToClient(&terms);
  m_edit.ScreenToClient(&search);
  const int left = std::max<int>(kBoxTextMargin, terms.right + kTextGap);
  const int right = std::max<int>(kBoxTextMargin, client.right - search.left + kTextGap);
  m_edit.SetTextMargin(left, kBoxTextTop, right, -1);
}

void CTodayHuaLiWnd::CreateSubPanel() {
  m_pSubPanel = new CSubTodayHlDlg(this);
  m_pSubPanel->SetBackgroundParent(this);
  if (!m_pSubPanel->Create(IDD_SUB_TODAY_HL, this)) return;
  m_pSubPanel->SetParentMemoryDC(&m_memDC);
  m_pViewport = AddVectWnd(m_pSubPanel);
  m_pViewport->SetParentDc(&m_memDC);
  m_pViewport->m_pParentWnd = this;
  m_pViewport->m_bTransparent = true;
  CRect show;
  m_pSubPanel->GetClientRect(&show);
  m_pViewport->SaveShowRect(show);
  PostMessage(WM_SIZE, SIZE_RESTORED, 0);
  m_pSubPanel->ShowWindow(SW_SHOW);
  m_pViewport->ShowWindow(SW_SHOW);
  m_pSubPanel->PostMessage(ui::UM_DATE_CHANGED, ui::kDateChangedDay, 0);
}

void CTodayHuaLiWnd::OnSize(UINT type, int cx, int cy) {
  CBaseParentWnd::OnSize(type, cx, cy);
  if (!m_pSubPanel || !m_pSubPanel->m_hWnd || !m_pViewport || !m_pViewport->m_hWnd) return;
  RECT client;
  GetClientRect(&client);
  m_pViewport->MoveWindow(client.left, kViewportTop, client.right - client.left, kViewportBottom - kViewportTop);
}

BOOL CTodayHuaLiWnd::OnEraseBkgnd(CDC* dc) {
  CBaseParentWnd::OnEraseBkgnd(dc);
  // The panel has just painted over the viewport's area; the viewport and the sub-panel, which may
  // have painted themselves earlier, paint again after it.
  RECT box, over;
  if (dc && m_pViewport && m_pViewport->m_hWnd && dc->GetClipBox(&box) != ERROR) {
    const RECT viewport = ViewportRect();
    if (::IntersectRect(&over, &box, &viewport))
      m_pViewport->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  return TRUE;
}

RECT CTodayHuaLiWnd::ViewportRect() {
  RECT r;
  m_pViewport->GetWindowRect(&r);
  ScreenToClient(&r);
  return r;
}

void CTodayHuaLiWnd::DrawForeground(BOOL withBackground) {
  if (withBackground) DrawBackground();
  if (!GetMemoryDC()) return;
  Gdiplus::Image* rule = ui::LoadPicture(kRulePicture);
  RECT client;
  GetClientRect(&client);
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  skindraw::Tile(g, rule, 0, 0, client.right, skindraw::Height(rule));
  delete rule;
}

void CTodayHuaLiWnd::ApplyExpandedState(BOOL expanded) {
  m_bExpanded = expanded;
  const int show = expanded ? SW_SHOW : SW_HIDE;
  m_terms.ShowWindow(show);
  m_edit.ShowWindow(show);
  m_search.ShowWindow(show);
  const wchar_t* arrow = expanded ? kArrowExpanded : kArrowCollapsed;
  m_arrow.SetPic(arrow, arrow, arrow, L"");
}

void CTodayHuaLiWnd::ToggleExpanded() {
  SetRedraw(FALSE);
  auto* host = dynamic_cast<IPanelHost*>(m_pCalendarWnd);
  const BOOL expanded = host ? host->ExpandPanel(kPanelIndex) : m_bExpanded;
  SetRedraw(TRUE);
  Invalidate(TRUE);
  ApplyExpandedState(expanded);
}

void CTodayHuaLiWnd::OpenTermWindow() {
  if (!m_termWindow.m_hWnd) {
    m_termWindow.Create(IDD_HL_COM_USE_NAME, this);
    m_bTermsLoaded = m_termWindow.LoadComUseTerms();
  }
  if (!m_bTermsLoaded) {
    m_termWindow.ShowWindow(SW_HIDE);
    return;
  }
  RECT button;
  m_terms.GetWindowRect(&button);
  PlaceTermPopup(button.left, button.bottom);
  m_termWindow.ShowWindow(SW_SHOW);
  m_termWindow.SendMessage(ui::UM_DATE_CHANGED, ui::kDateChangedAll, 0);
  m_termWindow.SetFocus();

}

void CTodayHuaLiWnd::PlaceTermPopup(int x, int y) {
  RECT client;
  m_termWindow.GetClientRect(&client);
  const int w = client.right - client.left, h = client.bottom - client.top;
  RECT r{x, y, x + w, y + h};
  const RECT monitor = ui::MonitorRectAtCursor();
  if (r.right > monitor.right) r.left = x - w, r.right = x;
  if (r.bottom > monitor.bottom) r = RECT{x - w, y - h, x, y};
  if (r.left < monitor.left) r = RECT{x, y - h, x + w, y};
  m_termWindow.MoveWindow(r.left, r.top, w, h, TRUE);
}

void CTodayHuaLiWnd::SelectEditText() {
  m_edit.SetSel(0, m_edit.GetWindowTextLength());
  m_edit.SendMessage(EM_SCROLLCARET, 0, 0);
  m_edit.SetFocus();
}

void CTodayHuaLiWnd::SearchAlmanacTerm() {
  CStringW typed;
  m_edit.GetWindowText(typed);
  const std::wstring text = Trimmed(typed.str());
  if (text.empty() || text == kHint) {
    Tell(this, L"请输入黄历查询词汇");
    m_edit.SetFocus();
    m_edit.SetWindowText(L"");
    return;
  }
  IAstroContext* context = GetAppContext();
  IAstroApiFacader* facade = ui::LocalFacade();
  if (m_termList.vecComUseName.empty() && facade) ui::LoadAllTerms(*facade, m_termList);
  if (m_termList.vecComUseName.empty()) {
    Tell(this, L"查不到该宜忌词");
    SelectEditText();
    return;
  }
  const std::vector<std::string> names = ui::MatchTermNames(m_termList, text);
  CHlResultWnd* results = names.empty() ? nullptr : CHlResultWnd::FindOrCreate(m_resultWnd);
  std::vector<Dorrin_HDJR> found;
  if (!names.empty() && context && facade)
    found = ui::SearchTermDays(*facade, context->GetCurrentDate(), kSearchDays, names, true);
  if (!names.empty()) {
    if (!results || found.empty()) {
      Tell(this, L"程序出错...");
      return;
    }
    results->ShowQueryResults(found);
    m_edit.SetFocus();
    return;
  }
  m_edit.SetFocus();
  Tell(CWnd::FromHandle(FindWndHelper(kCalendarWindowName)), L"在接下来一个月时间内，找不到对应黄历信息");
  SelectEditText();
}

BOOL CTodayHuaLiWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Buttons also report focus changes (BN_NOTIFY); only a press acts.
  if (HIWORD(wParam) != BN_CLICKED) return CBaseParentWnd::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_HUALI_ARROW:
      ToggleExpanded();
      return TRUE;
    case IDC_HUALI_TERMS:
      OpenTermWindow();
      return TRUE;
    case IDC_HUALI_SEARCH:
      SearchAlmanacTerm();
      return TRUE;
    default:
      return CBaseParentWnd::OnCommand(wParam, lParam);
  }
}

LRESULT CTodayHuaLiWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ui::UM_DATE_CHANGED) {
    if (wParam == ui::kDateChangedAll) Invalidate(TRUE);
    if ((wParam & ui::kDateChangedDay) && m_pSubPanel && m_pSubPanel->m_hWnd)
      m_pSubPanel->PostMessage(ui::UM_DATE_CHANGED, ui::kDateChangedDay, lParam);
    return 0;
  }
  return CBaseParentWnd::WindowProc(msg, wParam, lParam);
}

BOOL CTodayHuaLiWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_RETURN && msg->hwnd == m_edit.m_hWnd) {
      m_search.SetFocus();
      SearchAlmanacTerm();
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE) return TRUE;
    if (msg->wParam == VK_RETURN && m_bEatReturn) return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
