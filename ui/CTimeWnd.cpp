#include "ui/CTimeWnd.h"

#include "calendar/DayFestivals.h"
#include "calendar/DayNames.h"
#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTextInfo.h"
#include "calendar/SolarTerms.h"
#include "calendar/ZodiacTables.h"
#include "controls/CVectWnd.h"
#include "controls/ExMessageBox.h"
#include "core/AstroContextHelpers.h"
#include "core/IPeopleList.h"
#include "core/StringHelpers.h"
#include "online/AccountSettings.h"
#include "online/IPlayer.h"
#include "online/IServer.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WindowDc.h"
#include "platform/win/WinKeys.h"
#include "readings/tables/AlmanacDayVocabulary.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/CClockWndTemplate.h"
#include "ui/CDayYunshiParticWndTemplate.h"
#include "ui/CJiXiongPopWndTemplate.h"
#include "ui/CTimeWndTemplate.h"
#include "ui/LocalTime.h"
#include "ui/MonitorAt.h"
#include "ui/RegisteredWindow.h"
#include "ui/ShownYears.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"
#include "ui/WebAddress.h"

namespace {

using namespace ui;

constexpr const wchar_t* kRegisteredName = L"CTimeWnd";
constexpr const wchar_t* kSeparatorPicture = L"Image/Normal/Parvel/分割线2.png";
constexpr const wchar_t* kLuckyPicture = L"Image/Normal/Parvel/吉.png";
constexpr const wchar_t* kUnluckyPicture = L"Image/Normal/Parvel/凶.png";
constexpr const wchar_t* kDetailBasePicture = L"Image/Normal/Parvel/右侧选中底版.png";
constexpr const wchar_t* kDetailArrowPicture = L"Image/Normal/Parvel/箭头-横.png";
constexpr const wchar_t* kFullStarPicture = L"Image/Normal/Parvel/星星1.png";
constexpr const wchar_t* kEmptyStarPicture = L"Image/Normal/Parvel/星星2.png";
constexpr const wchar_t* kDateBasePicture = L"Image/Normal/Parvel/日期底版.png";
constexpr const wchar_t* kArrowPicture = L"/Parvel/下来箭头.png";

constexpr int kClockSize = 168;
constexpr int kClockTop = 88;
constexpr POINT kTimeButtonAt{218, 115};
constexpr POINT kDetailButtonAt{228, 250};
constexpr int kViewportLeft = 4;
constexpr int kViewportTop = 255;
constexpr RECT kStarsRect{3, 252, 113, 272};
constexpr int kStarStep = 19;
constexpr POINT kLuckyBadgeAt{202, 40};
constexpr POINT kUnluckyBadgeAt{205, 58};
constexpr RECT kTimeDisplayArea{202, 40, 292, 140};
constexpr RECT kDetailBaseArea{216, 252, 264, 272};
constexpr POINT kDetailArrowAt{220, 255};
constexpr POINT kDateBaseAt{3, 20};
constexpr int kDayLinesLeft = 72;
constexpr int kDayLinesTop = 20;
constexpr int kDayLinesBottom = 110;
constexpr int kDayLineGap = 6;
constexpr int kDayLineHeight = 15;
constexpr int kFourthLineWidth = 140;
constexpr int kFourthLineTool = 4;
constexpr int kDateBoxWidth = 60;
constexpr int kPopupCalendarLeft = -40;        // from the arrow button's left edge
constexpr int kPopupCalendarBelowPress = 35;   // below the arrow button, opened from the date box
constexpr int kPopupCalendarBelowArrow = 50;   // opened by the arrow button
constexpr COLORREF kTipBackground = RGB(240, 229, 201);
constexpr COLORREF kTipText = RGB(112, 49, 6);
constexpr DWORD kDayLineArgb = 0xC9FFFFFF;  // white at alpha 201
constexpr const wchar_t* kNoHoursText = L"取服务端数据错误！";

LOGFONTW ButtonFont(int weight) { return SongFont(13, weight); }

// The double hour's stem-branch name: the day's stem (its first character) with the hour's branch.
std::string HourGanZhi(const std::string& dayGanZhi, int hour) {
  return GetHourGanZhi(dayGanZhi.substr(0, 2), GetHourZhiName(hour));
}

// The four lines about a Gregorian date (with hour and minute), in GBK.
std::vector<std::string> DayLinesOf(const DateInfo& d) {
  const DateInfo lunar = SolarToLunar(d);
  const LunarTextInfo t = GetLunarTextInfo(lunar);
  const std::string dayGanZhi = GetDayGanZhi(d);
  // A leap month is named as such: without it the line would name the ordinary month before it.
  const std::string month = (t.bRunYue ? "闰" : "") + t.sMonthName;
  std::vector<std::string> lines(4);
  lines[0] = FormatString("%s%s年(%s) %s月%s %s", t.sYearGan.c_str(), t.sYearZhi.c_str(), t.sShengXiao.c_str(),
                          month.c_str(), t.sDayName.c_str(), GetWeekdayName(d));
  // From 23:00 the day's stem-branch is the next day's (the 子 double hour opens the day), while
  // every other line still speaks of the date shown: then the line names the day its stem-branch
  // is of, in the room of the month's, which the lucky-hour badge leaves no more of.
  if (d.hour == 23) {
    lines[1] = FormatString("%s日（%d日） %s时", dayGanZhi.c_str(), GetNextDay(d).day, HourGanZhi(dayGanZhi, d.hour).c_str());
  } else {
    lines[1] = FormatString("%s月 %s日 %s时", GetMonthGanZhi(lunar).c_str(), dayGanZhi.c_str(),
                            HourGanZhi(dayGanZhi, d.hour).c_str());
  }
  lines[2] = FormatString("二十八宿: %s", MansionStarNames[(GetDayNumber(d) + 27) % 28]);
  StringList solarFestivals, lunarFestivals, terms;
  GetDayFestivals(d, solarFestivals, lunarFestivals, terms);
  const std::string term = terms.empty() ? "" : terms.front();
  const std::string festival =
      !lunarFestivals.empty() ? lunarFestivals.front() : (!solarFestivals.empty() ? solarFestivals.front() : "");
  const int sign = GetConstellationIndex(d.month, d.day);
  lines[3] = FormatString("%s%s%s座 %s", term.c_str(), term.empty() ? "" : " ",
                          sign >= 0 && sign < 12 ? ConstellationNames[sign] : "", festival.c_str());
  return lines;
}

}  // namespace

