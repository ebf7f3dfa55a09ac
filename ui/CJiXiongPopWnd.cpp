/*
 * Draws a small pop-up with two lists of hours, lucky above unlucky, each under a title band.
 * Every drawing reads the clock's lists afresh, turns them into positioned rows with
 * LayOutHoursPopup and paints those into the memory DC, so no row is kept between paints. LoadSkin
 * must have supplied the band picture before anything is drawn. Losing activation hides the
 * window, hiding releases the pixel buffer, and the next showing builds it again.
 */
#include "ui/CJiXiongPopWnd.h"

#include "ui/CClockWnd.h"
#include "ui/CJiXiongPopWndTemplate.h"
#include "util/VqHelp.h"

namespace {

constexpr const wchar_t* kRegisteredName = L"CJiXiongPopWnd";
constexpr const wchar_t* kBandPicture = L"Image/Normal/Dialog/menuhover.png";
constexpr const wchar_t* kGoodPlatePicture = L"Image/Normal/Parvel/吉时底图.png";
constexpr const wchar_t* kBadPlatePicture = L"Image/Normal/Parvel/凶时底图.png";
constexpr int kWidth = 146, kHeight = 300;

// Layout. The good section: band at 3, plate at 5, title words at 8, rows from 32 in steps of 20.
// The bad section starts at Y = 20 n + 32 for n good rows: band at Y, plate at Y + 3, words at
// Y + 5, rows from Y + 32.
constexpr int kGoodBand = 3, kGoodPlate = 5, kGoodFirstRow = 32;
constexpr int kBadPlateBelow = 3, kBadFirstRowBelow = 32;
constexpr int kRowStep = 20, kWordsBelowBand = 5;
constexpr int kTodayX = 5, kWordX = 103, kPlateX = 99, kHoursX = 8, kNameX = 105;
constexpr int kTitleTextWidth = 50, kRowTextWidth = 100, kTextHeight = 25;
constexpr int kDayLabelWidth = kPlateX - kTodayX;  // up to the title plate: room for "12月31日"
constexpr float kTextPixels = 12;
// 201 of 255 is about 79 percent opaque; titles and hours use it, while the names are drawn fully
// opaque so that they stand out.
constexpr BYTE kSoftAlpha = 201;

// The first record gives the starting hour and the second the closing one: clock hours 9 and 10
// give "9:00~10:59".
std::wstring HoursText(const ui::HourRecord& a, const ui::HourRecord& b) {
  return std::to_wstring(ui::ClockHourOf(a)) + L":00~" + std::to_wstring(ui::ClockHourOf(b)) + L":59";
}

// Adds the title line and the rows of one list; returns the number of rows.
int AddSection(std::vector<ui::HoursPopupRow>& rows, const ui::HourList& list, bool lucky, int band, int plate,
               int firstRow) {
  // The title is added even when the list is empty, so both sections always show their heading.
  rows.push_back({band, plate, true, lucky, {}, {}});
  int n = 0;
  // Two neighbouring records make one row, named after the first of them. Five records give two
  // rows, from 0 and 1 and from 2 and 3, and the fifth is dropped. Testing 2 * i + 1 against the
  // size keeps the second index in range and also handles an empty list.
  for (std::size_t i = 0; 2 * i + 1 < list.size(); ++i, ++n)
    rows.push_back({firstRow + kRowStep * n, 0, false, lucky, HoursText(list[2 * i], list[2 * i + 1]), list[2 * i].name});
  return n;
}

}  // namespace

namespace ui {

// The bad section moves down with the number of good rows. With four good rows y is 20 * 4 + 32 =
// 112, so the bad band is at 112, its plate at 115 and its first row at 144; with none, the band
// is at 32.
std::vector<HoursPopupRow> LayOutHoursPopup(const HourList& good, const HourList& bad) {
  std::vector<HoursPopupRow> rows;
  const int n = AddSection(rows, good, true, kGoodBand, kGoodPlate, kGoodFirstRow);
  const int y = kRowStep * n + kGoodFirstRow;
  AddSection(rows, bad, false, y, y + kBadPlateBelow, y + kBadFirstRowBelow);
  return rows;
}

std::wstring HoursPopupDayLabel(const DateInfo& listsDay, const DateInfo& today) {
  const bool sameDay = listsDay.year == today.year && listsDay.month == today.month && listsDay.day == today.day;
  // Year 0 marks a day that is not known, and it is labelled like today instead of printing its
  // month and day.
  if (listsDay.year == 0 || sameDay) return L"今日";
  return std::to_wstring(listsDay.month) + L"月" + std::to_wstring(listsDay.day) + L"日";
}

}  // namespace ui

CJiXiongPopWnd::CJiXiongPopWnd(CWnd* parent) : MaskFramedPopup(ui::IDD_HOURS_POPUP, parent, kRegisteredName) {}

