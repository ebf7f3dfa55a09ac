#pragma once
// The time panel at the top of the calendar window: the date box with the big day number, four
// lines about the day (lunar date and weekday; stem-branch names of month, day and double hour; the
// lunar mansion; solar term, western sign and festival), the analogue clock, the time on a button
// whose colour and badge tell whether the current double hour is lucky, five stars rating the
// owner's day and the day fortune text in a scrolling viewport under them. The time button opens the
// good and bad hours pop-up; the date box and the arrow beside it the pop-up month calendar. Both
// pop-ups are made when they are first opened: many users never open them.
#include <memory>
#include <string>
#include <vector>

#include "calendar/DateInfo.h"
#include "controls/CSkinButton.h"
#include "platform/win/ToolTip.h"
#include "ui/CAlendarHelpPopView.h"
#include "ui/CBaseParentWnd.h"
#include "ui/CClockWnd.h"
#include "ui/CDayYunshiParticWnd.h"
#include "ui/CJiXiongPopWnd.h"

class CVectWnd;

class CTimeWnd : public CBaseParentWnd {
 public:
  // The time's colours: before the first refresh, in a lucky double hour (a light vermilion, as the
  // 吉 badge) and in an unlucky one (a light ash grey). All light: the time stands on the user's
  // background, which stays dark for the panel's white texts.
  static constexpr COLORREF kTimeColour = RGB(255, 177, 154);
  static constexpr COLORREF kLuckyTimeColour = RGB(255, 150, 120);
  static constexpr COLORREF kUnluckyTimeColour = RGB(205, 200, 190);

  explicit CTimeWnd(CWnd* parent = nullptr);
  ~CTimeWnd() override;

  void InitSkinInfo() override;
  BOOL OnInitDialog() override;
  void LoadSkin() override;
  void DrawBackground() override;
  void DrawForeground(BOOL withBackground) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // Recomputes the four day lines from the context's current date and draws them.
  void BuildDayLines();
  const std::vector<std::wstring>& DayLines() const { return m_dayLines; }
  // The text of the fourth line's tool tip, empty when it has none.
  std::wstring FourthLineTip();
  // Filled stars for a score: 1 for 0..19 up to 5 for 80..100; 0 for anything else.
  static int ScoreToStars(int score);

  CClockWnd& Clock() { return m_clock; }
  CDayYunshiParticWnd& Fortune() { return m_fortune; }
  // The pop-ups, made (as children of the panel's window) on the first call.
  CJiXiongPopWnd& HoursPopup();
  CAlendarHelpPopView& PopupCalendar();
  // The pop-ups if they have been made, else null.
  CJiXiongPopWnd* HoursPopupIfMade() { return m_pHoursPopup.get(); }
  CAlendarHelpPopView* PopupCalendarIfMade() { return m_pPopupCalendar.get(); }
  CEngComButton& ArrowButton() { return m_arrowButton; }
  const CRect& DateBoxRect() const { return m_dateBoxRect; }
  CEngComButton& TimeButton() { return m_timeButton; }
  CVectWnd* Viewport() { return m_pViewport; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateChildren();
  void PrepareButtons();
  void Layout(int cx, int cy);
  void OnDateChanged(WPARAM flags);
  void OnPanelRefresh(WPARAM code);
  void OnHoursButton();
  void PlaceHoursPopup();
  void OnDetailButton();
  // Today in the grid, then the pop-up month calendar shown below the arrow button, dy lower.
  void ShowPopupCalendar(int dy);
  void DrawDayLines();
  void DrawTimeAndBadge();
  void DrawStars();

  CClockWnd m_clock;
  CEngComButton m_timeButton;
  CRect m_invalidRect;
  CRect m_starsRect;
  CToolTipCtrl m_toolTip;
  DateInfo m_shownMoment;
  std::unique_ptr<CJiXiongPopWnd> m_pHoursPopup;
  CDayYunshiParticWnd m_fortune;
  std::unique_ptr<CAlendarHelpPopView> m_pPopupCalendar;
  Gdiplus::Image* m_pSeparator = nullptr;
  Gdiplus::Image* m_pLuckyBadge = nullptr;
  Gdiplus::Image* m_pUnluckyBadge = nullptr;
  Gdiplus::Image* m_pDetailBase = nullptr;
  Gdiplus::Image* m_pDetailArrow = nullptr;
  Gdiplus::Image* m_pFullStar = nullptr;
  Gdiplus::Image* m_pEmptyStar = nullptr;
  Gdiplus::Image* m_pDateBase = nullptr;
  CVectWnd* m_pViewport = nullptr;
  CEngComButton m_detailButton;
  CEngComButton m_arrowButton;
  std::vector<std::wstring> m_dayLines;
  CRect m_dateBoxRect;
};