CTimeWnd::CTimeWnd(CWnd* parent)
    : CBaseParentWnd(IDD_TIME_PANEL, parent), m_invalidRect(0, 0, 0, 0), m_starsRect(kStarsRect) {}

CTimeWnd::~CTimeWnd() {
  ui::UnregisterOwnWnd(m_hWnd, kRegisteredName);
  ReleaseVectWnd(m_pViewport);
  m_pViewport = nullptr;
  for (Gdiplus::Image** p : {&m_pSeparator, &m_pLuckyBadge, &m_pUnluckyBadge, &m_pDetailBase, &m_pDetailArrow,
                             &m_pFullStar, &m_pEmptyStar, &m_pDateBase})
    skindraw::Replace(*p, nullptr);
  UnregisterPanelHelper(m_pSkinInfo, kRegisteredName);
}

void CTimeWnd::InitSkinInfo() {
  CBaseParentWnd::InitSkinInfo();
  RegisterPanelHelper(m_pSkinInfo, kRegisteredName);
}

void CTimeWnd::LoadSkin() {
  CBaseParentWnd::LoadSkin();
  const std::pair<Gdiplus::Image**, const wchar_t*> pictures[] = {
      {&m_pSeparator, kSeparatorPicture},   {&m_pLuckyBadge, kLuckyPicture},    {&m_pUnluckyBadge, kUnluckyPicture},
      {&m_pDetailBase, kDetailBasePicture}, {&m_pDetailArrow, kDetailArrowPicture}, {&m_pFullStar, kFullStarPicture},
      {&m_pEmptyStar, kEmptyStarPicture},   {&m_pDateBase, kDateBasePicture}};
  for (const auto& [slot, name] : pictures) skindraw::Replace(*slot, ui::LoadPicture(name));
}

