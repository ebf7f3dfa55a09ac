#pragma once
// The analogue clock in the middle of the time panel, and the heartbeat of the desktop interface:
// a one-second timer moves the hands and, at every change of minute, hour or day, stores the
// moment as the context's current date and posts UM_DATE_CHANGED to the calendar window. The dial
// shows the twelve hours of the current half day, red where the hour belongs to a lucky double
// hour of the current date; the luck comes from the local good-hours command, asked by the worker
// ClockDataThreadProc, which builds the hour lists on its own thread and hands them over inside
// the message it sends, so the lists only ever change on the UI thread.
#include <cstdint>
#include <memory>

#include "calendar/DateInfo.h"
#include "ui/CBaseParentWnd.h"
#include "ui/CClockWndFace.h"
#include "ui/ClockHours.h"

class CClockWnd : public CBaseParentWnd {
 public:
  explicit CClockWnd(CWnd* parent = nullptr);
  ~CClockWnd() override;

  void InitSkinInfo() override;
  BOOL OnInitDialog() override;
  // The framework's skin, then the dial, the centre cap, the two dots and the second hand.
  void LoadSkin() override;
  // The dial, the hour marks of the current half day, the hands and the centre cap. All but the
  // second hand and the cap is drawn once a minute, or when the panel's background changes, and
  // copied on the other ticks.
  void DrawContent() override;

  // Rebuilds the good and bad lists and the current-hour flag from the day-gods held; UI thread.
  void BuildHourLuck();
  // Starts ClockDataThreadProc for this clock.
  void StartDataWorker();

  // The time panel; it gets UM_PANEL_REFRESH code 1 after the clock has drawn new hour data.
  void SetOwner(CWnd* owner) { m_pOwner = owner; }
  // Read by the time panel and the hours pop-up on the UI thread.
  const ui::HourList& GoodHours() const { return m_luck.good; }
  const ui::HourList& BadHours() const { return m_luck.bad; }
  BOOL IsCurrentHourLucky() const { return m_bCurrentLucky; }
  // False once an answer held no hours for its day (a day outside the almanac's years, a reading
  // that failed): the dial then marks no hour lucky and the current one is not told either way.
  bool HasHourLuck() const { return m_bHasLuck; }
  const ui::HourList& HourTable() const { return m_hourTable; }
  // The day whose hours the two lists hold (year, month and day; zero before the first lists).
  const DateInfo& HoursDay() const { return m_luckDay; }
  // The local moment of the last tick.
  const DateInfo& Now() const { return m_now; }

 protected:
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  friend UINT ClockDataThreadProc(LPVOID clock);
  struct HourData;

  void Tick();
  // The worker's answer, swapped in unless a later request has already been answered.
  void TakeHourData(HourData& fresh);
  ui::ClockFaceKey FaceKey(const RECT& client) const;
  // What the face shows: the dial, the hour marks, the hour and minute hands.
  void DrawFace(Gdiplus::Graphics& g, POINT c);
  void DrawHourMarks(Gdiplus::Graphics& g, POINT c);
  void DrawHourAndMinuteHands(Gdiplus::Graphics& g, POINT c);
  void DrawSecondHand(Gdiplus::Graphics& g, POINT c);

  CWnd* m_pOwner = nullptr;
  ui::HourLuck m_luck;
  DateInfo m_luckDay;
  DateInfo m_now;
  DateInfo m_fetchDate;
  int m_seconds = 0;
  int m_lastHour = 0;
  int m_lastDay = 0;
  int m_lastMinute = 0;
  std::uint64_t m_startSeconds = 0;
  BOOL m_bCurrentLucky = TRUE;
  bool m_bHasLuck = true;
  BOOL m_bUsageReported = FALSE;
  ui::HourList m_hourTable;
  std::vector<int> m_minuteTable;
  // Requests numbered by the workers as they read the current date (under the clocks' lock), and
  // the number of the answer shown, so that an older answer never replaces a newer one.
  unsigned m_requests = 0;
  HWND m_hWorkerTarget = nullptr;  // the window the workers send to, under the clocks' lock
  unsigned m_shownRequest = 0;
  Gdiplus::Image* m_pDial = nullptr;
  Gdiplus::Image* m_pCap = nullptr;
  Gdiplus::Image* m_pRedDot = nullptr;
  Gdiplus::Image* m_pDarkDot = nullptr;
  Gdiplus::Image* m_pSecondHand = nullptr;
  unsigned m_skinLoads = 0;  // LoadSkin's count, so that new pictures give a new face
  ui::ClockFace m_face;
  // Kept from paint to paint: the face it holds keeps the numerals' measured and shaped text.
  std::unique_ptr<Gdiplus::Font> m_pNumeralFont;
};

// Worker entry, argument the clock: asks the local command facade for the day-gods of the
// context's current date, builds the hour lists and sends them to the clock (UM_PANEL_REFRESH
// code 256), waiting until the clock has drawn them. A clock destroyed meanwhile is left alone.
// Returns 1, or 0 when the clock was gone before the worker started.
UINT ClockDataThreadProc(LPVOID clock);
