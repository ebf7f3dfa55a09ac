#include "ui/CWeatherAndDayInfoWnd.h"

#include <algorithm>

#include "controls/SkinDraw.h"
#include "core/AstroContextHelpers.h"
#include "core/IAtRdApiManage.h"
#include "platform/base/CodePage.h"
#include "platform/win/WinKeys.h"
#include "ui/CWeatherCitySetDlg.h"
#include "ui/CalendarCover.h"
#include "ui/DataWorker.h"
#include "ui/RegisteredWindow.h"
#include "ui/UiMessages.h"
#include "ui/WeatherIconName.h"

namespace {

constexpr const wchar_t* kRegisteredName = L"CWeatherAndDayInfoWnd";
constexpr const wchar_t* kHostDialogName = L"CParvelCalendarDlg";
constexpr const wchar_t* kArrowPicture = L"/Parvel/下来箭头.png";

constexpr const wchar_t* kLoading = L"加载天气信息...";
constexpr const wchar_t* kNoData = L"暂无数据";
constexpr const wchar_t* kNoCurrent = L"暂无实况℃";
constexpr const wchar_t* kNoCurrentShort = L" 暂无";
// The loading status in the temperature's place: the whole status is in line 1 beside it.
constexpr const wchar_t* kLoadingShort = L"加载中...";
constexpr const wchar_t* kCityTip = L"点击设置城市";
constexpr const wchar_t* kNowLabel = L"实时";

// Layout, in pixels of the strip.
constexpr int kPictureLeft = 7;
constexpr int kColumnLeft = 65;  // the text column starts this far right of the client's left
constexpr int kColumnTop = 15;
constexpr int kColumnBottom = 85;
constexpr int kCityGap = 5;        // between the first line and the city button
constexpr int kCityRaise = 5;
constexpr int kArrowOverlap = 8;   // the arrow's left, from the city button's right
constexpr int kArrowDrop = 6;
constexpr int kLineTip = 15;
constexpr int kDay1Top = 30;
constexpr int kDay2Top = 53;
constexpr int kDayHeight = 15;
constexpr int kDayTipWidth = 120;
constexpr int kDayColumnPad = 8;
constexpr int kDayColumnTipFrom = 60;  // wider day columns are cut and get tips
constexpr int kNowLeft = 10;
// The status under the picture has the room up to the text column: "暂无数据" shows whole.
constexpr int kNowBoxWidth = kColumnLeft - kNowLeft - 1;
constexpr int kNowBoxHeight = 15;
constexpr int kNowAreaWidth = kColumnLeft - kNowLeft;
constexpr int kNowAreaHeight = 20;
constexpr int kNowLabelX = 17;
constexpr int kNowLabelY = 69;
constexpr Gdiplus::ARGB kDayTextColour = 0xC9FFFFFF;
constexpr int kSmallTextPixels = 12;
constexpr int kNowTextPixels = 19;

constexpr int kTipMaxWidth = 300;
constexpr COLORREF kTipBackground = RGB(0xF0, 0xE5, 0xC9);
constexpr COLORREF kTipText = RGB(0x70, 0x31, 0x06);

CStringW Wide(const std::string& gbk) { return CStringW(platform::GbkToWide(gbk).c_str()); }

// Every "/" and full-width "～" of a GBK temperature text becomes "~".
std::string JoinTemperatures(const std::string& text) {
  static const std::string kFullTilde = "～";
  // Built anew rather than replaced in place: g++ 12 warns wrongly about string::replace here.
  std::string joined;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, kFullTilde.size(), kFullTilde) == 0) {
      joined += '~';
      at += kFullTilde.size();
    } else {
      joined += text[at] == '/' ? '~' : text[at];
      ++at;
    }
  }
  return joined;
}

CStringW Trimmed(const std::string& gbk) {
  CStringW text = Wide(gbk);
  text.Trim();
  return text;
}

class CriticalSectionGuard {
 public:
  explicit CriticalSectionGuard(CRITICAL_SECTION& section) : section_(section) { EnterCriticalSection(&section_); }
  ~CriticalSectionGuard() { LeaveCriticalSection(&section_); }
  CriticalSectionGuard(const CriticalSectionGuard&) = delete;
  CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;

 private:
  CRITICAL_SECTION& section_;
};

}  // namespace

WeatherStripData::WeatherStripData() { InitializeCriticalSection(&lock); }
WeatherStripData::~WeatherStripData() { DeleteCriticalSection(&lock); }

CWeatherAndDayInfoWnd::CWeatherAndDayInfoWnd(CWnd* parent)
    : CBaseParentWnd(IDD_WEATHER_STRIP, parent), m_data(std::make_shared<WeatherStripData>()) {}

CWeatherAndDayInfoWnd::~CWeatherAndDayInfoWnd() {
  if (m_hWnd) DestroyWindow();
}

