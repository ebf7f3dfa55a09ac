/*
 * Lets the user pick a date and time from six combos, in the Gregorian or the lunar calendar.
 * m_solar and m_lunar hold the two forms of the date, and m_kind tells which one the user is
 * editing; the other may be stale until the kind is switched or a getter converts. Selection
 * changes arrive in OnCommand and update the edited form, while hour and minute are read from
 * their combos when a getter asks. Lists depend on each other, so a refill runs from year to month
 * to day, and an entry is selected after its list has been rebuilt.
 */
#include "controls/CalendarCtrl.h"

#include <algorithm>
#include <cwchar>

#include "calendar/LeapYear.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTables.h"
#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/Clock.h"

namespace {

constexpr const wchar_t* kGongli = L"公历";
constexpr const wchar_t* kNongli = L"农历";
constexpr const wchar_t* kLeapPrefix = L"闰";
constexpr const wchar_t* kBackPicture = L"Image/Normal/Dialog/子窗底版-5.png";
constexpr DWORD kComboStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_HASSTRINGS | CBS_OWNERDRAWVARIABLE | CBS_DROPDOWNLIST;
// Each combo's drop-down list reaches this far below the control.
constexpr int kDropHeight = 200;
constexpr int kLabelWidth = 20;

// Where each combo starts and how wide it is, in units of the width divided by the layout scale,
// and the label drawn after it. Order: kind, year, month, day, hour, minute.
struct ComboPlace {
  double start;
  double width;
  const wchar_t* label;
};
constexpr ComboPlace kPlaces[6] = {{0, 0.765, nullptr}, {0.85, 1.04, L"年"}, {2.15, 0.7, L"月"},
                                   {3.15, 0.7, L"日"},  {4.15, 1.04, L"时"}, {5.45, 0.7, L"分"}};
// Each scale equals the start of the first hidden field: 4.15 is where the hour combo begins and
// 5.45 where the minute combo begins. Hidden fields and their labels therefore fall at or beyond
// the right edge of the control.
constexpr double kScaleDate = 4.15, kScaleHour = 5.45, kScaleMinute = 6.45;

constexpr const wchar_t* kBranches[12] = {L"子", L"丑", L"寅", L"卯", L"辰", L"巳",
                                          L"午", L"未", L"申", L"酉", L"戌", L"亥"};

// A month outside 1 to 12 also yields 31, so callers have to check or clamp the month first.
int GregorianMonthDays(int year, int month) {
  switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return IsLeapYear(year) ? 29 : 28;
    default: return 31;
  }
}

CStringW Number(int n) {
  CStringW s;
  s.Format(L"%d", n);
  return s;
}

DateInfo LocalNow() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return DateInfo(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
}

}  // namespace

CalendarCtrl::CalendarCtrl() { InitData(); }

CalendarCtrl::~CalendarCtrl() { skindraw::Replace(m_pBackImage, nullptr); }

// Both date forms are filled from the local clock here, so they hold a date before any window
// exists.
void CalendarCtrl::InitData() {
  skindraw::Replace(m_pBackImage, LoadSkinPicture(kBackPicture));
  m_solar = LocalNow();
  m_lunar = SolarToLunar(m_solar);
  m_kind = kGongli;
}

BOOL CalendarCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  // A failure in either stage reports FALSE, and a window whose combos could not all be made is
  // destroyed again. The lists are filled after the combos exist, and the WM_SIZE at the end makes
  // OnSize draw the surface.
  if (!CreatePickerWindow(style, rect, parent, id, kHeight)) return FALSE;
  if (!CreateDateCtrl()) {
    DestroyWindow();
    return FALSE;
  }
  InitCtrlData();
  SendMessage(WM_SIZE, 0, 0);
  return TRUE;
}

int CalendarCtrl::CountLong(double factor) {
  CRect client;
  GetClientRect(&client);
  return static_cast<int>(client.Width() * factor);
}

BOOL CalendarCtrl::CreateDateCtrl() {
  CRect client;
  GetClientRect(&client);
  for (int i = 0; i < 6; ++i) {
    const CRect r(0, 0, 1, client.Height() + kDropHeight);
    // The ids run on from IDC_CAL_KIND in the order of kPlaces, and OnCommand relies on that same
    // order. The width of 1 is provisional, as MoveCtrl sets the real place.
    if (!m_combos[i].Create(kComboStyle, r, this, IDC_CAL_KIND + i)) return FALSE;
    m_combos[i].SetParentDc(&Surface());
  }
  MoveCtrl();
  return TRUE;
}