BOOL CTimeWnd::OnInitDialog() {
  ui::InitSkinnedWindow(*this);
  RegisterWndHelper(m_hWnd, kRegisteredName);
  // Every child paints its own part of the panel's surface, so the panel's repaint leaves them be.
  ModifyStyle(0, WS_CLIPCHILDREN);
  CreateChildren();
  m_starsRect = kStarsRect;
  PrepareButtons();
  if (!m_toolTip.GetSafeHwnd() && m_toolTip.Create(this, TTS_ALWAYSTIP)) {
    m_toolTip.Activate(TRUE);
    m_toolTip.SetMaxTipWidth(300);
    m_toolTip.SetTipBkColor(kTipBackground);
    m_toolTip.SetTipTextColor(kTipText);
  }
  if (IAstroContext* context = GetAppContext()) m_shownMoment = context->GetCurrentDate();
  return TRUE;
}

void CTimeWnd::CreateChildren() {
  m_clock.SetParentMemoryDC(&m_memDC);
  if (m_clock.Create(IDD_CLOCK, this)) {
    m_clock.ShowWindow(SW_SHOW);
    m_clock.SetOwner(this);
  }
  m_fortune.SetOwner(this);
  m_fortune.SetBackgroundWindow(this);
  m_fortune.SetParentMemoryDC(&m_memDC);
  if (m_fortune.Create(IDD_DAY_FORTUNE, this)) {
    m_pViewport = AddVectWnd(&m_fortune);
    m_pViewport->SetParentDc(&m_memDC);
    m_pViewport->m_pParentWnd = this;
    m_pViewport->m_bTransparent = true;
    m_pViewport->ModifyStyle(0, WS_CLIPCHILDREN);
    CRect content;
    m_fortune.GetClientRect(&content);
    m_pViewport->SaveShowRect(content);
    m_pViewport->ShowWindow(SW_SHOW);
  }
}

// A pop-up made now reads what it shows from the context as it is now (the skin, the settings, the
// current date), just as one made at start would have; once made, it follows later changes as
// every window does: it is registered under its name.
CJiXiongPopWnd& CTimeWnd::HoursPopup() {
  if (!m_pHoursPopup) {
    m_pHoursPopup = std::make_unique<CJiXiongPopWnd>();
    m_pHoursPopup->SetOwner(this);
    m_pHoursPopup->SetClock(&m_clock);
    if (m_hWnd) m_pHoursPopup->Create(IDD_HOURS_POPUP, this);
  }
  return *m_pHoursPopup;
}

CAlendarHelpPopView& CTimeWnd::PopupCalendar() {
  if (!m_pPopupCalendar) {
    m_pPopupCalendar = std::make_unique<CAlendarHelpPopView>();
    if (m_hWnd) m_pPopupCalendar->Create(IDD_MONTH_POPUP, this);
  }
  return *m_pPopupCalendar;
}

void CTimeWnd::PrepareButtons() {
  m_timeButton.SubclassDlgItem(IDC_TIME_BUTTON, this);
  m_timeButton.SetBKPicNull();
  m_timeButton.SetTransparent(&m_memDC);
  m_timeButton.SetTextColor(kTimeColour);
  m_timeButton.SetTextFont(ButtonFont(FW_BOLD));
  m_timeButton.SetOverBk(kDetailBasePicture);
  m_timeButton.ShowWindow(SW_HIDE);
  m_detailButton.SubclassDlgItem(IDC_TIME_DETAIL, this);
  m_detailButton.SetBKPicNull();
  m_detailButton.SetTransparent(&m_memDC);
  m_detailButton.SetUnderLine(true);
  m_detailButton.SetTextColor(RGB(255, 255, 255));
  m_detailButton.SetTextFont(ButtonFont(FW_NORMAL));
  m_detailButton.ShowWindow(SW_HIDE);
  m_arrowButton.SubclassDlgItem(IDC_TIME_ARROW, this);
  m_arrowButton.SetPic(CStringW(kArrowPicture), CStringW(kArrowPicture), CStringW(kArrowPicture), CStringW());
  m_arrowButton.QuiteTransparent(true);
  m_arrowButton.SetTransparent(&m_memDC);
  m_arrowButton.SetAutoSize(1);
}

void CTimeWnd::OnSize(UINT type, int cx, int cy) {
  CBaseParentWnd::OnSize(type, cx, cy);
  Layout(cx, cy);
}

