#include "ui/CAlendarHelpPopView.h"

#include <string>

#include "core/AstroContextHelpers.h"
#include "core/WindowRegistry.h"
#include "platform/base/CodePage.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/CDateInfoWndTemplate.h"
#include "ui/CPopWnd.h"
#include "ui/LocalTime.h"
#include "ui/RegisteredWindow.h"
#include "ui/ShownYears.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {

constexpr const wchar_t* kRegisteredName = L"CAlendarHelpPopView";
constexpr const wchar_t* kBackgroundPicture = L"Image/Normal/SolenHelp/日历-底板_1.png";
constexpr const wchar_t* kUpPicture = L"/Parvel/箭头-上.png";
constexpr const wchar_t* kDownPicture = L"/Parvel/下来箭头.png";
constexpr const wchar_t* kTodayPicture = L"/SolenHelp/日历-图标.png";
constexpr POINT kGridAt{8, 59};
constexpr COLORREF kLabelColour = RGB(113, 45, 8);
constexpr COLORREF kMonthTextColour = RGB(0, 128, 0);
constexpr int kLabelFontHeight = 13;

LOGFONTW LabelFont(int weight) { return ui::SongFont(kLabelFontHeight, weight); }

}  // namespace

CAlendarHelpPopView::CAlendarHelpPopView(CWnd* parent)
    : MaskFramedPopup(ui::IDD_MONTH_POPUP, parent, kRegisteredName) {
  m_pGrid = new CDateInfoWnd(this);
  m_bCornerRegion = TRUE;
}

CAlendarHelpPopView::~CAlendarHelpPopView() {
  ui::UnregisterOwnWnd(m_hWnd, kRegisteredName);
  skindraw::Replace(m_pBackground, nullptr);
  delete m_pGrid;
}

