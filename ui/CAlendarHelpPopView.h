#pragma once
// The pop-up month calendar that drops down from the time panel's date box: the year with up and
// down arrows, the lunar year name, the month with its arrows and a button back to today over the
// month grid, which it owns. It hides when it loses activation (except while the time panel holds
// the press that opened it). A day clicked in the grid, or today, becomes the current date and is
// announced to the calendar window; browsing years and months stores the shown day silently.
#include "calendar/LunarTextInfo.h"
#include "controls/CSkinButton.h"
#include "controls/CSkinStatic.h"
#include "ui/CDateInfoWnd.h"
#include "ui/MaskFramedPopup.h"

class CAlendarHelpPopView : public MaskFramedPopup {
 public:
  explicit CAlendarHelpPopView(CWnd* parent = nullptr);
  ~CAlendarHelpPopView() override;

  BOOL OnInitDialog() override;
  // The background picture, then the registered frame over the user background.
  void LoadSkin() override;
  // The framework background, then the card picture, whose size the pop-up takes.
  void DrawBackground() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Called by the grid: shows the date's month with the date selected.
  void SelectDate(const DateInfo& date);
  // The shown year and month into the grid's selection; the year, lunar year and month labels.
  void UpdateLabels();
  void UpdateMonthLabel();

  CDateInfoWnd* GetGrid() const { return m_pGrid; }
  const LunarTextInfo& LunarText() const { return m_lunarText; }

  // Cleared by the time panel while the press that opens the pop-up is held.
  BOOL m_bHideOnDeactivate = TRUE;
  int m_nShownYear = 2010;
  int m_nShownMonth = 7;
  int m_nShownDay = 0;

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void PrepareControls();
  void StepYear(int step);
  void StepMonth(int step);
  void GoToToday();

  CEngComButton m_yearUp, m_yearDown, m_monthUp, m_monthDown, m_today, m_monthText;
  CEngComStatic m_yearLabel, m_monthLabel, m_lunarYearLabel;
  CDateInfoWnd* m_pGrid = nullptr;
  LunarTextInfo m_lunarText;
  Gdiplus::Image* m_pBackground = nullptr;
  BOOL m_bTracking = FALSE;
};