// --- create -------------------------------------------------------------------------------------

void CWeatherAndDayInfoWnd::InitSkinInfo() {
  CBaseParentWnd::InitSkinInfo();
  RegisterPanelHelper(m_pSkinInfo, kRegisteredName);
}

BOOL CWeatherAndDayInfoWnd::OnInitDialog() {
  ui::InitSkinnedWindow(*this);
  RegisterWndHelper(m_hWnd, kRegisteredName);
  if (IAstroContext* context = GetAppContext()) context->GetAtRdApiManage(&m_pApi);
  SetupWeatherControls();
  return TRUE;
}

void CWeatherAndDayInfoWnd::LoadSkin() {
  CriticalSectionGuard guard(m_data->lock);
  m_data->picture.reset(ui::LoadPicture(ui::NoWeatherPictureName()));
}

void CWeatherAndDayInfoWnd::SetupWeatherControls() {
  m_stripFont.CreateFont(-12, 0, 0, 0, 500, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"宋体");
  m_arrowButton.SubclassDlgItem(IDC_WEATHER_ARROW, this);
  m_arrowButton.SetPic(kArrowPicture, kArrowPicture, kArrowPicture, L"");
  m_arrowButton.QuiteTransparent(true);
  m_arrowButton.SetAutoSize(1);

  m_cityButton.SubclassDlgItem(IDC_WEATHER_CITY, this);
  m_cityButton.QuiteTransparent(true);
  m_cityButton.SetBKPicNull();
  m_cityButton.SetToolTip(kCityTip);
  m_cityButton.SetUnderLine(true);
  m_cityButton.SetAutoSize(0);
  m_cityButton.SetTextColor(RGB(255, 255, 255));
  LOGFONTW font{};
  m_stripFont.GetLogFont(&font);
  m_cityButton.SetTextFont(font);

  if (!m_toolTip.GetSafeHwnd() && m_toolTip.Create(this, TTS_ALWAYSTIP)) {
    m_toolTip.Activate(TRUE);
    m_toolTip.SetMaxTipWidth(kTipMaxWidth);
    m_toolTip.SetTipBkColor(kTipBackground);
    m_toolTip.SetTipTextColor(kTipText);
  }
}

void CWeatherAndDayInfoWnd::StartWeatherLoad(bool reload) {
  if (reload) {
    if (m_pApi) m_pApi->LoadUserInfo();
    DrawWeather(kLoading);
  }
  StartWorker();
}

void CWeatherAndDayInfoWnd::StartWorker() {
  HWND strip = m_hWnd;
  ui::StartDataWorker([strip, data = m_data, api = m_pApi] { WeatherLoadThreadProc(strip, data, api); });
}

// --- paint --------------------------------------------------------------------------------------

void CWeatherAndDayInfoWnd::DrawForeground(BOOL withBackground) {
  CBaseParentWnd::DrawForeground(withBackground);
  if (CDC* dc = GetMemoryDC()) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetStretchBltMode(COLORONCOLOR);
  }
  // A strip whose last load found nothing keeps saying so, not the texts of an older load.
  if (m_data->loaded) DrawWeather(m_data->found ? nullptr : kNoData);
}

