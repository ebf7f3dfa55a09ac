#pragma once
// The small pop-up that lists the lucky and the unlucky double hours of the current date, as the
// analogue clock holds them: a section "今日 吉时" with one row per lucky double hour, then "今日 凶时"
// with one row per unlucky one, each row the hours and the double hour's day-god. For a day the
// user picked, the sections name that day ("11月9日 吉时") instead of "今日". It keeps no data
// of its own (every paint reads the clock's lists), hides as soon as it loses activation and keeps
// no pixel buffer while hidden.
#include <string>
#include <vector>

#include "calendar/DateInfo.h"
#include "ui/MaskFramedPopup.h"
#include "ui/ClockHours.h"

class CClockWnd;

namespace ui {

// One line of the pop-up: its top (a title line's band), a title's plate top, and a row's hours
// and name texts.
struct HoursPopupRow {
  int y = 0;
  int plateY = 0;
  bool title = false;
  bool lucky = false;
  std::wstring hours;  // "%d:00~%d:59"
  std::wstring name;
};

// The lines for the two lists: the good title at 3, its rows from 32 in steps of 20, the bad title
// at Y = 20 n + 32 for n good double hours, its rows from Y + 32. Lists are read in pairs; an odd
// last entry is left out.
std::vector<HoursPopupRow> LayOutHoursPopup(const HourList& good, const HourList& bad);

// The day the sections speak of: "今日" when the lists' day is today (or unknown), else "%d月%d日".
std::wstring HoursPopupDayLabel(const DateInfo& listsDay, const DateInfo& today);

}  // namespace ui

class CJiXiongPopWnd : public MaskFramedPopup {
 public:
  explicit CJiXiongPopWnd(CWnd* parent = nullptr);
  ~CJiXiongPopWnd() override;

  BOOL OnInitDialog() override;
  // The band and the two title plates, then the registered frame over the user background.
  void LoadSkin() override;
  // The framework background, then both sections from the clock's lists.
  void DrawContent() override;

  // The time panel, and the clock whose lists the pop-up shows; both set by the time panel.
  void SetOwner(CWnd* owner) { m_pOwner = owner; }
  void SetClock(const CClockWnd* clock) { m_pClock = clock; }
  CWnd* GetOwnerPanel() const { return m_pOwner; }
  // The label of both section titles for the clock's lists now.
  std::wstring DayLabel() const;

 protected:
  void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;

 private:
  CWnd* m_pOwner = nullptr;
  const CClockWnd* m_pClock = nullptr;
  Gdiplus::Image* m_pBand = nullptr;
  Gdiplus::Image* m_pGoodPlate = nullptr;
  Gdiplus::Image* m_pBadPlate = nullptr;
};