void CalendarCtrl::MoveCtrl() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  for (int i = 0; i < 6; ++i) {
    // With the date scale 4.15 and a client width of 415, the year combo starts at about 85 and is
    // about 104 wide, and its label takes the 20 pixels after it.
    const int x = CountLong(kPlaces[i].start / m_scale);
    const int w = CountLong(kPlaces[i].width / m_scale);
    // The height given to a drop-down combo includes its list, so the drop height is added at
    // every move; without it the list would have no room to open.
    if (m_combos[i].GetSafeHwnd()) m_combos[i].MoveWindow(x, 0, w, client.Height() + kDropHeight);
    if (i > 0) m_labelRects[i - 1] = RECT{x + w, 0, x + w + kLabelWidth, client.Height()};
  }
  if (m_combos[4].GetSafeHwnd()) m_combos[4].ShowWindow(m_fieldCount >= 4 ? SW_SHOW : SW_HIDE);
  if (m_combos[5].GetSafeHwnd()) m_combos[5].ShowWindow(m_fieldCount == 5 ? SW_SHOW : SW_HIDE);
}

void CalendarCtrl::InitCtrlData() {
  if (!GetSafeHwnd()) return;
  CExComboBox& kind = Combo(IDC_CAL_KIND);
  kind.ResetContent();
  kind.AddString(kGongli);
  kind.AddString(kNongli);
  kind.SetCurSel(0);
  m_kind = kGongli;
  CExComboBox& year = Combo(IDC_CAL_YEAR);
  year.ResetContent();
  for (int y = m_firstYear; y <= m_lastYear; ++y) year.AddString(Number(y));
  year.SetCurSel(0);
  CExComboBox& month = Combo(IDC_CAL_MONTH);
  month.ResetContent();
  for (int m = 1; m <= 12; ++m) month.AddString(Number(m));
  month.SetCurSel(0);
  // The list was just rebuilt with twelve plain months, so an index kept from an earlier lunar
  // display would point at the wrong entry.
  m_leapIndex = -1;
  SetCtrlDateData(m_firstYear, 1, 1);
  CExComboBox& hour = Combo(IDC_CAL_HOUR);
  hour.ResetContent();
  for (int h = 0; h < 24; ++h) {
    CStringW text;
    // A branch covers two hours and the first one straddles midnight: hours 23 and 0 both give
    // index 0 (子), hours 1 and 2 give index 1 (丑). The modulo brings hour 23 back from 12 to 0.
    text.Format(L"%d--%s时", h, kBranches[((h + 1) / 2) % 12]);
    hour.AddString(text);
  }
  hour.SetCurSel(0);
  CExComboBox& minute = Combo(IDC_CAL_MINUTE);
  minute.ResetContent();
  for (int m = 0; m < 60; ++m) minute.AddString(Number(m));
  minute.SetCurSel(0);
  DateInfo today = LocalNow();
  // The selections above are placeholders; this call replaces them with today's date, moved into
  // the year range if needed.
  SetGongliDate(today);
}

void CalendarCtrl::SetDateRange(int first, int last) {
  // A reversed or unsupported range is ignored and the old one stays. An accepted range refills
  // the lists, which drops the picked date in favour of today; before the window exists it is just
  // stored for the later fill.
  if (first > last || first < kFirstSupportedYear || last > kLastSupportedYear) return;
  m_firstYear = first;
  m_lastYear = last;
  InitCtrlData();
}

void CalendarCtrl::IsShowHourCtrl(BOOL show) {
  // The count covers year, month and day plus the time fields, so hiding the hour here hides the
  // minute too.
  m_fieldCount = show ? 4 : 3;
  m_scale = show ? kScaleHour : kScaleDate;
  MoveCtrl();
  if (GetSafeHwnd()) SendMessage(WM_SIZE, 0, 0);
}

void CalendarCtrl::IsShowHourAndMiteCtrl(BOOL show) {
  m_fieldCount = show ? 5 : 3;
  m_scale = show ? kScaleMinute : kScaleDate;
  MoveCtrl();
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  Invalidate(TRUE);
}

void CalendarCtrl::SetCtrlDateData(int year, int month, int gregorian) {
  CExComboBox& day = Combo(IDC_CAL_DAY);
  if (!day.GetSafeHwnd()) return;
  // In lunar mode the year and month arguments are ignored and m_lunar decides the length, so its
  // year, month and leap flag must be set before the call. The list always ends up on day 1;
  // callers that want another day select it afterwards.
  const int n = gregorian ? GregorianMonthDays(year, month) : GetLunarMonthDays(m_lunar.year, m_lunar.month, m_lunar.isRunYue);
  day.ResetContent();
  for (int d = 1; d <= n; ++d) day.AddString(Number(d));
  day.SetCurSel(0);
}