void CWeatherAndDayInfoWnd::DrawWeather(const wchar_t* status) {
  CDC* dc = GetMemoryDC();
  if (m_bPainting || !dc || !TryEnterCriticalSection(&m_data->lock)) return;
  m_bPainting = TRUE;
  const WeatherStripData& data = *m_data;

  const int w = skindraw::Width(data.picture.get()), h = skindraw::Height(data.picture.get());
  const RECT picture{kPictureLeft, 0, kPictureLeft + w, h};
  const RECT nowArea{kNowLeft, h, kNowLeft + kNowAreaWidth, h + kNowAreaHeight};

  // Each later day shows when the forecast has it.
  Shown shown;
  if (data.forecast.size() > 1) {
    shown.day1 = Wide("明天 " + data.forecast[1].weather);
    shown.temperature1 = Wide(data.forecast[1].temperature);
  }
  if (data.forecast.size() > 2) {
    shown.day2 = Wide("后天 " + data.forecast[2].weather);
    shown.temperature2 = Wide(data.forecast[2].temperature);
  }

  RECT client;
  GetClientRect(&client);
  const RECT R{client.left + kColumnLeft, client.top + kColumnTop, client.right, kColumnBottom};
  EraseRect(RECT{0, R.top, R.right, kColumnBottom});
  EraseRect(picture);
  Gdiplus::Graphics g(dc->GetSafeHdc());
  if (w > 0) g.DrawImage(data.picture.get(), kPictureLeft, 0, w, h);

  CFont* oldFont = dc->SelectObject(&m_stripFont);
  dc->SetTextColor(RGB(255, 255, 255));
  dc->SetBkMode(TRANSPARENT);

  if (!status) {
    shown.line1 = Wide(data.texts.texts[1] + " " + data.texts.texts[2]);
    const CStringW now = Trimmed(data.current.temperature);
    shown.now = now.IsEmpty() ? CStringW(kNoCurrent) : now + L"℃";
    shown.city = Wide(data.texts.texts[0]);
  } else {
    AtRdUserRecord profile;
    if (m_pApi && m_pApi->GetUserInfo()) m_pApi->GetUserInfo()->GetUserInfo(profile);
    shown.city = Wide(profile.m_sTqCity);
    shown.line1 = shown.now = status;
  }
  LeaveCriticalSection(&m_data->lock);

  int width = dc->GetTextExtent(shown.line1).cx;
  if (m_cityButton.GetSafeHwnd()) {
    m_cityButton.ShowWindow(SW_HIDE);
    m_cityButton.SetWindowText(shown.city);
    m_cityButton.SetAutoSize(0);
    RECT city, arrow;
    m_cityButton.GetWindowRect(&city);
    m_arrowButton.GetClientRect(&arrow);
    const int maxWidth = (R.right - R.left) - (city.right - city.left) - arrow.right - 2;
    if (width > maxWidth) {
      width = std::max(maxWidth, 0);
      shown.line1Cut = true;
    }
    const int cityX = R.left + width + kCityGap, cityY = R.top - kCityRaise;
    m_cityButton.SetWindowPos(nullptr, cityX, cityY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_cityButton.ShowWindow(SW_SHOW);
    m_arrowButton.SetWindowPos(nullptr, cityX + (city.right - city.left) - kArrowOverlap, cityY + kArrowDrop,
                               arrow.right, arrow.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  RECT line1{R.left, R.top, R.left + width, R.bottom};
  dc->DrawText(shown.line1, &line1, DT_SINGLELINE | DT_END_ELLIPSIS);
  SetTip(kTipLine1, shown.line1Cut, shown.line1, RECT{R.left, R.top, R.left + width, R.top + kLineTip});

  const CStringW& longer = shown.day1.GetLength() > shown.day2.GetLength() ? shown.day1 : shown.day2;
  int column = dc->GetTextExtent(longer).cx + kDayColumnPad;
  const bool dayTips = column > kDayColumnTipFrom;
  // A day column never pushes its temperature out of the strip: the day text is cut instead.
  const int temperatures =
      std::max(dc->GetTextExtent(shown.temperature1).cx, dc->GetTextExtent(shown.temperature2).cx);
  const int room = std::max(kDayColumnTipFrom, static_cast<int>(R.right - R.left) - temperatures - 2);
  int dayBox = column;
  if (column > room) {
    column = room;
    dayBox = room - kDayColumnPad;
  }
  SetTip(kTipDay1, dayTips, shown.day1,
         RECT{R.left, R.top + kDay1Top, R.left + kDayTipWidth, R.top + kDay1Top + kDayHeight});
  SetTip(kTipDay2, dayTips, shown.day2,
         RECT{R.left, R.top + kDay2Top, R.left + kDayTipWidth, R.top + kDay2Top + kDayHeight});

  Gdiplus::Font small(L"宋体", kSmallTextPixels, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::SolidBrush brush{Gdiplus::Color(kDayTextColour)};
  Gdiplus::StringFormat cut;
  cut.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  cut.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
  const auto left = static_cast<Gdiplus::REAL>(R.left);
  const auto top = static_cast<Gdiplus::REAL>(R.top);
  const auto columnWidth = static_cast<Gdiplus::REAL>(column);
  const auto boxWidth = static_cast<Gdiplus::REAL>(dayBox);
  g.DrawString(shown.day1, -1, &small, Gdiplus::RectF(left, top + kDay1Top, boxWidth, kDayHeight), &cut, &brush);
  g.DrawString(shown.temperature1, -1, &small, Gdiplus::PointF(left + columnWidth, top + kDay1Top), &brush);
  g.DrawString(shown.day2, -1, &small, Gdiplus::RectF(left, top + kDay2Top, boxWidth, kDayHeight), &cut, &brush);
  g.DrawString(shown.temperature2, -1, &small, Gdiplus::PointF(left + columnWidth, top + kDay2Top), &brush);
  g.DrawString(kNowLabel, -1, &small, Gdiplus::PointF(kNowLabelX, kNowLabelY), &brush);

  if (shown.now != kNoData && shown.now != kLoading && shown.now != kNoCurrent) {
    Gdiplus::Font large(L"宋体", kNowTextPixels, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
    g.DrawString(shown.now, -1, &large, Gdiplus::PointF(kNowLeft, static_cast<Gdiplus::REAL>(h)), &brush);
  } else {
    if (shown.now == kNoCurrent) shown.now = kNoCurrentShort;
    if (shown.now == kLoading) shown.now = kLoadingShort;
    g.DrawString(shown.now, -1, &small,
                 Gdiplus::RectF(kNowLeft, static_cast<Gdiplus::REAL>(h), kNowBoxWidth, kNowBoxHeight), &cut, &brush);
  }

  dc->SelectObject(oldFont);
  RECT changed = R, pictureAndNow;
  ::UnionRect(&pictureAndNow, &picture, &nowArea);
  ::UnionRect(&changed, &changed, &pictureAndNow);
  InvalidateRect(&changed, FALSE);
  m_shown = shown;
  m_bPainting = FALSE;
}

void CWeatherAndDayInfoWnd::SetTip(TipId id, bool show, const CStringW& text, const RECT& rect) {
  if (!m_toolTip.GetSafeHwnd()) return;
  // A tip that no longer applies goes, so it never shows an older text.
  m_toolTip.DelTool(this, id);
  if (show && !text.IsEmpty()) m_toolTip.AddTool(this, text, &rect, id);
}

// --- handlers -----------------------------------------------------------------------------------

void CWeatherAndDayInfoWnd::ChooseWeatherCity() {
  m_cityButton.EnableWindow(FALSE);
  ui::ShowCalendarCover(FALSE);
  CWeatherCitySetDlg dialog(CWnd::FromHandle(FindWndHelper(kHostDialogName)));
  if (dialog.DoModal() == IDOK) {
    if (m_pApi) m_pApi->LoadUserInfo();
    DrawWeather(kLoading);
    StartWorker();
  } else {
    m_cityButton.EnableWindow(TRUE);
  }
  ui::ShowCalendarCover(TRUE);
}

BOOL CWeatherAndDayInfoWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if ((id == IDC_WEATHER_CITY || id == IDC_WEATHER_ARROW) && HIWORD(wParam) == BN_CLICKED) {
    ChooseWeatherCity();
    return TRUE;
  }
  return CBaseParentWnd::OnCommand(wParam, lParam);
}

LRESULT CWeatherAndDayInfoWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == ui::UM_DATE_CHANGED) {
    if (wParam == ui::kDateChangedAll) {
      StartWeatherLoad(true);
    } else if (wParam & ui::kDateChangedHour) {
      StartWeatherLoad(false);
    }
    return static_cast<LRESULT>(wParam);
  }
  if (msg == ui::UM_DATA_READY) {
    if (wParam == 0) {
      DrawWeather(lParam ? nullptr : kNoData);
      if (m_cityButton.GetSafeHwnd()) m_cityButton.EnableWindow(TRUE);
    }
    return static_cast<LRESULT>(wParam);
  }
  return CBaseParentWnd::WindowProc(msg, wParam, lParam);
}

BOOL CWeatherAndDayInfoWnd::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd() &&
      (msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP))
    m_toolTip.RelayEvent(msg);
  return CBaseParentWnd::PreTranslateMessage(msg);
}

