#pragma once
// The weather strip of the calendar window: the weather picture with the current temperature
// under it ("实时"), today's weather and temperature range followed by the weather city as an
// underlined button (it and the arrow beside it open the weather city dialog), and the weather of
// tomorrow and the day after. A worker fetches the data through the tool host interface.
#include <atomic>
#include <memory>
#include <vector>

#include "controls/CSkinButton.h"
#include "online/WeatherRecords.h"
#include "platform/base/CriticalSection.h"
#include "platform/win/ToolTip.h"
#include "ui/CBaseParentWnd.h"

class IAtRdApiManage;

constexpr UINT IDD_WEATHER_STRIP = 134;  // 189 x 105 dialog units, child
constexpr UINT IDC_WEATHER_CITY = 1014;
constexpr UINT IDC_WEATHER_ARROW = 1030;

// What the strip and its workers share. It lives until the last of them lets it go, so a worker
// that finishes after the strip has gone touches only this and a window handle that is never reused.
struct WeatherStripData {
  WeatherStripData();
  ~WeatherStripData();
  WeatherStripData(const WeatherStripData&) = delete;
  WeatherStripData& operator=(const WeatherStripData&) = delete;

  // Guards everything below; a worker holds it while it fetches.
  CRITICAL_SECTION lock;
  WeatherDayText texts;  // [0] city, [1] today's weather, [2] today's temperature
  CurrentWeatherInfo current;
  std::vector<ForecastDayInfo> forecast;  // entry 0 is today
  std::unique_ptr<Gdiplus::Image> picture;
  std::atomic<bool> loaded = false;  // a worker installed data at least once
  std::atomic<bool> found = false;   // the last worker found a weather picture
};

class CWeatherAndDayInfoWnd : public CBaseParentWnd {
 public:
  explicit CWeatherAndDayInfoWnd(CWnd* parent = nullptr);
  ~CWeatherAndDayInfoWnd() override;

  void InitSkinInfo() override;
  BOOL OnInitDialog() override;
  // The no-data picture becomes the current picture.
  void LoadSkin() override;
  void DrawForeground(BOOL withBackground) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  void SetupWeatherControls();
  // Starts a worker; with reload the profile (and with it the city) is read again first and the
  // strip shows that it is loading.
  void StartWeatherLoad(bool reload);
  // Paints the strip into its surface: the data (status null) or a status text. Skipped while a
  // worker fetches; the worker's report repaints.
  void DrawWeather(const wchar_t* status);
  // The city dialog; a new city is loaded at once.
  void ChooseWeatherCity();

  // What the last DrawWeather showed.
  struct Shown {
    CStringW line1;  // today's weather and temperature, or the status
    bool line1Cut = false;
    CStringW day1, temperature1, day2, temperature2;
    CStringW now;  // the current temperature as drawn
    CStringW city;
  };
  const Shown& LastShown() const { return m_shown; }
  std::shared_ptr<WeatherStripData> Data() const { return m_data; }
  CEngComButton& CityButton() { return m_cityButton; }
  CEngComButton& ArrowButton() { return m_arrowButton; }
  CToolTipCtrl* ToolTip() { return m_toolTip.GetSafeHwnd() ? &m_toolTip : nullptr; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  // Tip ids of the cut texts.
  enum TipId : UINT_PTR { kTipDay1 = 1, kTipDay2 = 2, kTipLine1 = 3 };

  void StartWorker();
  void SetTip(TipId id, bool show, const CStringW& text, const RECT& rect);

  IAtRdApiManage* m_pApi = nullptr;
  std::shared_ptr<WeatherStripData> m_data;
  BOOL m_bPainting = FALSE;
  CFont m_stripFont;
  CToolTipCtrl m_toolTip;
  CEngComButton m_cityButton;
  CEngComButton m_arrowButton;
  Shown m_shown;
};

// The worker: current conditions and forecast through the tool API into the shared data, then
// UM_DATA_READY (lParam 1 when a weather picture was found) sent to the strip after the lock is
// left. A strip that has gone before the worker starts costs no request.
void WeatherLoadThreadProc(HWND strip, std::shared_ptr<WeatherStripData> data, IAtRdApiManage* api);