void CalendarCtrl::SetCtrlMonthData(int gregorian) {
  CExComboBox& month = Combo(IDC_CAL_MONTH);
  if (!month.GetSafeHwnd()) return;
  // Thirteen entries mean that a leap month from an earlier lunar year is still listed. It is
  // removed first, so that the list is back to twelve before another leap month goes in.
  if (month.GetCount() == 13) month.DeleteString(static_cast<UINT>(m_leapIndex >= 0 ? m_leapIndex : 12));
  m_leapIndex = -1;
  if (gregorian) return;
  const int leap = GetLeapMonthOfYear(m_lunar.year);
  if (leap > 0) {
    CStringW entry;
    entry.Format(L"%s%d", kLeapPrefix, leap);
    // Inserting at the zero-based index equal to the month number puts the entry right after its
    // ordinary month: leap month 4 goes to index 4, behind "4" at index 3.
    month.InsertString(leap, entry);
    m_leapIndex = leap;
  }
}

// Maps a lunar month to its list index, using the m_leapIndex that SetCtrlMonthData left. With a
// leap month 4, ordinary month 4 gives 3, leap month 4 gives 4 and month 5 gives 5; without one,
// month 5 gives 4.
int CalendarCtrl::LunarMonthIndex(int month, bool leap) const {
  if (leap && m_leapIndex >= 0) return m_leapIndex;
  if (m_leapIndex >= 0 && month > m_leapIndex) return month;
  return month - 1;
}

bool CalendarCtrl::LunarShown() const { return m_combos[0].GetSafeHwnd() && m_combos[0].GetCurSel() == 1; }

void CalendarCtrl::ShowGregorianFields() {
  Combo(IDC_CAL_YEAR).SetCurSel(m_solar.year - m_firstYear);
  // The leap entry has to go before the month is selected, since it shifts the later months by
  // one. The day list is likewise rebuilt before the day is selected.
  SetCtrlMonthData(1);
  Combo(IDC_CAL_MONTH).SetCurSel(m_solar.month - 1);
  SetCtrlDateData(m_solar.year, m_solar.month, 1);
  Combo(IDC_CAL_DAY).SetCurSel(m_solar.day - 1);
  // Undoes the lock that the lunar display puts on the fields for years at the edge of the range.
  IsEnableCtrl(TRUE);
}

void CalendarCtrl::SetGongliDate(DateInfo& date) {
  // The corrections are made on a copy, so the caller's date stays as it was. A year outside the
  // range becomes the first or last day of the range with its time kept.
  DateInfo shown = date;
  if (shown.year < m_firstYear) {
    shown = DateInfo(m_firstYear, 1, 1, date.hour, date.minute);
  } else if (shown.year > m_lastYear) {
    shown = DateInfo(m_lastYear, 12, 31, date.hour, date.minute);
  }
  shown.month = std::clamp(shown.month, 1, 12);
  // The month is clamped first because it decides the day limit: 31 February of a common year
  // becomes 28 February.
  shown.day = std::clamp(shown.day, 1, GregorianMonthDays(shown.year, shown.month));
  shown.hour = std::clamp(shown.hour, 0, 23);
  shown.minute = std::clamp(shown.minute, 0, 59);
  m_solar = shown;
  m_lunar = SolarToLunar(m_solar);
  m_kind = kGongli;
  // Without a window the date is still stored in both forms; the combos are just not touched.
  if (!GetSafeHwnd()) return;
  Combo(IDC_CAL_KIND).SetCurSel(0);
  ShowGregorianFields();
  Combo(IDC_CAL_HOUR).SetCurSel(m_solar.hour);
  Combo(IDC_CAL_MINUTE).SetCurSel(m_solar.minute);
}

void CalendarCtrl::GetGongliDate(DateInfo& out) {
  // Hour and minute changes have no handler of their own, so the combos are read here and the
  // result is kept in m_solar.
  m_solar.hour = Combo(IDC_CAL_HOUR).GetCurSel();
  m_solar.minute = Combo(IDC_CAL_MINUTE).GetCurSel();
  DateInfo source = m_solar;
  if (m_kind != kGongli) {
    DateInfo converted;
    // In lunar mode the edited date is m_lunar. If it has no Gregorian counterpart, the last
    // stored Gregorian date is returned instead.
    if (TryLunarToSolar(m_lunar, converted)) source = converted;
  }
  out.year = source.year;
  out.month = source.month;
  out.day = source.day;
  out.hour = m_solar.hour;
  out.minute = m_solar.minute;
  out.isRunYue = source.isRunYue;
}