void CWeatherAndDayInfoWnd::OnDestroy() {
  // No wait for a running worker: it holds the shared data, not this window.
  UnregisterPanelHelper(m_pSkinInfo, kRegisteredName);
  ui::UnregisterOwnWnd(m_hWnd, kRegisteredName);
  CBaseParentWnd::OnDestroy();
}

// --- the worker hand-back -----------------------------------------------------------------------

void WeatherLoadThreadProc(HWND strip, std::shared_ptr<WeatherStripData> data, IAtRdApiManage* api) {
  if (!data || !api || !::IsWindow(strip)) return;
  bool found = false;
  {
    CriticalSectionGuard guard(data->lock);
    data->loaded = false;
    std::unique_ptr<Gdiplus::Image> picture;
    api->GetCurrentWeather(data->current);
    data->forecast.clear();
    if (api->GetForecast(data->forecast) && !data->forecast.empty()) {
      AtRdUserRecord profile;
      if (IAtRdUserInfo* user = api->GetUserInfo()) user->GetUserInfo(profile);
      const ForecastDayInfo& today = data->forecast[0];
      data->texts.texts[2] = today.temperature;
      data->texts.texts[1] = today.weather;
      data->texts.texts[0] = profile.m_sTqCity;
      const std::string icon = ui::WeatherIconName(today.weather);
      if (!icon.empty()) {
        picture.reset(ui::LoadWeatherPicture(icon));
        found = skindraw::Width(picture.get()) > 0;
        if (found) {
          data->texts.texts[2] = JoinTemperatures(data->texts.texts[2]);
        } else {
          picture.reset();
        }
      }
    }
    if (!picture) picture.reset(ui::LoadPicture(ui::NoWeatherPictureName()));
    data->picture = std::move(picture);
    data->found = found;
    data->loaded = true;
  }
  ::SendMessageW(strip, ui::UM_DATA_READY, 0, found ? 1 : 0);
}
