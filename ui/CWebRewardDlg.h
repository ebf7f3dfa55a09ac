#pragma once
// The idea board's page view: a text area with a submit button above the list of ideas. The page
// asks its owner to load the list once it is ready; a submit posts the text through the player on
// the view's exchange worker, and what came of it is told when the post ends.
#include <vector>

#include "online/SuggestAnswers.h"
#include "platform/html/CDHtmlDialog.h"
#include "ui/ExchangeQueue.h"

class IPlayer;

constexpr UINT IDD_WEB_REWARD = 156;

class CWebRewardDlg : public CDHtmlDialog {
 public:
  explicit CWebRewardDlg(CWnd* parent = nullptr);
  ~CWebRewardDlg() override { m_exchanges.Close(); }

  BOOL OnInitDialog() override;
  // Asks the owner dialog for the list (its "我的悬赏" command).
  void OnDocumentComplete(const std::wstring& url) override;

  void SetPlayer(IPlayer* player) { m_pPlayer = player; }
  // Writes the ideas into the list area; nothing when the page has none.
  void ShowIdeas(const std::vector<SuggestEntry>& ideas);
  // The submit button: checks the login and the text and posts it; when the post ends, tells the
  // user and reloads the list.
  void Submit();
  // Waits until no post is queued or running (its done notice may still wait).
  void WaitForExchanges() { m_exchanges.WaitIdle(); }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  void EndSubmit(bool posted);
  void ClearPlaceholder();
  void RestorePlaceholder();

  IPlayer* m_pPlayer = nullptr;
  ui::ExchangeQueue m_exchanges;
};
