#pragma once
// The idea board "悬赏列表": the latest ideas of the users with their answers in a page view, a
// text area to post one's own, "我的悬赏" to load the list and "查看更多" to open the web board.
// Opened for an account login; the opener hands it the server client's player.
#include "controls/CSkinButton.h"
#include "ui/CBaseDialog.h"
#include "ui/CWebRewardDlg.h"

class IPlayer;

constexpr UINT IDD_REWARD = 155;
constexpr UINT IDC_REWARD_MINE = 2087;
constexpr UINT IDC_REWARD_MORE = 2088;

class CRewardDlg : public CBaseDialog {
 public:
  explicit CRewardDlg(CWnd* parent = nullptr) : CBaseDialog(IDD_REWARD, parent), m_view(this) {}

  // Set before DoModal.
  void SetPlayer(IPlayer* player) { m_pPlayer = player; }
  BOOL OnInitDialog() override;
  CWebRewardDlg& View() { return m_view; }

  // Loads the ideas through the player and shows them.
  void LoadList();
  // Opens the web board in the browser.
  void OpenBoard();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  void PlaceView(int top);
  void StyleButton(CEngComButton& button, int points, int weight, COLORREF colour);

  CWebRewardDlg m_view;
  CEngComButton m_mine;
  CEngComButton m_more;
  IPlayer* m_pPlayer = nullptr;
};