CJiXiongPopWnd::~CJiXiongPopWnd() {
  for (Gdiplus::Image** p : {&m_pBand, &m_pGoodPlate, &m_pBadPlate}) skindraw::Replace(*p, nullptr);
}

BOOL CJiXiongPopWnd::OnInitDialog() {
  // The fixed pixel size replaces the template's before the base class sets up the dialog.
  SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  return MaskFramedPopup::OnInitDialog();
}

void CJiXiongPopWnd::LoadSkin() {
  skindraw::Replace(m_pBand, ui::LoadPicture(kBandPicture));
  skindraw::Replace(m_pGoodPlate, ui::LoadPicture(kGoodPlatePicture));
  skindraw::Replace(m_pBadPlate, ui::LoadPicture(kBadPlatePicture));
  MaskFramedPopup::LoadSkin();
}

std::wstring CJiXiongPopWnd::DayLabel() const {
  // Without a clock there is no day to compare, so the label falls back to today's.
  return m_pClock ? ui::HoursPopupDayLabel(m_pClock->HoursDay(), m_pClock->Now()) : L"今日";
}

void CJiXiongPopWnd::DrawContent() {
  // A drawing request that comes before LoadSkin, or after the band failed to load, ends here.
  if (!m_pBand) return;
  DrawBackground();
  CDC* dc = GetMemoryDC();
  if (!dc) return;
  RECT client;
  GetClientRect(&client);
  Gdiplus::Graphics g(dc->GetSafeHdc());
  Gdiplus::Font regular(L"宋体", kTextPixels, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::Font bold(L"宋体", kTextPixels, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
  Gdiplus::SolidBrush soft(Gdiplus::Color(kSoftAlpha, 255, 255, 255)), white(Gdiplus::Color(255, 255, 255, 255));
  auto text = [&](const std::wstring& s, const Gdiplus::Font& font, const Gdiplus::Brush& brush, int x, int y, int w) {
    const Gdiplus::RectF layout(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), kTextHeight);
    g.DrawString(s.c_str(), static_cast<INT>(s.size()), &font, layout, nullptr, &brush);
  };
  // Stands in for both lists while no clock is set; the pop-up then shows its two titles without
  // rows.
  static const ui::HourList none;
  const ui::HourList& good = m_pClock ? m_pClock->GoodHours() : none;
  const ui::HourList& bad = m_pClock ? m_pClock->BadHours() : none;
  const std::wstring day = DayLabel();
  // The rows carry all vertical positions, so the loop only chooses pictures, fonts and columns.
  for (const ui::HoursPopupRow& row : ui::LayOutHoursPopup(good, bad)) {
    if (row.title) {
      skindraw::Stretch(g, m_pBand, 1, row.y, client.right - 1, skindraw::Height(m_pBand));
      // The label starts at x 5 and may be 94 pixels wide, ending where the plate begins at 99.
      text(day, bold, soft, kTodayX, row.y + kWordsBelowBand, kDayLabelWidth);
      skindraw::AtOwnSize(g, row.lucky ? m_pGoodPlate : m_pBadPlate, kPlateX, row.plateY);
      text(row.lucky ? L"吉时" : L"凶时", regular, soft, kWordX, row.y + kWordsBelowBand, kTitleTextWidth);
    } else {
      text(row.hours, regular, soft, kHoursX, row.y, kRowTextWidth);
      text(row.name, regular, white, kNameX, row.y, kRowTextWidth);
    }
  }
}

void CJiXiongPopWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  // Hiding leads to OnShowWindow with show false, which releases the pixel buffer.
  if (state == WA_INACTIVE) ShowWindow(SW_HIDE);
  CJiuGongBaseDlg::OnActivate(state, other, minimized);
}

void CJiXiongPopWnd::OnShowWindow(BOOL show, UINT status) {
  CJiuGongBaseDlg::OnShowWindow(show, status);
  // Hidden, the pop-up keeps no pixel buffer: each showing draws it whole anyway.
  if (!show) {
    ReleaseMemoryDC();
    return;
  }
  // The last hiding released the buffer, and DrawContent returns early without a memory DC, so it
  // has to be made again first.
  if (!GetMemoryDC()) RedrawSkin();
  DrawContent();
}

void CJiXiongPopWnd::OnSize(UINT type, int cx, int cy) {
  RedrawSkin();
  // This calls CDialog directly, so size handlers of the classes in between do not run.
  CDialog::OnSize(type, cx, cy);
  // After a successful SetWindowRgn the system owns the region, so it must not be deleted here.
  // When no region is made, the window keeps its present shape.
  if (HRGN shape = VqHelp::GetPolygonRGN(this, 1, 1, 2, 2)) SetWindowRgn(shape, TRUE);
}

void CJiXiongPopWnd::OnLButtonDown(UINT flags, CPoint pt) {
  // Reporting the press as one on a caption lets the user drag the window by its whole surface. It
  // is posted, not sent, so this handler finishes before the move begins.
  PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
  CJiuGongBaseDlg::OnLButtonDown(flags, pt);
}
