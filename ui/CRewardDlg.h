#pragma once
// The idea board "悬赏列表": the latest ideas of the users with their answers in a page view, a
// text area to post one's own, "我的悬赏" to load the list and "查看更多" to open the web board.
// Opened for an account login; the opener hands it the server client's player. The list is asked
// for on the dialog's exchange worker and shown when it arrives.
#include <vector>

#include "controls/CSkinButton.h"
#include "online/SuggestAnswers.h"
#include "ui/CBaseDialog.h"
#include "ui/CWebRewardDlg.h"
#include "ui/ExchangeQueue.h"

class IPlayer;

constexpr UINT IDD_REWARD = 155;
constexpr UINT IDC_REWARD_MINE = 2087;
constexpr UINT IDC_REWARD_MORE = 2088;

class CRewardDlg : public CBaseDialog {
 public:
  explicit CRewardDlg(CWnd* parent = nullptr) : CBaseDialog(IDD_REWARD, parent), m_view(this) {}
  ~CRewardDlg() override { m_exchanges.Close(); }

  // Set before DoModal.
  void SetPlayer(IPlayer* player) { m_pPlayer = player; }
  BOOL OnInitDialog() override;
  CWebRewardDlg& View() { return m_view; }

  // Asks the player for the ideas; they are shown when they arrive.
  void LoadList();
  // Waits until no list request is queued or running (its done notice may still wait).
  void WaitForExchanges() { m_exchanges.WaitIdle(); }
  // Opens the web board in the browser.
  void OpenBoard();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  void PlaceView(int top);
  void ShowList(const std::vector<SuggestEntry>& ideas);
  void StyleButton(CEngComButton& button, int points, int weight, COLORREF colour);

  CWebRewardDlg m_view;
  CEngComButton m_mine;
  CEngComButton m_more;
  IPlayer* m_pPlayer = nullptr;
  ui::ExchangeQueue m_exchanges;
};
