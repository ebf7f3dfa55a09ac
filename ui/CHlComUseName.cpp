#include "ui/CHlComUseName.h"

#include "controls/ExMessageBox.h"
#include "platform/win/MessageBox.h"
#include "core/AstroContextHelpers.h"
#include "core/commands/IAstroApiFacader.h"
#include "platform/base/CodePage.h"
#include "ui/AlmanacTermSearch.h"
#include "ui/CBaseParentWnd.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {

constexpr const wchar_t* kRegisteredName = L"CHlComUseName";
constexpr const wchar_t* PeriodChoices[CHlComUseName::kPeriods] = {L"一周内", L"一月内", L"三月内", L"半年内",
                                                                    L"一年内"};
constexpr int kPeriodDays[CHlComUseName::kPeriods] = {7, 30, 90, 182, 365};
constexpr int kDefaultPeriod = 1;
constexpr int kButtonLeft = 10, kButtonPitch = 53, kButtonWidth = 48, kButtonHeight = 20;
constexpr int kTermTop = 35, kPeriodTop = 122, kColumns = 5;
constexpr int kTitleMargin = 10;
constexpr COLORREF kTextColour = RGB(0x58, 0x27, 0x09);
constexpr COLORREF kUnavailableText = RGB(0xB4, 0xA4, 0x90);
constexpr const wchar_t* kTermHover = L"Image/Normal/Parvel/右侧选中底版.png";
constexpr const wchar_t* kPushNormal = L"/Parvel/按钮-1.png";
constexpr const wchar_t* kPushHover = L"/Parvel/按钮-2.png";
constexpr const wchar_t* kPushPressed = L"/Dialog/Parvel-1.png";
constexpr const wchar_t* kClosePicture = L"/Parvel/关闭.png";
constexpr wchar_t kCaption[] = L"提示";

LOGFONTW SongFont(int weight) { return ui::SongFont(-ui::PointsToPixels(10), weight); }

void Tell(CWnd* parent, const wchar_t* text) {
  ExMessageBox(6, text, const_cast<wchar_t*>(kCaption), MB_OK, parent);
}

std::unique_ptr<CEngComButton> MakeChoiceButton(CWnd* parent, CDC* surface, UINT id, int x, int y,
                                                const CStringW& text) {
  auto button = std::make_unique<CEngComButton>();
  const RECT r{x, y, x + kButtonWidth, y + kButtonHeight};
  button->Create(text, WS_CHILD | WS_VISIBLE, r, parent, id);
  button->SetTransparent(surface);
  button->SetBKPicNull();
  button->SetOverBk(kTermHover);
  button->QuiteTransparent(true);
  button->SetTextFont(SongFont(FW_NORMAL));
  button->SetTextColor(RGB(0, 0, 0));
  return button;
}

