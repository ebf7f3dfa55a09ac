#include "ui/CDateInfoWnd.h"

#include <algorithm>
#include <string>

#include "calendar/LunarCalendar.h"
#include "core/AstroContextHelpers.h"
#include "core/WindowRegistry.h"
#include "platform/win/WindowDc.h"
#include "ui/CAlendarHelpPopView.h"
#include "ui/CDateInfoWndTemplate.h"
#include "ui/LocalTime.h"
#include "ui/RegisteredWindow.h"
#include "ui/ShownYears.h"
#include "ui/UiMessages.h"

namespace {

constexpr const wchar_t* kRegisteredName = L"CDateInfoWnd";
constexpr const wchar_t* kBackgroundPicture = L"Image/Normal/SolenHelp/日历格子底板_1.png";
constexpr const wchar_t* kFirstRowOtherPicture = L"Image/Normal/SolenHelp/日期底-1.png";
constexpr const wchar_t* kSecondLastRowOtherPicture = L"Image/Normal/SolenHelp/21.png";
constexpr const wchar_t* kLastRowOtherPicture = L"Image/Normal/SolenHelp/日期底-2.png";
constexpr const wchar_t* kSelectedPicture = L"Image/Normal/SolenHelp/日历-选中框.png";
constexpr const wchar_t* kHoverPicture = L"Image/Normal/SolenHelp/2.png";
constexpr const wchar_t* kRedArrowPicture = L"Image/Normal/SolenHelp/红箭头.png";
constexpr const wchar_t* kGreenArrowPicture = L"Image/Normal/SolenHelp/绿箭头.png";
constexpr const wchar_t* kCornerPicture = L"Image/Normal/SolenHelp/日历-红三角.png";

// The scroll bar's column at the right; the cells share the rest of the width and the height
// plus two pixels.
constexpr int kScrollColumn = 17;
constexpr int kHeightExtra = 2;
constexpr int kMonths = 12;
constexpr COLORREF kDayColour = RGB(112, 82, 58);
constexpr COLORREF kTodayColour = RGB(255, 0, 0);
constexpr COLORREF kOtherMonthColour = RGB(123, 142, 85);
Gdiplus::Color LineColour() { return Gdiplus::Color(100, 204, 187, 160); }

}  // namespace

CDateInfoWnd::CDateInfoWnd(CWnd* parent) : CJiuGongBaseDlg(ui::IDD_MONTH_GRID, parent) {}

CDateInfoWnd::~CDateInfoWnd() {
  ui::UnregisterOwnWnd(m_hWnd, kRegisteredName);
  for (Gdiplus::Image** p : {&m_pFirstRowOther, &m_pSecondLastRowOther, &m_pLastRowOther, &m_pSelectedFrame, &m_pHover,
                             &m_pRedArrow, &m_pGreenArrow, &m_pCornerMark})
    skindraw::Replace(*p, nullptr);
}

BOOL CDateInfoWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadSkin();
  RegisterWndHelper(m_hWnd, kRegisteredName);
  if (!m_scrollBar.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ui::IDC_GRID_SCROLLBAR))))
    return FALSE;
  m_scrollBar.SetParentDC(&m_memDC);
  m_scrollBar.ShowWindow(SW_HIDE);
  m_scrollBar.LoadResourceImg();
  m_scrollBar.m_pTargetWnd = this;
  m_pPopup = GetParent();
  if (m_pCenter) {
    SetWindowPos(nullptr, 0, 0, skindraw::Width(m_pCenter), skindraw::Height(m_pCenter),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    int seconds = 0;
    m_today = ui::LocalDateTime(&seconds);
    m_yesterday = GetPrevDay(m_today);
    m_tomorrow = GetNextDay(m_today);
    SetTimer(ui::IDT_TODAY_MARK, ui::kTodayMarkMs, nullptr);
    m_selected = m_today;
    if (IAstroContext* context = GetAppContext()) context->SetCurrentDate(m_selected);
  }
  return TRUE;
}

void CDateInfoWnd::LoadSkin() {
  CJiuGongBaseDlg::LoadSkin();
  SetCenterImage(kBackgroundPicture);
  skindraw::Replace(m_pFirstRowOther, ui::LoadPicture(kFirstRowOtherPicture));
  skindraw::Replace(m_pSecondLastRowOther, ui::LoadPicture(kSecondLastRowOtherPicture));
  skindraw::Replace(m_pLastRowOther, ui::LoadPicture(kLastRowOtherPicture));
  skindraw::Replace(m_pSelectedFrame, ui::LoadPicture(kSelectedPicture));
  skindraw::Replace(m_pHover, ui::LoadPicture(kHoverPicture));
  skindraw::Replace(m_pRedArrow, ui::LoadPicture(kRedArrowPicture));
  skindraw::Replace(m_pGreenArrow, ui::LoadPicture(kGreenArrowPicture));
  skindraw::Replace(m_pCornerMark, ui::LoadPicture(kCornerPicture));
}

