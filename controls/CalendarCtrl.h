#pragma once
// CalendarCtrl: a one-line, 22-pixel-high picker of a Gregorian ("公历") or lunar ("农历") date with
// hour and minute, made of six combo boxes (kind, year, month, day, hour, minute) with the labels
// "年", "月", "日", "时", "分" between them. The lunar leap month is a month entry of its own
// ("闰N" right after month N). The picked date is kept both as a Gregorian and as a lunar date;
// switching the kind either converts the day or keeps the numbers (IsGongliOrNongliChange). The
// control notifies nobody: the owner reads the date when it needs it.
#include <string>

#include "calendar/DateInfo.h"
#include "controls/CExComboBox.h"
#include "controls/IZhengTaiYang.h"
#include "controls/PickerBase.h"
#include "platform/gdi/GdiPlus.h"

class CalendarCtrl : public PickerBase {
 public:
  enum : UINT { IDC_CAL_KIND = 1000, IDC_CAL_YEAR, IDC_CAL_MONTH, IDC_CAL_DAY, IDC_CAL_HOUR, IDC_CAL_MINUTE };
  static constexpr int kHeight = 22;
  // The years the calendar routines convert; a range must lie within them.
  static constexpr int kFirstSupportedYear = -849;
  static constexpr int kLastSupportedYear = 2199;

  // Today's date, years 1900..2100, five fields; no window yet.
  CalendarCtrl();
  ~CalendarCtrl() override;

  // Creates the control 22 pixels high at the left, top and right of rect, its six combos, fills
  // them and shows today. FALSE, with nothing left behind, when the window or a combo could not be
  // made.
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  // Stores the year range and refills every combo, showing today again (clamped into the range).
  // A range with first > last or outside the supported years is refused and changes nothing.
  void SetDateRange(int first, int last);
  // TRUE: date and hour (four fields); FALSE: the date only.
  void IsShowHourCtrl(BOOL show);
  // TRUE: date, hour and minute (five fields); FALSE: the date only.
  void IsShowHourAndMiteCtrl(BOOL show);
  // Whether switching the kind converts the day (TRUE) or keeps the year, month and day numbers.
  void IsGongliOrNongliChange(BOOL convert) { m_bConvertOnSwitch = convert; }
  // Shows a Gregorian date with its hour and minute in "公历". A date outside the year range shows
  // the nearest day of the range; a day beyond its month shows the month's last day.
  void SetGongliDate(DateInfo& date);
  // The picked date as a Gregorian / lunar date, the hour and minute from their combos (-1 when
  // nothing is selected), also while those combos are hidden.
  void GetGongliDate(DateInfo& out);
  void GetNongliDate(DateInfo& out);
  // Keeps the adjuster, lets it rewrite the picked Gregorian date and shows the result. Null is
  // refused: nothing changes.
  void SetZhenTaiYang(IZhengTaiYang* adjuster);
  // Enables or disables all six combos.
  void EnableWindow(BOOL enable);
  // Stretches the background picture over the surface.
  void DrawBack();
  // Whether the day exists in Gregorian month 1..12 of the year.
  BOOL IsGongliDateRight(int year, int month, int day);
  // Whether the day does not exceed the length of the (not leap) lunar month.
  BOOL IsNongliDateRight(int year, int month, int day);

  CExComboBox& Combo(UINT id) { return m_combos[id - IDC_CAL_KIND]; }
  const std::wstring& Kind() const { return m_kind; }
  int FirstYear() const { return m_firstYear; }
  int LastYear() const { return m_lastYear; }
  int LeapEntryIndex() const { return m_leapIndex; }
  double LayoutScale() const { return m_scale; }

 protected:
  void InitData();
  BOOL CreateDateCtrl();
  void MoveCtrl();
  void InitCtrlData();
  // Refills the day combo: Gregorian month of the arguments, or (gregorian 0) the month of the
  // lunar date; the first day selected.
  void SetCtrlDateData(int year, int month, int gregorian);
  // Drops the leap entry; for lunar (gregorian 0) inserts the lunar year's leap month, if any.
  void SetCtrlMonthData(int gregorian);
  void DrawStaticText();
  int CountLong(double factor);
  // Enables or disables the year, month, day, hour and minute combos.
  void IsEnableCtrl(BOOL enable);

  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCbnSelchangeGongNong();
  void OnCbnSelChangeYear();
  void OnCbnSelChangeMonth();
  void OnCbnSelChangeDate();

 private:
  // The year, month and day combos show the Gregorian date (no leap entry) and the five date and
  // time combos are enabled.
  void ShowGregorianFields();
  // The month combo's index of a lunar month.
  int LunarMonthIndex(int month, bool leap) const;
  bool LunarShown() const;

  CExComboBox m_combos[6];
  RECT m_labelRects[5] = {};
  int m_fieldCount = 5;
  double m_scale = 6.45;
  DateInfo m_solar;
  DateInfo m_lunar;
  std::wstring m_kind;
  int m_leapIndex = -1;
  int m_firstYear = 1900;
  int m_lastYear = 2100;
  BOOL m_bConvertOnSwitch = FALSE;
  IZhengTaiYang* m_pAdjuster = nullptr;
  Gdiplus::Image* m_pBackImage = nullptr;
};