void CalendarCtrl::GetNongliDate(DateInfo& out) {
  const int hour = Combo(IDC_CAL_HOUR).GetCurSel();
  const int minute = Combo(IDC_CAL_MINUTE).GetCurSel();
  // In Gregorian mode m_lunar may lag behind the user's picks, so the lunar date is worked out
  // afresh from m_solar.
  const DateInfo source = m_kind == kNongli ? m_lunar : SolarToLunar(m_solar);
  out.year = source.year;
  out.month = source.month;
  out.day = source.day;
  out.hour = hour;
  out.minute = minute;
  out.isRunYue = source.isRunYue;
}

void CalendarCtrl::SetZhenTaiYang(IZhengTaiYang* adjuster) {
  if (!adjuster) return;
  m_pAdjuster = adjuster;
  // The picked date as it stands (lunar mode and the hour combos included) is what gets corrected.
  DateInfo date;
  GetGongliDate(date);
  m_pAdjuster->GetRealDate(date);
  // The corrected date goes back through the usual setter, so it is clamped to the range and the
  // control ends up in Gregorian mode.
  SetGongliDate(date);
}

void CalendarCtrl::EnableWindow(BOOL enable) {
  for (CExComboBox& combo : m_combos)
    if (combo.GetSafeHwnd()) combo.EnableWindow(enable);
}

void CalendarCtrl::IsEnableCtrl(BOOL enable) {
  // Starts at 1 to leave the kind combo usable: when the lunar display locks the other fields,
  // switching the kind is the way back.
  for (int i = 1; i < 6; ++i)
    if (m_combos[i].GetSafeHwnd()) m_combos[i].EnableWindow(enable);
}

BOOL CalendarCtrl::IsGongliDateRight(int year, int month, int day) {
  // The month has to be checked first, because the day count would answer 31 for month 13. The
  // year is not compared with the picker's range.
  if (month < 1 || month > 12) return FALSE;
  return day >= 1 && day <= GregorianMonthDays(year, month);
}

BOOL CalendarCtrl::IsNongliDateRight(int year, int month, int day) {
  return day <= GetLunarMonthDays(year, month, false);
}

void CalendarCtrl::DrawBack() {
  if (!Surface().GetSafeHdc()) return;
  CRect client;
  GetClientRect(&client);
  Gdiplus::Graphics g(Surface().GetSafeHdc());
  skindraw::Stretch(g, m_pBackImage, 0, 0, client.Width(), client.Height());
}

void CalendarCtrl::DrawStaticText() {
  // The kind combo has no label, so label i belongs to place i + 1.
  for (int i = 0; i < 5; ++i) DrawLabel(kPlaces[i + 1].label, m_labelRects[i]);
}

void CalendarCtrl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  UpdateSurfaceSize(cx, cy);
  if (m_pParentDC) {
    SetParentBack();
  } else {
    FillBackground();
  }
  // The labels come last because the background would cover them.
  DrawStaticText();
}

BOOL CalendarCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The combo sees its own notification first (its field takes the new text).
  if (PickerBase::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) == CBN_SELCHANGE) {
    switch (LOWORD(wParam)) {
      case IDC_CAL_KIND: OnCbnSelchangeGongNong(); return TRUE;
      case IDC_CAL_YEAR: OnCbnSelChangeYear(); return TRUE;
      case IDC_CAL_MONTH: OnCbnSelChangeMonth(); return TRUE;
      case IDC_CAL_DAY: OnCbnSelChangeDate(); return TRUE;
      default: break;
    }
  }
  return FALSE;
}

