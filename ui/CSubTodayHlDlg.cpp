#include "ui/CSubTodayHlDlg.h"

#include <algorithm>
#include <vector>

#include "calendar/SolarTerms.h"
#include "controls/CVectWnd.h"
#include "core/AstroContextHelpers.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/IAstroApiFacader.h"
#include "platform/base/CodePage.h"
#include "ui/AlmanacTermSearch.h"
#include "ui/ShownYears.h"
#include "ui/TermLineBreak.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"
#include "util/VqHelp.h"

namespace {

constexpr const wchar_t* kYiPicture = L"Image/Normal/ZeRurid/宜.png";
constexpr const wchar_t* kJiPicture = L"Image/Normal/ZeRurid/忌.png";
constexpr const wchar_t* kChongPicture = L"Image/Normal/ZeRurid/冲.png";
constexpr const wchar_t* kRegisteredName = L"CSubTodayHlDlg";
constexpr const wchar_t* kEmptyRow = L"诸事不宜";  // measured for an empty row: one line
constexpr const wchar_t* kUnreadDay = L"此日黄历未能读出";
constexpr int kLineSpacing = 5;
constexpr int kMeasureFormat = 0x2430;
constexpr int kDrawFormat = 0x2410;
constexpr int kPictureLeft = 7;
constexpr COLORREF kTextColour = RGB(0x58, 0x27, 0x09);
constexpr DWORD kPaintArgb = 0xC9FFFFFF;

void MakeTextFont(CFont& font, int weight) {
  const LOGFONTW description = ui::SongFont(-ui::PointsToPixels(9), weight);
  font.CreateFontIndirect(&description);
}

}  // namespace

CSubTodayHlDlg::CSubTodayHlDlg(CWnd* parent) : CBaseParentWnd(IDD_SUB_TODAY_HL, parent) {}

CSubTodayHlDlg::~CSubTodayHlDlg() {
  if (m_bRegistered) UnregisterPanelHelper(m_pSkinInfo, kRegisteredName);
  if (m_hWnd) DestroyWindow();
  skindraw::Replace(m_pYi, nullptr);
  skindraw::Replace(m_pJi, nullptr);
  skindraw::Replace(m_pChong, nullptr);
}

void CSubTodayHlDlg::InitSkinInfo() {
  CBaseParentWnd::InitSkinInfo();
  m_bRegistered = RegisterPanelHelper(m_pSkinInfo, kRegisteredName);
}

void CSubTodayHlDlg::LoadSkin() {
  if (!m_textFont.GetSafeHandle()) MakeTextFont(m_textFont, FW_MEDIUM);
  if (!m_textBoldFont.GetSafeHandle()) MakeTextFont(m_textBoldFont, FW_BOLD);
  CBaseParentWnd::LoadSkin();
  skindraw::Replace(m_pYi, ui::LoadPicture(kYiPicture));
  skindraw::Replace(m_pJi, ui::LoadPicture(kJiPicture));
  skindraw::Replace(m_pChong, ui::LoadPicture(kChongPicture));
}

void CSubTodayHlDlg::ComputeDayYiJi() {
  IAstroContext* context = GetAppContext();
  if (!context) return;
  // The almanac of the date shown, the whole day long: asked at 23:00 or later, the command would
  // answer for the next day (its stem-branch begins at 23:00), under a date box and lunar date that
  // still show this one.
  const DateInfo shown = context->GetCurrentDate();
  DateInfo day(shown.year, shown.month, shown.day);
  // A day without its reading shows none of the day before: the rows are empty but for the notice.
  m_day = CCYjInfo();
  IAstroApiFacader* facade = ui::LocalFacade();
  if (!facade || !facade->Call(CMD_GET_DAY_YIJI_ORDER, &day, &m_day)) {
    m_yi = (IsValidSolarDateTime(day) ? std::wstring(kUnreadDay) : ui::OutsideAlmanacYears(L"黄历", L"宜忌")).c_str();
    m_ji.Empty();
    m_chong.Empty();
    return;
  }
  m_yi = platform::GbkToWide(m_day.sAppropriate).c_str();
  m_ji = platform::GbkToWide(m_day.sQuit).c_str();
  m_chong = platform::GbkToWide(m_day.sCrash).c_str();
}

CRect CSubTodayHlDlg::TextColumn() {
  CRect room;
  if (auto* viewport = dynamic_cast<CVectWnd*>(GetParent())) {
    viewport->CWnd::GetClientRect(&room);
    room.right -= CVectWnd::kStep;
  } else {
    GetClientRect(&room);
  }
  return CRect(kTextLeft, 0, std::max<int>(kTextLeft, room.right - kTextRightMargin), 0);
}

CStringW CSubTodayHlDlg::RowLines(CDC& dc, const CStringW& text) {
  const CRect column = TextColumn();
  const auto charWidth = [&dc](wchar_t c) { return dc.GetTextExtent(CStringW(c)).cx; };
  return CStringW(ui::BreakBetweenTerms(text.str(), column.Width(), charWidth).c_str());
}