void CTimeWnd::Layout(int cx, int cy) {
  if (!m_clock.GetSafeHwnd()) return;
  m_clock.MoveWindow((cx - kClockSize) / 2, kClockTop, kClockSize, kClockSize, FALSE);
  m_clock.SendMessage(WM_SIZE, 0, 0);
  if (m_timeButton.GetSafeHwnd())
    m_timeButton.SetWindowPos(nullptr, kTimeButtonAt.x, kTimeButtonAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  int detailHeight = 0;
  if (m_detailButton.GetSafeHwnd()) {
    m_detailButton.SetWindowPos(nullptr, kDetailButtonAt.x, kDetailButtonAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect r;
    m_detailButton.GetWindowRect(&r);
    detailHeight = r.Height();
  }
  if (m_pViewport && m_pViewport->GetSafeHwnd()) {
    // The fortune text starts below the detail arrow's base, so no line of it runs under the arrow.
    const int top = std::max(kViewportTop + detailHeight, static_cast<int>(kDetailBaseArea.bottom));
    m_pViewport->MoveWindow(kViewportLeft, top, cx - 7, std::max(0, cy - top), TRUE);
  }
  if (m_fortune.GetSafeHwnd()) m_fortune.SendMessage(WM_SIZE, 0, 0);
}

void CTimeWnd::DrawBackground() {
  CBaseParentWnd::DrawBackground();
  if (!m_pSeparator || !m_memDC.GetSafeHdc()) return;
  if (m_detailButton.GetSafeHwnd()) {
    if (m_fortune.GetSafeHwnd()) m_fortune.SendMessage(WM_SIZE, 0, 0);
    // The fortune panel too: the viewport clips its children, so its invalidation leaves the panel
    // showing the old background below its text after a skin change.
    for (CWnd* w : {static_cast<CWnd*>(&m_detailButton), static_cast<CWnd*>(&m_arrowButton),
                    static_cast<CWnd*>(&m_clock), static_cast<CWnd*>(m_pViewport), static_cast<CWnd*>(&m_fortune)})
      if (w && w->GetSafeHwnd()) w->Invalidate();
    DrawStars();
  }
  CRect client;
  GetClientRect(&client);
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  skindraw::Tile(g, m_pSeparator, 0, 0, client.Width(), skindraw::Height(m_pSeparator));
  skindraw::AtOwnSize(g, m_pDateBase, kDateBaseAt.x, kDateBaseAt.y);
  skindraw::Stretch(g, m_pDetailBase, kDetailBaseArea.left, kDetailBaseArea.top,
                    kDetailBaseArea.right - kDetailBaseArea.left, kDetailBaseArea.bottom - kDetailBaseArea.top);
  skindraw::AtOwnSize(g, m_pDetailArrow, kDetailArrowAt.x, kDetailArrowAt.y);
  DrawTimeAndBadge();
}

void CTimeWnd::DrawForeground(BOOL withBackground) {
  if (withBackground) DrawBackground();
  DrawDayLines();
}

void CTimeWnd::BuildDayLines() {
  IAstroContext* context = GetAppContext();
  const DateInfo date = context ? context->GetCurrentDate() : ui::LocalDateTime();
  m_dayLines.resize(4);
  const std::vector<std::string> lines = DayLinesOf(date);
  for (std::size_t i = 0; i < lines.size(); ++i) m_dayLines[i] = AnsiToWideStr(lines[i]);
  DrawDayLines();
}

void CTimeWnd::DrawDayLines() {
  if (!m_hWnd || !m_memDC.GetSafeHdc()) return;
  CRect client;
  GetClientRect(&client);
  CRect r(client.left + kDayLinesLeft, client.top + kDayLinesTop, client.right, client.top + kDayLinesBottom);
  EraseRect(r);
  CRect repaint = r;
  CFont* windowFont = GetFont();
  CFont* oldFont = windowFont ? m_memDC.SelectObject(windowFont) : nullptr;
  m_memDC.SetBkMode(TRANSPARENT);
  m_memDC.SetTextColor(RGB(255, 255, 255));
  if (m_toolTip.GetSafeHwnd()) m_toolTip.DelTool(this, kFourthLineTool);

  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  Gdiplus::Font face(L"宋体", 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::SolidBrush brush{Gdiplus::Color(kDayLineArgb)};
  Gdiplus::StringFormat format;
  for (std::size_t i = 0; i < m_dayLines.size(); ++i) {
    const CStringW s(m_dayLines[i].c_str());
    const bool fourth = i == 3;
    if (fourth && m_memDC.GetTextExtent(s).cx > r.Width()) {
      // Cut with an ellipsis where it is wider than its room; the tool tip shows it whole.
      format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
      CRect tool(r.left, r.top, r.right, r.top + 17);
      if (m_toolTip.GetSafeHwnd()) m_toolTip.AddTool(this, s, &tool, kFourthLineTool);
    }
    // The measurement narrows r to the text: each line is measured within what the line above left.
    const int h = m_memDC.DrawText(s, &r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
    const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(r.left), static_cast<Gdiplus::REAL>(r.top),
                                static_cast<Gdiplus::REAL>(fourth ? kFourthLineWidth : r.right),
                                static_cast<Gdiplus::REAL>(kDayLineHeight));
    g.DrawString(s.GetString(), s.GetLength(), &face, layout, &format, &brush);
    r.top += h + kDayLineGap;
  }
  if (oldFont) m_memDC.SelectObject(oldFont);

  // The date box: the big day number and the year and month under it.
  const CRect dateArea(client.left, 18, client.left + kDateBoxWidth, client.bottom);
  EraseRect(dateArea);
  repaint.UnionRect(&repaint, &dateArea);
  m_dateBoxRect = CRect(client.left, 15, client.left + kDateBoxWidth, 63);
  IAstroContext* context = GetAppContext();
  const DateInfo date = context ? context->GetCurrentDate() : ui::LocalDateTime();
  CFont dayFont;
  dayFont.CreateFont(-41, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Arial");
  CFont* old = m_memDC.SelectObject(&dayFont);
  CStringW day;
  day.Format(L"%02d", date.day);
  CRect dayRect(client.left + 2, 19, client.left + kDateBoxWidth, client.bottom);
  const int g41 = m_memDC.DrawText(day, &dayRect, DT_CENTER | DT_SINGLELINE);
  LOGFONTW small{};
  if (windowFont) windowFont->GetLogFont(&small); else m_normalFont.GetLogFont(&small);
  small.lfHeight = -12;
  CFont monthFont;
  monthFont.CreateFontIndirect(&small);
  m_memDC.SelectObject(&monthFont);
  CStringW month;
  month.Format(L"%02d年%d月", ((date.year % 100) + 100) % 100, date.month);
  CRect monthRect(client.left + 10, 15 + g41 + 9, client.left + kDateBoxWidth, 15 + g41 + 25);
  m_memDC.DrawText(month, &monthRect, DT_CENTER | DT_SINGLELINE);
  m_memDC.SelectObject(old);
  InvalidateRect(&repaint, FALSE);
}

std::wstring CTimeWnd::FourthLineTip() {
  if (!m_toolTip.GetSafeHwnd()) return {};
  CStringW text;
  m_toolTip.GetText(text, this, kFourthLineTool);
  return text.GetString();
}

void CTimeWnd::DrawTimeAndBadge() {
  if (!m_memDC.GetSafeHdc()) return;
  CStringW time;
  time.Format(L"%02d:%02d", m_shownMoment.hour, m_shownMoment.minute);
  if (m_timeButton.GetSafeHwnd()) m_timeButton.SetWindowText(time);
  if (m_clock.GetSafeHwnd()) m_clock.BuildHourLuck();
  const bool lucky = m_clock.IsCurrentHourLucky() != FALSE;
  // A day whose hours are not known gets no badge: neither luck would be this day's.
  const bool known = m_clock.HasHourLuck();
  m_timeButton.SetTextColor(!known ? kTimeColour : lucky ? kLuckyTimeColour : kUnluckyTimeColour);
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  if (known && lucky) {
    skindraw::AtOwnSize(g, m_pLuckyBadge, kLuckyBadgeAt.x, kLuckyBadgeAt.y);
  } else if (known) {
    skindraw::AtOwnSize(g, m_pUnluckyBadge, kUnluckyBadgeAt.x, kUnluckyBadgeAt.y);
  }
  const CRect area(kTimeDisplayArea);
  if (m_invalidRect.IsRectEmpty()) {
    m_invalidRect = area;
  } else {
    m_invalidRect.UnionRect(&m_invalidRect, &area);
  }
}

int CTimeWnd::ScoreToStars(int score) {
  const unsigned s = static_cast<unsigned>(score);
  if (s <= 19) return 1;
  if (s <= 39) return 2;
  if (s <= 59) return 3;
  if (s <= 79) return 4;
  if (s <= 100) return 5;
  return 0;
}

void CTimeWnd::DrawStars() {
  const int score = m_fortune.StarScore();
  if (score == -1 || !m_memDC.GetSafeHdc()) return;
  const int filled = ScoreToStars(score);
  const int w = skindraw::Width(m_pFullStar), h = skindraw::Height(m_pFullStar);
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  for (int i = 0; i < 5; ++i)
    skindraw::Stretch(g, i < filled ? m_pFullStar : m_pEmptyStar, m_starsRect.left + i * kStarStep, m_starsRect.top, w, h);
}

void CTimeWnd::OnDateChanged(WPARAM flags) {
  if (m_timeButton.GetSafeHwnd() && !m_timeButton.IsWindowVisible()) {
    m_timeButton.Invalidate();
    m_clock.Invalidate();
    m_timeButton.ShowWindow(SW_SHOW);
    m_clock.ShowWindow(SW_SHOW);
  }
  if (flags == kDateChangedAll || (flags & kDateChangedMinute)) {
    SendMessage(UM_PANEL_REFRESH, kPanelRefreshTime, 0);
    if (flags == kDateChangedAll) {
      BuildDayLines();
      m_fortune.RefreshAndFetch();
    }
  }
  if (flags & kDateChangedHour) {
    BuildDayLines();
    SendMessage(UM_PANEL_REFRESH, kPanelRefreshTime, 0);
  }
  if (flags & kDateChangedDay) {
    BuildDayLines();
    m_clock.StartDataWorker();
    m_fortune.RefreshAndFetch();
  }
}

void CTimeWnd::OnPanelRefresh(WPARAM code) {
  if (code == kPanelRefreshTime || (code & 0x1)) {
    const DateInfo local = ui::LocalDateTime();
    IAstroContext* context = GetAppContext();
    DateInfo moment = context ? context->GetCurrentDate() : local;
    moment.hour = local.hour;
    moment.minute = local.minute;
    m_shownMoment = moment;
    if (context) context->SetCurrentDate(moment);
    EraseRect(m_invalidRect);
    DrawTimeAndBadge();
    InvalidateRect(&m_invalidRect, FALSE);
  }
  if (code == kPanelRefreshDayFortune) {
    EraseRect(m_starsRect);
    DrawStars();
    InvalidateRect(&m_starsRect, FALSE);
    m_fortune.LayoutText();
    m_fortune.Invalidate();
  }
}

void CTimeWnd::PlaceHoursPopup() {
  CJiXiongPopWnd& hoursPopup = HoursPopup();
  CRect button, popup;
  m_timeButton.GetWindowRect(&button);
  hoursPopup.GetClientRect(&popup);
  const int x = button.left, y = button.bottom, w = popup.Width(), h = popup.Height();
  const RECT monitor = ui::MonitorRectAtCursor();
  POINT at{x, y};
  if (x + w > monitor.right) at = POINT{x - w, y};
  if (y + h > monitor.bottom) at = POINT{x - w, y - h};
  if (at.x < monitor.left) at = POINT{x, y - h};
  hoursPopup.SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CTimeWnd::OnHoursButton() {
  // Without hours to list the pop-up is not shown, so it is not made for the message either.
  if (!m_clock.GoodHours().empty() || !m_clock.BadHours().empty()) {
    if (!HoursPopup().GetSafeHwnd()) return;
    PlaceHoursPopup();
    m_pHoursPopup->ShowWindow(SW_SHOW);
    return;
  }
  // The hours come from the local almanac; ask for them again so that a passing failure (or a click
  // before the first answer) does not last.
  m_clock.StartDataWorker();
  const DateInfo& day = m_clock.HoursDay();
  const std::wstring text = day.year != 0 && !IsValidSolarDateTime(day) ? OutsideAlmanacYears(L"黄历", L"吉凶时辰")
                                                                        : std::wstring(kNoHoursText);
  ExMessageBox(text.c_str(), const_cast<wchar_t*>(L"提示"), MB_OK, nullptr, 0, 0,
               CWnd::FromHandle(FindWndHelper(L"CParvelCalendarWnd")));
}

void CTimeWnd::OnDetailButton() {
  IAstroContext* context = GetAppContext();
  if (!context) return;
  IPlayer* player = nullptr;
  IServer* server = nullptr;
  std::wstring url;
  if (context->GetPlayer(&player) && player && player->GetLoginType() != 0) {
    // The login-free mode opens the fortune site's home page.
    url = L"http://" + ReadAccountSettings(context->GetAppFolder() + L"/config.ini").fortuneHost + L"/";
  } else if (context->GetServer(&server) && server) {
    server->GetFortuneUrl(&url);
  }
  ui::OpenWebAddress(m_hWnd, url, SW_SHOW);
}

void CTimeWnd::ShowPopupCalendar(int dy) {
  CAlendarHelpPopView& popupCalendar = PopupCalendar();
  if (!popupCalendar.GetSafeHwnd()) return;
  if (CDateInfoWnd* grid = popupCalendar.GetGrid(); grid && grid->GetSafeHwnd()) grid->SetTodayAndRefresh();
  CRect arrow;
  m_arrowButton.GetWindowRect(&arrow);
  // Wholly inside the work area of the arrow's monitor: a calendar window docked at the screen's
  // right edge would push the pop-up past it.
  CRect popup;
  popupCalendar.GetWindowRect(&popup);
  const POINT at = ui::KeptWithin(POINT{arrow.left + kPopupCalendarLeft, arrow.bottom + dy}, popup.Size(),
                                  ui::WorkAreaAt(arrow.CenterPoint()));
  popupCalendar.SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  popupCalendar.ShowWindow(SW_SHOW);
}

void CTimeWnd::OnLButtonDown(UINT flags, CPoint pt) {
  // A press the clock passes up carries no key flags and the clock's own coordinates.
  if (flags != 0 && m_dateBoxRect.PtInRect(pt) && PopupCalendar().GetSafeHwnd() &&
      !m_pPopupCalendar->IsWindowVisible()) {
    SetCapture();
    ShowPopupCalendar(kPopupCalendarBelowPress);
    // The pop-up stays while this press holds the mouse, although the panel takes the focus.
    m_pPopupCalendar->m_bHideOnDeactivate = FALSE;
    SetFocus();
  }
  CBaseParentWnd::OnLButtonDown(flags, pt);
}

void CTimeWnd::OnLButtonUp(UINT flags, CPoint pt) {
  CBaseParentWnd::OnLButtonUp(flags, pt);
  CAlendarHelpPopView* popupCalendar = m_pPopupCalendar.get();
  if (!popupCalendar || !popupCalendar->GetSafeHwnd() || popupCalendar->m_bHideOnDeactivate) return;
  ReleaseCapture();
  popupCalendar->m_bHideOnDeactivate = TRUE;
  popupCalendar->SetFocus();
}

BOOL CTimeWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_TIME_ARROW:
        ShowPopupCalendar(kPopupCalendarBelowArrow);
        return TRUE;
      case IDC_TIME_BUTTON:
        OnHoursButton();
        return TRUE;
      case IDC_TIME_DETAIL:
        OnDetailButton();
        return TRUE;
      default:
        break;
    }
  }
  return CBaseParentWnd::OnCommand(wParam, lParam);
}

BOOL CTimeWnd::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd() &&
      (msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP))
    m_toolTip.RelayEvent(msg);
  return CBaseParentWnd::PreTranslateMessage(msg);
}

LRESULT CTimeWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case UM_DATE_CHANGED:
      OnDateChanged(wParam);
      return 1;
    case UM_PANEL_REFRESH:
      OnPanelRefresh(wParam);
      return 1;
    case UM_PROCESS_COMMAND: {
      IPeopleList* people = nullptr;
      IAstroContext* context = GetAppContext();
      if (context && context->GetPeopleList(&people) && people) {
        PeopleInfo host;
        people->GetHostPerson(host, true);
        context->SetOptPerson(host);
      }
      OnDateChanged(static_cast<WPARAM>(lParam));
      return 1;
    }
    default:
      return CBaseParentWnd::WindowProc(msg, wParam, lParam);
  }
}
