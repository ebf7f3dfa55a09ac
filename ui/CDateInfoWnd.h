#pragma once
// The month grid inside the pop-up month calendar: six weeks of seven days from Monday, today in
// red, the selected day framed, the day under the mouse highlighted, a skinned scroll bar at the
// right edge moving through the months of the shown year. A click on a day stores it as the
// context's current date, hides the pop-up and posts UM_DATE_CHANGED (day, picked by the user) to
// the calendar window; browsing months stores the shown day too, but tells nobody.
#include "calendar/DateInfo.h"
#include "controls/CSkinVerticleScrollbar.h"
#include "ui/CJiuGongBaseDlg.h"
#include "ui/MonthCells.h"

class CAlendarHelpPopView;

class CDateInfoWnd : public CJiuGongBaseDlg {
 public:
  explicit CDateInfoWnd(CWnd* parent = nullptr);
  ~CDateInfoWnd() override;

  BOOL OnInitDialog() override;
  // The framework's skin with the grid background as its picture, then the cell pictures.
  void LoadSkin() override;
  // The framework background, the cells and the grid lines.
  void DrawContent() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Stores the selected date as the current date, rebuilds the cells, repaints and refreshes the
  // pop-up's labels.
  void Refresh();
  // Shows a month of the selected year: scroll bar and selection follow, then Refresh.
  void SetShownMonth(int month);
  // Today becomes the local date and time, then Refresh.
  void SetTodayAndRefresh();
  // The selected year and month; the selected day is kept, limited to the month's length.
  void SetSelectedMonth(int year, int month);

  // The date a click stores; the pop-up writes it directly.
  DateInfo m_selected;
  const DateInfo& Today() const { return m_today; }
  const ui::MonthCells& Cells() const { return m_grid; }
  int ScrollPosition() const { return m_nScrollPos; }
  CSkinVerticleScrollbar& ScrollBar() { return m_scrollBar; }

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnTimer(UINT_PTR id) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // The day under a point: another month's date (another is set), or the shown month with the
  // selected day moved to the cell's day; the shown month unchanged for a point on no cell.
  DateInfo HitTestDayCell(CPoint pt, bool& another);
  void DrawDayCell(CDC& dc, Gdiplus::Graphics& g, const ui::DayCell& cell, int row);
  void ShowMonthFromScrollBar(int position);
  void InvalidateGrid();
  void UpdatePopupLabels();
  CAlendarHelpPopView* Popup() const;

  int m_nScrollPos = 0;
  DateInfo m_today;
  DateInfo m_yesterday;
  DateInfo m_tomorrow;
  ui::MonthCells m_grid;
  CSkinVerticleScrollbar m_scrollBar;
  CWnd* m_pPopup = nullptr;
  Gdiplus::Image* m_pFirstRowOther = nullptr;
  Gdiplus::Image* m_pSecondLastRowOther = nullptr;
  Gdiplus::Image* m_pLastRowOther = nullptr;
  Gdiplus::Image* m_pSelectedFrame = nullptr;
  Gdiplus::Image* m_pHover = nullptr;
  Gdiplus::Image* m_pRedArrow = nullptr;
  Gdiplus::Image* m_pGreenArrow = nullptr;
  Gdiplus::Image* m_pCornerMark = nullptr;
  BOOL m_bTracking = FALSE;
};