CAlendarHelpPopView* CDateInfoWnd::Popup() const { return dynamic_cast<CAlendarHelpPopView*>(m_pPopup); }

// ---- painting

void CDateInfoWnd::DrawContent() {
  DrawBackground();
  CDC* dc = GetMemoryDC();
  if (!dc) return;
  const int saved = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  dc->SelectObject(&m_normalFont);
  {
    Gdiplus::Graphics g(dc->GetSafeHdc());
    for (int i = 0; i < ui::kGridCells; ++i) DrawDayCell(*dc, g, m_grid.cells[i], i / ui::kGridColumns);
    Gdiplus::Pen line(LineColour(), 1);
    const auto& cells = m_grid.cells;
    for (int r = 0; r < ui::kGridRows - 1; ++r) {
      const RECT& first = cells[r * ui::kGridColumns].rect;
      const RECT& last = cells[r * ui::kGridColumns + ui::kGridColumns - 1].rect;
      g.DrawLine(&line, first.left, first.bottom, last.right, first.bottom);
    }
    for (int c = 0; c < ui::kGridColumns - 1; ++c) {
      const RECT& top = cells[c].rect;
      const RECT& bottom = cells[(ui::kGridRows - 1) * ui::kGridColumns + c].rect;
      g.DrawLine(&line, top.right, top.top, top.right, bottom.bottom);
    }
  }
  dc->RestoreDC(saved);
}