void CalendarCtrl::OnCbnSelchangeGongNong() {
  CExComboBox& kindCombo = Combo(IDC_CAL_KIND);
  CStringW shown;
  if (kindCombo.GetCurSel() >= 0) kindCombo.GetLBText(kindCombo.GetCurSel(), shown);
  // Picking the kind already shown changes nothing, which keeps the date from being converted
  // twice.
  if (shown == m_kind.c_str()) return;
  if (shown == kNongli) {
    m_kind = kNongli;
    // The combos still show the Gregorian fields here; they have to be read before the lunar
    // values replace them.
    m_solar.year = m_firstYear + Combo(IDC_CAL_YEAR).GetCurSel();
    m_solar.month = Combo(IDC_CAL_MONTH).GetCurSel() + 1;
    m_solar.day = Combo(IDC_CAL_DAY).GetCurSel() + 1;
    if (m_bConvertOnSwitch) {
      m_lunar = SolarToLunar(m_solar);
    } else {
      m_lunar = DateInfo(m_solar.year, m_solar.month, m_solar.day, m_solar.hour, m_solar.minute);
      // Without conversion the same numbers are reused as a lunar date. Lunar months have 29 or 30
      // days, so a day 31 does not fit and falls back to 1.
      if (m_lunar.day > GetLunarMonthDays(m_lunar.year, m_lunar.month, false)) m_lunar.day = 1;
    }
    // A day of January or February of the first year belongs to the lunar year before the range:
    // the year combo names it without offering it, and the date is only shown.
    const bool beforeRange = m_lunar.year < m_firstYear;
    if (beforeRange) {
      Combo(IDC_CAL_YEAR).SetEditText(Number(m_lunar.year));
    } else {
      Combo(IDC_CAL_YEAR).SetCurSel(m_lunar.year - m_firstYear);
    }
    SetCtrlMonthData(0);
    // The index depends on m_leapIndex, so the month list must already be set up for this lunar
    // year.
    Combo(IDC_CAL_MONTH).SetCurSel(LunarMonthIndex(m_lunar.month, m_lunar.isRunYue));
    SetCtrlDateData(0, 0, 0);
    Combo(IDC_CAL_DAY).SetCurSel(m_lunar.day - 1);
    if (beforeRange || m_lunar.year == m_lastYear) IsEnableCtrl(FALSE);
    return;
  }
  m_kind = kGongli;
  DateInfo solar;
  // If conversion is off or fails, the lunar numbers are taken over as they are, with a day too
  // long for the Gregorian month set to 1.
  if (m_bConvertOnSwitch && TryLunarToSolar(m_lunar, solar)) {
    m_solar = DateInfo(solar.year, solar.month, solar.day, m_solar.hour, m_solar.minute);
  } else {
    m_solar = DateInfo(m_lunar.year, m_lunar.month, m_lunar.day, m_solar.hour, m_solar.minute);
    if (m_solar.day > GregorianMonthDays(m_solar.year, m_solar.month)) m_solar.day = 1;
  }
  // The year combo is selected by the distance from m_firstYear, so a year outside the range would
  // have no entry.
  m_solar.year = std::clamp(m_solar.year, m_firstYear, m_lastYear);
  ShowGregorianFields();
}

void CalendarCtrl::OnCbnSelChangeYear() {
  const int year = m_firstYear + Combo(IDC_CAL_YEAR).GetCurSel();
  if (!LunarShown()) {
    m_solar.year = year;
    SetCtrlDateData(year, Combo(IDC_CAL_MONTH).GetCurSel() + 1, 1);
    // The rebuilt day list stands on day 1, and the stored day has to agree with it.
    m_solar.day = 1;
    return;
  }
  // The leap month differs from year to year, so a new lunar year starts again at month 1, day 1
  // instead of keeping an entry that may not exist.
  m_lunar = DateInfo(year, 1, 1, m_lunar.hour, m_lunar.minute);
  SetCtrlMonthData(0);
  Combo(IDC_CAL_MONTH).SetCurSel(0);
  SetCtrlDateData(0, 0, 0);
  if (year == m_lastYear) IsEnableCtrl(FALSE);
}

void CalendarCtrl::OnCbnSelChangeMonth() {
  CExComboBox& month = Combo(IDC_CAL_MONTH);
  const int sel = month.GetCurSel();
  if (sel < 0) return;
  if (!LunarShown()) {
    SetCtrlDateData(m_firstYear + Combo(IDC_CAL_YEAR).GetCurSel(), sel + 1, 1);
    m_solar.month = sel + 1;
    m_solar.day = Combo(IDC_CAL_DAY).GetCurSel() + 1;
    return;
  }
  CStringW entry;
  month.GetLBText(sel, entry);
  const bool leap = entry.Find(kLeapPrefix) == 0;
  m_lunar.isRunYue = leap;
  // The number is read from the entry's text because the index no longer matches the month after a
  // leap entry. For "闰4" the prefix character is skipped and 4 remains.
  m_lunar.month = static_cast<int>(std::wcstol(entry.GetString() + (leap ? 1 : 0), nullptr, 10));
  // The day count comes from m_lunar, so this must follow the two assignments above.
  SetCtrlDateData(0, 0, 0);
  m_lunar.day = Combo(IDC_CAL_DAY).GetCurSel() + 1;
}

// The entries are numbered from 1 without gaps, so the index plus 1 is the day; it is stored in
// the form being shown, and the other form is left for a later conversion.
void CalendarCtrl::OnCbnSelChangeDate() {
  const int day = Combo(IDC_CAL_DAY).GetCurSel() + 1;
  if (LunarShown()) {
    m_lunar.day = day;
  } else {
    m_solar.day = day;
  }
}