// The paging buttons' disabled picture is their normal one: one that cannot page shows its
// caption greyed.
void EnablePaging(CEngComButton& button, bool enable) {
  button.SetTextColor(enable ? kTextColour : kUnavailableText);
  button.EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace

CHlComUseName::~CHlComUseName() {
  if (m_bRegistered) UnregisterPanelHelper(m_pSkinInfo, kRegisteredName);
  if (m_hWnd) DestroyWindow();
}

int CHlComUseName::PeriodDays(int period) {
  return period >= 0 && period < kPeriods ? kPeriodDays[period] : kPeriodDays[kDefaultPeriod];
}

CStringW CHlComUseName::TermButtonText(const std::string& classic) {
  constexpr std::size_t kWhole = 6, kCut = 4;
  if (classic.size() <= kWhole) return platform::GbkToWide(classic).c_str();
  // The cut keeps whole characters: a lead byte and its trail byte stay together.
  std::size_t bytes = 0;
  while (bytes < classic.size()) {
    const std::size_t next = bytes + (static_cast<unsigned char>(classic[bytes]) >= 0x81 ? 2 : 1);
    if (next > kCut) break;
    bytes = next;
  }
  return (platform::GbkToWide(classic.substr(0, bytes)) + L"...").c_str();
}

BOOL CHlComUseName::OnInitDialog() {
  CPopWnd::OnInitDialog();
  m_bRegistered = RegisterPanelHelper(m_pSkinInfo, kRegisteredName);
  m_title.SubclassDlgItem(IDC_COM_USE_TITLE, this);
  m_title.SetTextFont(SongFont(FW_BOLD));
  m_title.SetTextColor(kTextColour);
  m_periodLabel.SubclassDlgItem(IDC_COM_USE_PERIOD_LABEL, this);
  m_periodLabel.SetTextFont(SongFont(FW_NORMAL));
  m_periodLabel.SetTextColor(kTextColour);
  for (auto [button, id] : {std::pair{&m_prev, IDC_COM_USE_PREV}, {&m_next, IDC_COM_USE_NEXT}, {&m_ok, IDC_COM_USE_OK}}) {
    button->SubclassDlgItem(id, this);
    button->SetPic(kPushNormal, kPushHover, kPushPressed, kPushNormal);
    button->QuiteTransparent(true);
    button->SetTextFont(SongFont(FW_NORMAL));
    button->SetTextColor(kTextColour);
  }
  m_close.SubclassDlgItem(IDC_COM_USE_CLOSE, this);
  m_close.SetPic(kClosePicture, kClosePicture, kClosePicture, kClosePicture);
  m_close.SetAutoSize(1);
  return TRUE;
}

bool CHlComUseName::LoadComUseTerms() {
  if (m_terms.vecComUseName.empty())
    if (IAstroApiFacader* facade = ui::LocalFacade()) ui::LoadAllTerms(*facade, m_terms);
  if (m_terms.vecComUseName.empty()) return false;
  m_pager.SetPageSize(kTermsPerPage);
  m_pager.SetItems(m_terms.vecComUseName);
  m_pager.FirstPage(m_page);
  if (BuildTermButtons()) SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COM_USE_PERIOD_FIRST + kDefaultPeriod, BN_CLICKED), 0);
  return true;
}

bool CHlComUseName::BuildTermButtons() {
  // A short list still offers its terms: the buttons without a term stay hidden.
  if (m_terms.vecComUseName.empty() || !m_hWnd) return false;
  CDC* surface = GetMemoryDC();
  for (int i = 0; i < kTermsPerPage; ++i) {
    const int x = kButtonLeft + kButtonPitch * (i % kColumns), y = kTermTop + kButtonHeight * (i / kColumns);
    m_termButtons[i] = MakeChoiceButton(this, surface, IDC_COM_USE_TERM_FIRST + i, x, y, L"");
  }
  for (int i = 0; i < kPeriods; ++i)
    m_periodButtons[i] =
        MakeChoiceButton(this, surface, IDC_COM_USE_PERIOD_FIRST + i, kButtonLeft + kButtonPitch * i, kPeriodTop,
                         PeriodChoices[i]);
  RefreshTermButtons();
  EnablePaging(m_prev, false);
  EnablePaging(m_next, m_pager.PageCount() > 1);
  return true;
}

void CHlComUseName::RefreshTermButtons() {
  for (int i = 0; i < kTermsPerPage; ++i) {
    CEngComButton* button = m_termButtons[i].get();
    if (!button) continue;
    if (i < static_cast<int>(m_page.size())) {
      button->SetWindowText(TermButtonText(m_page[i].sDetailOriginalName));
      button->SetToolTip(platform::GbkToWide(m_page[i].sDetailOriginalName).c_str());
      button->ShowWindow(SW_SHOW);
    } else {
      button->ShowWindow(SW_HIDE);
    }
  }
}

void CHlComUseName::SelectTerm(int index) {
  m_selectedTerm = index;
  for (int i = 0; i < kTermsPerPage; ++i)
    if (m_termButtons[i]) m_termButtons[i]->EnableWindow(i != index);
}

void CHlComUseName::SelectPeriod(int index) {
  m_selectedPeriod = index;
  for (int i = 0; i < kPeriods; ++i)
    if (m_periodButtons[i]) m_periodButtons[i]->EnableWindow(i != index);
}

