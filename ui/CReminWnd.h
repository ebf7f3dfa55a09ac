#pragma once
// The reminder panel of the calendar window: the owner's birthdays, anniversaries and memos, which
// live on the server. Three filter buttons choose what the server returns (the coming month's
// birthdays and anniversaries with every memo not yet past, the coming week's, the past ones);
// a row is changed in the reminder dialog or deleted (after the user agrees); "新增" opens the
// dialog empty. Every change that succeeded is told to the outside calendar view.
// Loads and changes go to the server on the panel's exchange worker, one after another in the
// order the user made them; what each brings back is shown when it ends.
// Reminders need an account login: otherwise the list is hidden and a status line says why.
//
// Rows carry the reminder's code, looked up afresh in the records when a row is acted on.
#include <cstdint>
#include <vector>

#include "online/AtRdDateInfo.h"
#include "ui/ExchangeQueue.h"
#include "ui/SidePanelWnd.h"

class IAtRdTimeInfo;
class IPlayer;

class CReminWnd : public SidePanelWnd {
 public:
  enum Filter { kAll = 1, kRecent = 2, kExpired = 3 };

  explicit CReminWnd(CWnd* parent = nullptr);
  ~CReminWnd() override;

  BOOL OnInitDialog() override;
  void DrawForeground(BOOL withBackground) override;

  // Hides the list without an account login; else shows it and queues a load.
  void Refresh() override;
  // Waits until no load or change is queued or running (their done notices may still wait in the
  // message queue).
  void WaitForExchanges() { m_exchanges.WaitIdle(); }

  // The status line's text for the login as it is now (empty for an account login).
  static const wchar_t* StatusText(IPlayer* player);

  // The list too is shown or folded away; the panel is repainted.
  void ShowContent(BOOL expanded) override;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  // Draws the status line first when it is due and its band is within the panel.
  void OnPaint() override;

 private:
  void SetUpControls();
  // The status line is drawn by the next paint of its band: a panel not shown yet or collapsed to
  // its header (as the calendar window starts it by default) draws none, which spares the start
  // the line's font. The flag says a line is due.
  void AskForStatusLine();
  void DrawStatusLine();
  bool m_bStatusLinePending = false;

  void RebuildRows();
  // The reminder dialog, empty; a reminder it gives is added.
  void OnAdd() override;
  void ModifyReminder(std::int32_t code);
  void DeleteReminder(std::int32_t code);
  // What a change's end shows: on success the list is reloaded (or the deleted row taken away)
  // and the calendar view told; on failure the box with failureText.
  void EndChange(bool succeeded, const wchar_t* failureText, std::int32_t deletedCode = -1);
  IAtRdTimeInfo* TimeInfo() const;
  void SendRefreshNotice();
  // Runs the reminder dialog modally; IDOK with the record it built in result.
  static INT_PTR RunReminderDialog(CWnd* parent, bool edit, int page, const AtRdDateInfo& input, AtRdDateInfo& result);
  static IPlayer* Player();
  static bool IsAccountLogin(IPlayer* player);

  std::vector<AtRdDateInfo> m_records;  // the last list loaded; the UI thread's own
  ui::ExchangeQueue m_exchanges;
};