void CSubTodayHlDlg::LayoutYiJiRows() {
  if (!m_hWnd || !GetMemoryDC()) return;
  CRect column = TextColumn();
  CDC& dc = m_memDC;
  CGdiObject* old = dc.SelectObject(&m_textFont);
  const auto measure = [&](const CStringW& text) {
    return text.IsEmpty() ? VqHelp::DrawMultiLineText(&dc, column, kEmptyRow, kLineSpacing, kMeasureFormat, nullptr, 0)
                          : VqHelp::DrawMultiLineText(&dc, column, RowLines(dc, text), kLineSpacing, kMeasureFormat,
                                                      nullptr, 0);
  };
  m_yiHeight = measure(m_yi);
  m_jiHeight = measure(m_ji);
  m_chongHeight = measure(m_chong);
  dc.SelectObject(old);
  m_contentHeight = 3 * kRowGap + m_yiHeight + m_jiHeight + m_chongHeight;
  // As wide as the room beside the scroll bar, so the viewport keeps that width with or without it.
  const CRect content(0, 0, column.right + kTextRightMargin, kTopMargin + m_contentHeight);
  auto* viewport = dynamic_cast<CVectWnd*>(GetParent());
  if (!viewport) {
    MoveWindow(content.left, content.top, content.Width(), content.Height());
    return;
  }
  // Only the size changes here, and nothing is invalidated: the viewport places the content at its
  // scroll position and repaints it after the layout. Moving it with a redraw would leave the
  // viewport an erase pending that, coming after that repaint, paints its background over the rows.
  SetWindowPos(nullptr, 0, 0, content.Width(), content.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  viewport->ReshSaveSize(content);
}

void CSubTodayHlDlg::DrawYiJiRows() {
  if (!m_pYi || skindraw::Width(m_pYi) == 0 || !GetMemoryDC()) return;
  const CRect column = TextColumn();
  CDC& dc = m_memDC;
  Gdiplus::Graphics g(dc.GetSafeHdc());
  dc.SetBkMode(TRANSPARENT);
  CGdiObject* old = dc.SelectObject(&m_textFont);
  dc.SetTextColor(kTextColour);
  Gdiplus::FontFamily family(L"宋体");
  Gdiplus::Font font(&family, 12, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  TEXTMETRICW metrics{};
  dc.GetTextMetrics(&metrics);
  const auto [shownTop, shownBottom] = ShownBand();
  int top = kTopMargin;
  const struct {
    Gdiplus::Image* picture;
    const CStringW& text;
    int height;
  } rows[] = {{m_pYi, m_yi, m_yiHeight}, {m_pJi, m_ji, m_jiHeight}, {m_pChong, m_chong, m_chongHeight}};
  for (const auto& row : rows) {
    // Line by line, as the text would be drawn as a whole; a line the viewport would show only in
    // part is left out (with its row's picture, for the first line).
    std::vector<CStringW> lines;
    VqHelp::SegmentChnStrByFlag(column, RowLines(dc, row.text), lines, &dc, L"\n");
    if (lines.empty()) lines.emplace_back();
    int y = top;
    for (std::size_t i = 0; i < lines.size(); ++i, y += metrics.tmHeight + kLineSpacing) {
      if (y < shownTop || y + metrics.tmHeight > shownBottom) continue;
      if (i == 0) skindraw::AtOwnSize(g, row.picture, kPictureLeft, top - 2);
      VqHelp::DrawMultiLineText(&dc, CRect(column.left, y, column.right, y + metrics.tmHeight), lines[i], kLineSpacing,
                                kDrawFormat, &font, kPaintArgb);
    }
    top += row.height + kRowGap;
  }
  dc.SelectObject(old);
}

std::pair<int, int> CSubTodayHlDlg::ShownBand() {
  CRect mine;
  GetWindowRect(&mine);
  auto* viewport = dynamic_cast<CVectWnd*>(GetParent());
  if (!viewport) return {0, mine.Height()};
  CRect room;
  viewport->CWnd::GetClientRect(&room);
  viewport->ClientToScreen(&room);
  return {static_cast<int>(room.top - mine.top), static_cast<int>(room.bottom - mine.top)};
}

void CSubTodayHlDlg::DrawContent() {
  if (!GetMemoryDC()) return;
  CRect client;
  GetClientRect(&client);
  EraseRect(client);
  DrawYiJiRows();
}

void CSubTodayHlDlg::DrawForeground(BOOL withBackground) {
  if (withBackground) DrawBackground();
  DrawYiJiRows();
}

LRESULT CSubTodayHlDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case ui::UM_DATE_CHANGED:
      if (wParam & ui::kDateChangedDay) {
        ComputeDayYiJi();
        SendMessage(ui::UM_VECT_SIZED, 0, 0);
      }
      Invalidate(TRUE);
      return 1;
    case ui::UM_VECT_SIZED:
      LayoutYiJiRows();
      return 1;
    default:
      return CBaseParentWnd::WindowProc(msg, wParam, lParam);
  }
}
