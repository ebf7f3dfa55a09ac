#pragma once
// The reminder panel of the calendar window: the owner's birthdays, anniversaries and memos, which
// live on the server. Three filter buttons choose what the server returns (the coming month's
// birthdays and anniversaries with every memo not yet past, the coming week's, the past ones);
// workers load them; a row is changed in the reminder dialog or deleted (after the user agrees);
// "新增" opens the dialog empty. Every change that succeeded is told to the outside calendar view.
// Reminders need an account login: otherwise the list is hidden and a status line says why.
//
// Rows carry the reminder's code, looked up afresh in the records when a row is acted on.
#include <cstdint>

#include "controls/CFxListCtrl.h"
#include "controls/CSkinButton.h"
#include "ui/CBaseParentWnd.h"
#include "ui/ReminderLoader.h"

class IAtRdApiManage;
class IPlayer;

class CReminWnd : public CBaseParentWnd {
 public:
  enum Filter { kAll = 1, kRecent = 2, kExpired = 3 };
  static constexpr int kPanelIndex = 2;

  explicit CReminWnd(CWnd* parent = nullptr);
  ~CReminWnd() override;

  void InitSkinInfo() override;
  BOOL OnInitDialog() override;
  void DrawForeground(BOOL withBackground) override;

  // Hides the list without an account login; else shows it and starts a load.
  void Refresh();
  // Waits until no load runs (the list-ready message may still be queued).
  void WaitForLoads() { m_loader.WaitIdle(); }

  int GetFilter() const { return m_filter; }
  CFxListCtrl& List() { return m_list; }
  CEngComButton& FilterButton(int filter) { return *m_filterButtons[filter - 1]; }
  CEngComButton& AddButton() { return m_add; }
  // The status line's text for the login as it is now (empty for an account login).
  static const wchar_t* StatusText(IPlayer* player);

  // The content shown (expanded) or folded away to the header (collapsed), as the calendar
  // window's settings say.
  void ShowContent(BOOL expanded);
  bool IsExpanded() const { return m_bExpanded; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

 private:
  void SetUpControls();
  RECT ListRect();
  void ShowExpandedControls(bool show);
  void ChooseFilter(int filter);
  void Collapse();
  void DrawStatusLine();
  void RebuildRows();
  void AddReminder();
  void ModifyReminder(std::int32_t code);
  void DeleteReminder(std::int32_t code);
  void SendRefreshNotice();
  // Runs the reminder dialog modally; IDOK with the record it built in result.
  static INT_PTR RunReminderDialog(CWnd* parent, bool edit, int page, const AtRdDateInfo& input, AtRdDateInfo& result);
  static IPlayer* Player();
  static bool IsAccountLogin(IPlayer* player);

  ui::ReminderLoader m_loader;
  CEngComButton m_add;
  CEngComButton m_collapse;
  CEngComButton m_all;
  CEngComButton m_recent;
  CEngComButton m_expired;
  CEngComButton* const m_filterButtons[3] = {&m_all, &m_recent, &m_expired};
  CFxListCtrl m_list;
  CWnd* m_pCalendarWnd = nullptr;
  IAtRdApiManage* m_pToolApi = nullptr;
  int m_filter = kRecent;
  bool m_bExpanded = true;
  bool m_bRegistered = false;
};