void CHlComUseName::RunTermQuery() {
  if (m_selectedTerm < 0 || m_selectedTerm >= static_cast<int>(m_page.size())) {
    Tell(this, L"请选择常用黄历查询词汇！");
    return;
  }
  if (m_selectedPeriod < 0) {
    Tell(this, L"请选择查询时间！");
    return;
  }
  CHlResultWnd* results = CHlResultWnd::FindOrCreate(m_resultWnd);
  IAstroContext* context = GetAppContext();
  IAstroApiFacader* facade = ui::LocalFacade();
  if (!results || !context || !facade) {
    Tell(this, L"程序出错...");
    return;
  }
  const std::vector<Dorrin_HDJR> found = ui::SearchTermDays(
      *facade, context->GetCurrentDate(), PeriodDays(m_selectedPeriod), {m_page[m_selectedTerm].sDetailOriginalName},
      false);
  results->ShowQueryResults(found);
}

void CHlComUseName::RepaintAll() {
  for (auto& button : m_termButtons)
    if (button) button->DoInvalidate();
  for (auto& button : m_periodButtons)
    if (button) button->DoInvalidate();
  for (CEngComButton* button : {&m_prev, &m_next, &m_ok, &m_close})
    if (button->m_hWnd) button->DoInvalidate();
  for (CSkinStatic* label : {&m_title, &m_periodLabel}) {
    if (!label->m_hWnd) continue;
    RECT r;
    label->GetWindowRect(&r);
    ScreenToClient(&r);
    if (label == &m_title) r.left -= kTitleMargin, r.top -= kTitleMargin;
    InvalidateRect(&r, TRUE);
    label->Invalidate(TRUE);
  }
}

BOOL CHlComUseName::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Buttons also report focus changes (BN_NOTIFY); only a press acts.
  if (HIWORD(wParam) != BN_CLICKED) return CPopWnd::OnCommand(wParam, lParam);
  const UINT id = LOWORD(wParam);
  if (id >= IDC_COM_USE_TERM_FIRST && id < IDC_COM_USE_TERM_FIRST + kTermsPerPage) {
    SelectTerm(static_cast<int>(id - IDC_COM_USE_TERM_FIRST));
    return TRUE;
  }
  if (id >= IDC_COM_USE_PERIOD_FIRST && id < IDC_COM_USE_PERIOD_FIRST + kPeriods) {
    SelectPeriod(static_cast<int>(id - IDC_COM_USE_PERIOD_FIRST));
    return TRUE;
  }
  switch (id) {
    case IDC_COM_USE_PREV:
      m_pager.PrevPage(m_page);
      m_pageNumber = m_pager.PageCount() == 0 ? 0 : m_pager.CurrentPage();
      RefreshTermButtons();
      EnablePaging(m_next, true);
      if (m_pageNumber == 1) EnablePaging(m_prev, false);
      return TRUE;
    case IDC_COM_USE_NEXT:
      m_pager.NextPage(m_page);
      m_pageNumber = m_pager.PageCount() == 0 ? 0 : m_pager.CurrentPage();
      RefreshTermButtons();
      EnablePaging(m_prev, true);
      if (m_pageNumber == m_pager.PageCount()) EnablePaging(m_next, false);
      // The chosen button may have no term on a short page: its first term is chosen instead.
      if (static_cast<int>(m_page.size()) < kTermsPerPage)
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COM_USE_TERM_FIRST, BN_CLICKED), 0);
      return TRUE;
    case IDC_COM_USE_OK:
      RunTermQuery();
      return TRUE;
    case IDC_COM_USE_CLOSE:
      EndDialog(IDCANCEL);
      return TRUE;
    default:
      return CPopWnd::OnCommand(wParam, lParam);
  }
}

LRESULT CHlComUseName::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ui::UM_DATE_CHANGED) {
    if (wParam == ui::kDateChangedAll) RepaintAll();
    return 1;
  }
  return CPopWnd::WindowProc(msg, wParam, lParam);
}