void CDateInfoWnd::DrawDayCell(CDC& dc, Gdiplus::Graphics& g, const ui::DayCell& cell, int row) {
  const RECT& r = cell.rect;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (cell.hover && m_bTracking) skindraw::Stretch(g, m_pHover, r.left, r.top, w, h);
  COLORREF colour = cell.today ? kTodayColour : kDayColour;
  if (cell.otherMonth) {
    Gdiplus::Image* back = row == 0                        ? m_pFirstRowOther
                           : row == ui::kGridRows - 2      ? m_pSecondLastRowOther
                           : row == ui::kGridRows - 1      ? m_pLastRowOther
                                                           : nullptr;
    colour = back ? kOtherMonthColour : kDayColour;
    skindraw::Stretch(g, back, r.left, r.top, w, h);
  }
  if (cell.date == m_selected) skindraw::Stretch(g, m_pSelectedFrame, r.left, r.top, w, h);
  if (cell.mark == 1 || cell.mark == 2) {
    Gdiplus::Image* arrow = cell.mark == 1 ? m_pRedArrow : m_pGreenArrow;
    skindraw::AtOwnSize(g, arrow, r.right - skindraw::Width(arrow), r.top);
  }
  if (cell.corner) skindraw::AtOwnSize(g, m_pCornerMark, r.left, r.top);
  dc.SetTextColor(colour);
  RECT text = r;
  dc.DrawText(std::to_wstring(cell.date.day).c_str(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CDateInfoWnd::InvalidateGrid() {
  RECT r;
  GetClientRect(&r);
  r.right = std::max(r.left, r.right - kScrollColumn);
  InvalidateRect(&r, TRUE);
}

void CDateInfoWnd::UpdatePopupLabels() {
  if (CAlendarHelpPopView* pop = Popup()) {
    pop->UpdateMonthLabel();
    pop->UpdateLabels();
  }
}

// ---- state

void CDateInfoWnd::SetSelectedMonth(int year, int month) {
  m_selected.year = year;
  m_selected.month = month;
  // A day past the end of a shorter month would reach the commands as a date that does not exist.
  const int days = ui::DaysInMonth(year, month);
  if (days > 0) m_selected.day = std::clamp(m_selected.day, 1, days);
}

void CDateInfoWnd::Refresh() {
  if (m_selected.year != 0)
    if (IAstroContext* context = GetAppContext()) context->SetCurrentDate(m_selected);
  ui::BuildMonthGrid(m_grid, m_selected, m_today);
  InvalidateGrid();
  if (CAlendarHelpPopView* pop = Popup()) pop->UpdateLabels();
}

void CDateInfoWnd::SetShownMonth(int month) {
  m_nScrollPos = month - 1;
  if (m_scrollBar.GetSafeHwnd()) {
    m_scrollBar.SetScrollRange(0, kMonths - 1, TRUE);
    m_scrollBar.SetScrollPos(month - 1, TRUE);
  }
  InvalidateGrid();
  Refresh();
}

void CDateInfoWnd::SetTodayAndRefresh() {
  m_today = ui::LocalDateTime();
  Refresh();
}

void CDateInfoWnd::ShowMonthFromScrollBar(int position) {
  position = std::clamp(position, 0, kMonths - 1);
  m_nScrollPos = position;
  if (CAlendarHelpPopView* pop = Popup()) pop->m_nShownMonth = position + 1;
  SetSelectedMonth(m_selected.year, position + 1);
  UpdatePopupLabels();
  Refresh();
  InvalidateGrid();
}

// ---- handlers

void CDateInfoWnd::OnSize(UINT type, int cx, int cy) {
  RedrawSkin();
  CDialog::OnSize(type, cx, cy);
  const int w = (cx - kScrollColumn) / ui::kGridColumns, h = (cy + kHeightExtra) / ui::kGridRows;
  for (int i = 0; i < ui::kGridCells; ++i) {
    const int r = i / ui::kGridColumns, c = i % ui::kGridColumns;
    m_grid.cells[i].rect = RECT{c * w, r * h, (c + 1) * w, (r + 1) * h};
  }
  if (!m_scrollBar.GetSafeHwnd()) return;
  m_scrollBar.SetScrollRange(0, kMonths - 1, TRUE);
  m_scrollBar.VerticleScrollbarAutoSize(kMonths);
  m_scrollBar.ShowWindow(SW_SHOW);
}

void CDateInfoWnd::OnMouseMove(UINT flags, CPoint pt) {
  if (!m_bTracking) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE | TME_HOVER, m_hWnd, HOVER_DEFAULT};
    m_bTracking = TrackMouseEvent(&tme);
  }
  for (ui::DayCell& cell : m_grid.cells) {
    if (!::PtInRect(&cell.rect, pt))
      cell.hover = FALSE;
    else if (!cell.otherMonth)
      cell.hover = TRUE;
  }
  InvalidateGrid();
  CJiuGongBaseDlg::OnMouseMove(flags, pt);
}

void CDateInfoWnd::OnMouseLeave() {
  m_bTracking = FALSE;
  for (ui::DayCell& cell : m_grid.cells) cell.hover = FALSE;
  Invalidate();
}

DateInfo CDateInfoWnd::HitTestDayCell(CPoint pt, bool& another) {
  another = false;
  for (int i = 0; i < ui::kGridCells; ++i) {
    const ui::DayCell& cell = m_grid.cells[i];
    if (!::PtInRect(&cell.rect, pt)) continue;
    const int row = i / ui::kGridColumns;
    if (cell.otherMonth && row == 0) {
      another = true;
      return DateInfo(m_grid.prevYear, m_grid.prevMonth, cell.date.day);
    }
    if (cell.otherMonth && row >= ui::kGridRows - 2) {
      another = true;
      return DateInfo(m_grid.nextYear, m_grid.nextMonth, cell.date.day);
    }
    m_selected.day = cell.date.day;
    return m_selected;
  }
  return m_selected;
}

void CDateInfoWnd::OnLButtonDown(UINT flags, CPoint pt) {
  bool another = false;
  const DateInfo hit = HitTestDayCell(pt, another);
  IAstroContext* context = GetAppContext();
  if (another) {
    // December 1899 before January 1900 and January 2100 after December 2099: days of no reading.
    if (!ui::IsShownYear(hit.year)) return;
    if (CAlendarHelpPopView* pop = Popup()) {
      pop->SelectDate(hit);
    } else {
      m_selected = hit;
      SetShownMonth(hit.month);
    }
    m_today = ui::LocalDateTime();
    m_selected.hour = m_today.hour;
    m_selected.minute = m_today.minute;
  }
  if (context) context->SetCurrentDate(m_selected);
  if (m_pPopup) m_pPopup->ShowWindow(SW_HIDE);
  if (HWND calendar = FindWndHelper(kCalendarWndName))
    ::PostMessageW(calendar, ui::UM_DATE_CHANGED, ui::kDateChangedDay, 1);
  CJiuGongBaseDlg::OnLButtonDown(flags, pt);
}

void CDateInfoWnd::OnTimer(UINT_PTR id) {
  if (id == ui::IDT_TODAY_MARK) {
    m_today = ui::LocalDateTime();
  } else if (id == ui::IDT_HOVER_TIP) {
    KillTimer(id);
  }
  CJiuGongBaseDlg::OnTimer(id);
}

LRESULT CDateInfoWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_VSCROLL: {
      ShowMonthFromScrollBar(static_cast<short>(HIWORD(wParam)));
      break;
    }
    case ui::UM_THUMB_RELEASED:
      ShowMonthFromScrollBar(m_nScrollPos);
      return 0;
    case ui::UM_ITEM_CHOSEN:
      InvalidateGrid();
      UpdatePopupLabels();
      return 0;
    case ui::UM_APPLY_SELECTED_DATE:
      Refresh();
      return 0;
    default:
      break;
  }
  return CJiuGongBaseDlg::WindowProc(msg, wParam, lParam);
}

BOOL CDateInfoWnd::PreTranslateMessage(MSG* msg) {
  // The message chain has already passed the bar its own messages.
  const HWND bar = m_scrollBar.GetSafeHwnd();
  if (bar && msg->hwnd != bar && m_scrollBar.PreTranslateMessage(msg)) return TRUE;
  return CJiuGongBaseDlg::PreTranslateMessage(msg);
}
