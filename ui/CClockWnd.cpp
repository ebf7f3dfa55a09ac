#include "ui/CClockWnd.h"

#include <cmath>
#include <mutex>
#include <numbers>
#include <set>

#include "core/AstroContextHelpers.h"
#include "core/WindowRegistry.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/IAstroApiFacader.h"
#include "core/commands/ListTextRecords.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Clock.h"
#include "ui/CClockWndTemplate.h"
#include "ui/DataWorker.h"
#include "ui/LocalTime.h"
#include "ui/UiMessages.h"

namespace {

constexpr const wchar_t* kRegisteredName = L"CClockWnd";
constexpr const wchar_t* kDialPicture = L"Image/Normal/Parvel/钟底版.png";
constexpr const wchar_t* kCapPicture = L"Image/Normal/Parvel/钟-中心点.png";
constexpr const wchar_t* kRedDotPicture = L"Image/Normal/Parvel/钟-红.png";
constexpr const wchar_t* kDarkDotPicture = L"Image/Normal/Parvel/钟-黑.png";
constexpr const wchar_t* kSecondHandPicture = L"Image/Normal/Parvel/秒针.png";
constexpr std::uint64_t kUsageAfterSeconds = 3600;

// The hour marks: arcs on the ellipse 16 pixels inside the client area, dots and numerals 66
// pixels from the centre, placed by the dot's offsets.
constexpr int kArcInset = 16;
constexpr float kArcOffset = 11, kArcSweep = 10, kArcWidth = 3;
constexpr double kMarkRadius = 66, kDotOffsetX = 7.5, kDotOffsetY = 8.5, kNumeralDrop = 2;
constexpr float kNumeralPixels = 12;
// The hands.
constexpr double kHourHand = 38, kMinuteHand = 55;
constexpr float kHourHandWidth = 4, kMinuteHandWidth = 2;
constexpr int kSecondHandStart = 6;

Gdiplus::Color LuckyArc() { return Gdiplus::Color(255, 152, 37, 40); }
Gdiplus::Color DarkArc() { return Gdiplus::Color(255, 46, 46, 46); }
Gdiplus::Color HandColour() { return Gdiplus::Color(180, 255, 255, 255); }

// The clocks alive, so that a worker started for a clock never touches one destroyed meanwhile.
struct LiveClocks {
  std::mutex lock;
  std::set<const CClockWnd*> clocks;
};
LiveClocks& Live() {
  static LiveClocks live;
  return live;
}

std::uint64_t SecondsSinceStart() { return GetTickCount64() / 1000; }

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

// What a worker hands over: its request number and the hour lists it built.
struct CClockWnd::HourData {
  unsigned request = 0;
  DateInfo day;  // the date the lists were asked for
  ui::HourLuck luck;
};

CClockWnd::CClockWnd(CWnd* parent) : CBaseParentWnd(ui::IDD_CLOCK, parent) {
  std::lock_guard guard(Live().lock);
  Live().clocks.insert(this);
}

CClockWnd::~CClockWnd() {
  {
    std::lock_guard guard(Live().lock);
    Live().clocks.erase(this);
  }
  UnregisterPanelHelper(m_pSkinInfo, kRegisteredName);
  for (Gdiplus::Image** p : {&m_pDial, &m_pCap, &m_pRedDot, &m_pDarkDot, &m_pSecondHand}) skindraw::Replace(*p, nullptr);
}

void CClockWnd::InitSkinInfo() {
  CBaseParentWnd::InitSkinInfo();
  RegisterPanelHelper(m_pSkinInfo, kRegisteredName);
}

BOOL CClockWnd::OnInitDialog() {
  CBaseParentWnd::OnInitDialog();
  m_hourTable = ui::MakeHourTable();
  m_minuteTable = ui::MakeMinuteTable();
  m_now = ui::LocalDateTime(&m_seconds);
  m_startSeconds = SecondsSinceStart();
  m_lastHour = m_now.hour;
  m_lastMinute = m_now.minute;
  m_lastDay = m_now.day;
  m_fetchDate = DateInfo(m_now.year, m_now.month, m_now.day);
  if (IAstroContext* context = GetAppContext()) context->SetCurrentDate(m_now);
  {
    std::lock_guard guard(Live().lock);
    m_hWorkerTarget = m_hWnd;
  }
  StartDataWorker();
  SetTimer(ui::IDT_CLOCK_TICK, ui::kClockTickMs, nullptr);
  return TRUE;
}

void CClockWnd::LoadSkin() {
  CBaseParentWnd::LoadSkin();
  skindraw::Replace(m_pDial, ui::LoadPicture(kDialPicture));
  skindraw::Replace(m_pCap, ui::LoadPicture(kCapPicture));
  skindraw::Replace(m_pRedDot, ui::LoadPicture(kRedDotPicture));
  skindraw::Replace(m_pDarkDot, ui::LoadPicture(kDarkDotPicture));
  skindraw::Replace(m_pSecondHand, ui::LoadPicture(kSecondHandPicture));
  ++m_skinLoads;
}

void CClockWnd::DrawContent() {
  if (!m_pDial) return;
  RedrawSkin();
  CDC* dc = GetMemoryDC();
  if (!dc) return;
  RECT client;
  GetClientRect(&client);
  const POINT c{client.right / 2, client.bottom / 2};
  const ui::ClockFaceKey key = FaceKey(client);
  if (!m_face.CopyInto(*dc, m_backBitmap, key)) {
    {
      Gdiplus::Graphics g(dc->GetSafeHdc());
      DrawFace(g, c);
    }
    m_face.Keep(*dc, key);
  }
  Gdiplus::Graphics g(dc->GetSafeHdc());
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  if (key.hour >= 0) DrawSecondHand(g, c);
  g.ResetTransform();
  skindraw::AtOwnSize(g, m_pCap, c.x - skindraw::Width(m_pCap) / 2, c.y - skindraw::Height(m_pCap) / 2);
}

ui::ClockFaceKey CClockWnd::FaceKey(const RECT& client) const {
  ui::ClockFaceKey key;
  key.width = client.right - client.left;
  key.height = client.bottom - client.top;
  key.skinLoads = m_skinLoads;
  if (m_hourTable.size() != 24 || m_minuteTable.size() != 60) return key;
  key.hour = m_now.hour;
  key.minute = m_now.minute;
  for (std::size_t k = 0; k < m_hourTable.size(); ++k)
    if (m_hourTable[k].lucky) key.luckyHours |= std::uint32_t{1} << k;
  return key;
}

void CClockWnd::DrawFace(Gdiplus::Graphics& g, POINT c) {
  skindraw::AtOwnSize(g, m_pDial, 0, 0);
  g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  DrawHourMarks(g, c);
  if (m_minuteTable.size() == 60 && m_hourTable.size() == 24) DrawHourAndMinuteHands(g, c);
}

void CClockWnd::DrawHourMarks(Gdiplus::Graphics& g, POINT c) {
  if (m_hourTable.size() != 24) return;
  RECT client;
  GetClientRect(&client);
  const int first = m_now.hour >= 1 && m_now.hour <= 12 ? 0 : 12;
  Gdiplus::Pen luckyPen(LuckyArc(), kArcWidth), darkPen(DarkArc(), kArcWidth);
  if (!m_pNumeralFont)
    m_pNumeralFont = std::make_unique<Gdiplus::Font>(L"宋体", kNumeralPixels, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
  const float dotW = static_cast<float>(skindraw::Width(m_pRedDot)), dotH = static_cast<float>(skindraw::Height(m_pRedDot));
  for (int k = first; k < first + 12; ++k) {
    const ui::HourRecord& r = m_hourTable[k];
    g.DrawArc(r.lucky ? &luckyPen : &darkPen, kArcInset, kArcInset, client.right - 2 * kArcInset,
              client.bottom - 2 * kArcInset, static_cast<float>(r.clockwise) + kArcOffset, kArcSweep);
    const double cx = kMarkRadius * std::cos(r.radians), cy = kMarkRadius * std::sin(r.radians);
    const float dotX = static_cast<float>(c.x - kDotOffsetX + std::trunc(cx));
    const float dotY = static_cast<float>(c.y - kDotOffsetY + std::trunc(cy));
    Gdiplus::Image* dot = r.lucky ? m_pRedDot : m_pDarkDot;
    if (skindraw::Width(dot) > 0 && dotW > 0) g.DrawImage(dot, dotX, dotY, dotW, dotH);
    const int numeral = r.hour % 12 == 0 ? 12 : r.hour % 12;
    const float dx = numeral <= 9 ? 2.5f : numeral == 11 ? 0.5f : 0.0f;
    const float width = numeral <= 9 ? dotW : dotW + 2;
    const std::wstring text = std::to_wstring(numeral);
    const Gdiplus::RectF layout(static_cast<float>(c.x - kDotOffsetX + cx + dx),
                                static_cast<float>(c.y - kDotOffsetY + cy + kNumeralDrop), width, dotH);
    g.DrawString(text.c_str(), static_cast<INT>(text.size()), m_pNumeralFont.get(), layout, nullptr, &white);
  }
}

void CClockWnd::DrawHourAndMinuteHands(Gdiplus::Graphics& g, POINT c) {
  const ui::HourRecord& hourRecord = m_hourTable[m_now.hour == 0 ? 23 : m_now.hour - 1];
  g.TranslateTransform(static_cast<float>(c.x), static_cast<float>(c.y));
  Gdiplus::Pen hourPen(HandColour(), kHourHandWidth), minutePen(HandColour(), kMinuteHandWidth);
  const double h = Radians(m_now.minute * 30 / 60 - hourRecord.angle);
  g.DrawLine(&hourPen, 0.0f, 0.0f, static_cast<float>(kHourHand * std::cos(h)), static_cast<float>(kHourHand * std::sin(h)));
  const double m = Radians(-m_minuteTable[m_now.minute]);
  g.DrawLine(&minutePen, 0.0f, 0.0f, static_cast<float>(kMinuteHand * std::cos(m)),
             static_cast<float>(kMinuteHand * std::sin(m)));
}

void CClockWnd::DrawSecondHand(Gdiplus::Graphics& g, POINT c) {
  const int w = skindraw::Width(m_pSecondHand), hh = skindraw::Height(m_pSecondHand);
  if (w <= kSecondHandStart || hh <= 0) return;
  g.TranslateTransform(static_cast<float>(c.x), static_cast<float>(c.y));
  g.RotateTransform(static_cast<float>(-m_minuteTable[m_seconds % 60]));
  Gdiplus::TextureBrush texture(m_pSecondHand);
  g.FillRectangle(&texture, kSecondHandStart, 0, w - kSecondHandStart, hh);
}

void CClockWnd::BuildHourLuck() {
  m_luck = ui::SortHourLuck(std::move(m_luck.dayGods), m_hourTable);
  ui::ApplyHourLuck(m_luck, m_hourTable, m_now.hour, m_bCurrentLucky);
}

// Counted with the panels' workers, so that what is taken down at the end waits for it too.
void CClockWnd::StartDataWorker() {
  ::ui::StartDataWorker([this] { ClockDataThreadProc(this); });
}

void CClockWnd::TakeHourData(HourData& fresh) {
  if (fresh.request <= m_shownRequest) return;
  m_shownRequest = fresh.request;
  m_luckDay = DateInfo(fresh.day.year, fresh.day.month, fresh.day.day);
  std::swap(m_luck, fresh.luck);
  m_bHasLuck = !m_luck.good.empty() || !m_luck.bad.empty();
  if (m_bHasLuck) {
    ui::ApplyHourLuck(m_luck, m_hourTable, m_now.hour, m_bCurrentLucky);
    return;
  }
  // The luck of the day before is not this day's.
  ui::ClearHourLuck(m_hourTable);
  m_bCurrentLucky = FALSE;
}

void CClockWnd::OnTimer(UINT_PTR id) {
  if (id == ui::IDT_CLOCK_TICK) Tick();
  CBaseParentWnd::OnTimer(id);
}

void CClockWnd::Tick() {
  m_now = ui::LocalDateTime(&m_seconds);
  WPARAM flags = 0;
  const bool newDay = (m_lastHour == 23 && m_now.hour == 0) || m_now.day != m_lastDay ||
                      m_now.month != m_fetchDate.month || m_now.year != m_fetchDate.year;
  if (newDay) {
    m_lastDay = m_now.day;
    m_fetchDate = DateInfo(m_now.year, m_now.month, m_now.day);
    flags |= ui::kDateChangedDay;
  }
  if (m_now.hour != m_lastHour) {
    m_lastHour = m_now.hour;
    flags |= ui::kDateChangedHour;
  }
  if (m_now.minute != m_lastMinute) {
    m_lastMinute = m_now.minute;
    flags |= ui::kDateChangedMinute;
    if (!m_bUsageReported && SecondsSinceStart() - m_startSeconds > kUsageAfterSeconds) {
      m_bUsageReported = TRUE;
      if (IAstroContext* context = GetAppContext()) context->NotifyMainWnd(static_cast<int>(ui::kUsageOneHour));
    }
  }
  if (flags != 0) {
    // A day the user picked stays the current date, with the time of day moving on, until the
    // local day itself changes; then the current date is today again.
    if (IAstroContext* context = GetAppContext()) {
      DateInfo current = context->GetCurrentDate();
      if (newDay || current.year == 0) {
        current = m_now;
      } else {
        current.hour = m_now.hour;
        current.minute = m_now.minute;
      }
      context->SetCurrentDate(current);
    }
    // Started after the current date is stored, so the worker asks for the new day.
    if (newDay) StartDataWorker();
    if (HWND calendar = FindWndHelper(kCalendarWndName)) ::PostMessageW(calendar, ui::UM_DATE_CHANGED, flags, 0);
  }
  Invalidate();
}

void CClockWnd::OnDestroy() {
  KillTimer(ui::IDT_CLOCK_TICK);
  {
    std::lock_guard guard(Live().lock);
    m_hWorkerTarget = nullptr;
  }
  CBaseParentWnd::OnDestroy();
}

LRESULT CClockWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != ui::UM_PANEL_REFRESH) return CBaseParentWnd::WindowProc(msg, wParam, lParam);
  if (wParam == ui::kPanelRefreshClockData && lParam != 0) TakeHourData(*reinterpret_cast<HourData*>(lParam));
  DrawContent();
  Invalidate();
  if (m_pOwner && m_pOwner->GetSafeHwnd())
    m_pOwner->SendMessage(ui::UM_PANEL_REFRESH, ui::kPanelRefreshFromClock, 0);
  return 1;
}

UINT ClockDataThreadProc(LPVOID param) {
  auto* clock = static_cast<CClockWnd*>(param);
  CClockWnd::HourData data;
  HWND target = nullptr;
  DateInfo day;
  IAstroContext* context = GetAppContext();
  {
    // The request is numbered as the date is read, so the answer for the latest date wins.
    std::lock_guard guard(Live().lock);
    if (!Live().clocks.count(clock) || !clock->m_hWorkerTarget) return 0;
    target = clock->m_hWorkerTarget;
    data.request = ++clock->m_requests;
    if (context) day = context->GetCurrentDate();
  }
  CTdyGoodTime answer;
  IAstroApiFacader* facade = nullptr;
  if (context && context->GetAstroApiMgr(&facade) && facade) facade->Call(CMD_GET_GOOD_TIMES, &day, &answer);
  data.day = day;
  data.luck = ui::SortHourLuck(std::move(answer.vec12JiXiong), ui::MakeHourTable());
  ::SendMessageW(target, ui::UM_PANEL_REFRESH, ui::kPanelRefreshClockData, reinterpret_cast<LPARAM>(&data));
  return 1;
}