BOOL CAlendarHelpPopView::OnInitDialog() {
  MaskFramedPopup::OnInitDialog();
  RegisterWndHelper(m_hWnd, kRegisteredName);
  if (m_pGrid->Create(ui::IDD_MONTH_GRID, this)) {
    m_pGrid->SetParentMemoryDC(&m_memDC);
    m_pGrid->SetWindowPos(nullptr, kGridAt.x, kGridAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pGrid->ShowWindow(SW_SHOW);
  }
  PrepareControls();
  const DateInfo today = ui::LocalDateTime();
  m_nShownYear = today.year;
  m_nShownMonth = today.month;
  m_nShownDay = today.day;
  m_pGrid->m_selected.day = today.day;
  UpdateLabels();
  m_pGrid->SetShownMonth(today.month);
  DrawBackground();
  return TRUE;
}

void CAlendarHelpPopView::PrepareControls() {
  const struct {
    CEngComButton& button;
    UINT id;
    const wchar_t* picture;
  } pictures[] = {{m_yearUp, ui::IDC_YEAR_UP, kUpPicture},
                  {m_yearDown, ui::IDC_YEAR_DOWN, kDownPicture},
                  {m_monthUp, ui::IDC_MONTH_UP, kUpPicture},
                  {m_monthDown, ui::IDC_MONTH_DOWN, kDownPicture},
                  {m_today, ui::IDC_TODAY, kTodayPicture}};
  for (const auto& p : pictures) {
    if (!p.button.SubclassDlgItem(p.id, this)) continue;
    p.button.SetPic(CStringW(p.picture), CStringW(p.picture), CStringW(p.picture), CStringW(p.picture));
    p.button.QuiteTransparent(true);
    p.button.SetTransparent(&m_memDC);
    p.button.SetAutoSize(1);
  }
  for (CEngComStatic* label : {&m_yearLabel, &m_monthLabel, &m_lunarYearLabel}) {
    const UINT id = label == &m_yearLabel ? ui::IDC_YEAR_LABEL : label == &m_monthLabel ? ui::IDC_MONTH_LABEL
                                                                                        : ui::IDC_LUNAR_YEAR_LABEL;
    if (!label->SubclassDlgItem(id, this)) continue;
    label->SetTextColor(kLabelColour);
    label->SetTextFont(LabelFont(FW_NORMAL));
  }
  if (m_monthText.SubclassDlgItem(ui::IDC_MONTH_TEXT, this)) {
    m_monthText.SetToolTip(L"月历");
    m_monthText.SetUnderLine(true);
    m_monthText.SetTextColor(kMonthTextColour);
    m_monthText.SetTextFont(LabelFont(FW_BOLD));
    m_monthText.ShowWindow(SW_HIDE);
  }
}

void CAlendarHelpPopView::LoadSkin() {
  skindraw::Replace(m_pBackground, ui::LoadPicture(kBackgroundPicture));
  MaskFramedPopup::LoadSkin();
}

void CAlendarHelpPopView::DrawBackground() {
  CJiuGongBaseDlg::DrawBackground();
  if (!m_pBackground || !m_hWnd) return;
  const int w = skindraw::Width(m_pBackground), h = skindraw::Height(m_pBackground);
  RECT r;
  GetWindowRect(&r);
  if (r.right - r.left != w || r.bottom - r.top != h)
    SetWindowPos(nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  CDC* dc = GetMemoryDC();
  if (!dc) return;
  Gdiplus::Graphics g(dc->GetSafeHdc());
  skindraw::AtOwnSize(g, m_pBackground, 0, 0);
}

// ---- the labels and the selection

void CAlendarHelpPopView::UpdateLabels() {
  if (!m_pGrid) return;
  m_pGrid->SetSelectedMonth(m_nShownYear, m_nShownMonth);
  m_lunarText = GetLunarTextInfoOfSolar(m_pGrid->m_selected);
  if (m_yearLabel.GetSafeHwnd()) m_yearLabel.SetWindowText(std::to_wstring(m_nShownYear).c_str());
  if (m_lunarYearLabel.GetSafeHwnd())
    m_lunarYearLabel.SetWindowText(
        (platform::GbkToWide(m_lunarText.sYearGan) + platform::GbkToWide(m_lunarText.sYearZhi) + L"年").c_str());
  UpdateMonthLabel();
}

void CAlendarHelpPopView::UpdateMonthLabel() {
  if (m_monthLabel.GetSafeHwnd()) m_monthLabel.SetWindowText(std::to_wstring(m_nShownMonth).c_str());
}

void CAlendarHelpPopView::SelectDate(const DateInfo& date) {
  if (!m_pGrid) return;
  m_pGrid->m_selected = date;
  m_nShownYear = date.year;
  m_nShownMonth = date.month;
  m_nShownDay = date.day;
  m_pGrid->SetShownMonth(date.month);
  m_lunarText = GetLunarTextInfoOfSolar(m_pGrid->m_selected);
  UpdateMonthLabel();
  UpdateLabels();
}

void CAlendarHelpPopView::StepYear(int step) {
  // The arrows keep to the years in which every line of the calendar window has its reading.
  if (step > 0 ? m_nShownYear >= ui::kLastShownYear : m_nShownYear <= ui::kFirstShownYear) return;
  m_nShownYear += step;
  UpdateLabels();
  m_pGrid->SetShownMonth(m_nShownMonth);
  UpdateLabels();
}

void CAlendarHelpPopView::StepMonth(int step) {
  if (step > 0 ? m_nShownMonth > 11 : m_nShownMonth < 2) return;
  m_nShownMonth += step;
  UpdateLabels();
  m_pGrid->Refresh();
  m_pGrid->SetShownMonth(m_nShownMonth);
  UpdateMonthLabel();
}

void CAlendarHelpPopView::GoToToday() {
  SelectDate(ui::LocalDateTime());
  if (IAstroContext* context = GetAppContext()) context->SetCurrentDate(m_pGrid->m_selected);
  ShowWindow(SW_HIDE);
  if (HWND calendar = FindWndHelper(kCalendarWndName))
    ::PostMessageW(calendar, ui::UM_DATE_CHANGED, ui::kDateChangedDay, 1);
}

// ---- handlers

void CAlendarHelpPopView::OnSize(UINT type, int cx, int cy) {
  RedrawSkin();
  CDialog::OnSize(type, cx, cy);
  if (m_pGrid && m_pGrid->GetSafeHwnd())
    m_pGrid->SetWindowPos(nullptr, kGridAt.x, kGridAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CAlendarHelpPopView::OnLButtonDown(UINT flags, CPoint pt) {
  ui::DragByAnyPoint(*this, pt);
  CJiuGongBaseDlg::OnLButtonDown(flags, pt);
}

void CAlendarHelpPopView::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CJiuGongBaseDlg::OnActivate(state, other, minimized);
  if (state == WA_INACTIVE && m_bHideOnDeactivate)
    ShowWindow(SW_HIDE);
  else
    Invalidate();
}

void CAlendarHelpPopView::OnMouseMove(UINT flags, CPoint pt) {
  if (!m_bTracking) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE | TME_HOVER, m_hWnd, HOVER_DEFAULT};
    m_bTracking = TrackMouseEvent(&tme);
  }
  CJiuGongBaseDlg::OnMouseMove(flags, pt);
}

BOOL CAlendarHelpPopView::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The picture buttons also notify focus changes under their ids.
  if (HIWORD(wParam) != BN_CLICKED) return CJiuGongBaseDlg::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case ui::IDC_YEAR_UP: StepYear(1); return TRUE;
    case ui::IDC_YEAR_DOWN: StepYear(-1); return TRUE;
    case ui::IDC_MONTH_UP: StepMonth(1); return TRUE;
    case ui::IDC_MONTH_DOWN: StepMonth(-1); return TRUE;
    case ui::IDC_TODAY: GoToToday(); return TRUE;
    default: return CJiuGongBaseDlg::OnCommand(wParam, lParam);
  }
}

LRESULT CAlendarHelpPopView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_MOUSELEAVE) {
    m_bTracking = FALSE;
    return 1;
  }
  return CJiuGongBaseDlg::WindowProc(msg, wParam, lParam);
}

BOOL CAlendarHelpPopView::PreTranslateMessage(MSG* msg) {
  // The message chain has already passed the grid the messages of the grid and its scroll bar.
  const HWND grid = m_pGrid ? m_pGrid->GetSafeHwnd() : nullptr;
  if (grid && msg->hwnd != grid && !::IsChild(grid, msg->hwnd) && m_pGrid->PreTranslateMessage(msg)) return TRUE;
  return CJiuGongBaseDlg::PreTranslateMessage(msg);
}
