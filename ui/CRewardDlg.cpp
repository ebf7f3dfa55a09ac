#include "ui/CRewardDlg.h"

#include <memory>

#include "core/AstroContextHelpers.h"
#include "online/IPlayer.h"
#include "online/SuggestAnswers.h"
#include "ui/IdeaBoardLink.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {
constexpr const wchar_t* kButtonNormal = L"/Parvel/按钮-1.png";
constexpr const wchar_t* kButtonOther = L"/Parvel/按钮-2.png";
constexpr COLORREF kButtonColour = 0x122A84;
constexpr COLORREF kLoadedColour = RGB(0, 0, 0);
constexpr int kViewMargin = 5;
constexpr int kViewBottomMargin = 12;  // the view ends clear above the dialog mask's bottom rule
constexpr int kViewTopAtStart = 60;
constexpr int kViewTopOnResize = 50;
}  // namespace

BOOL CRewardDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Before the view exists: its page asks for the list as soon as it is ready.
  m_exchanges.SetNotifyWindow(m_hWnd);
  SetTitle(L"悬赏列表");
  if (m_pMinimize) m_pMinimize->EnableWindow(FALSE);
  if (m_pHelp) m_pHelp->EnableWindow(FALSE);
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  m_mine.SubclassDlgItem(IDC_REWARD_MINE, this);
  m_more.SubclassDlgItem(IDC_REWARD_MORE, this);
  for (CEngComButton* button : {&m_mine, &m_more}) {
    button->SetPic(CStringW(kButtonNormal), CStringW(kButtonOther), CStringW(kButtonOther), CStringW(kButtonOther));
    button->QuiteTransparent(true);
    StyleButton(*button, 10, FW_NORMAL, kButtonColour);
  }
  m_view.Create(IDD_WEB_REWARD, this);
  PlaceView(kViewTopAtStart);
  m_view.ShowWindow(SW_SHOW);
  return TRUE;
}

void CRewardDlg::StyleButton(CEngComButton& button, int points, int weight, COLORREF colour) {
  button.SetTextFont(ui::SongFont(-ui::PointsToPixels(points), weight));
  button.SetTextColor(colour);
}

void CRewardDlg::PlaceView(int top) {
  if (!m_view.GetSafeHwnd()) return;
  RECT r;
  GetClientRect(&r);
  m_view.MoveWindow(r.left + kViewMargin, r.top + top, r.right - r.left - 2 * kViewMargin,
                    r.bottom - r.top - top - kViewBottomMargin);
}

void CRewardDlg::OnSize(UINT type, int cx, int cy) {
  CBaseDialog::OnSize(type, cx, cy);
  PlaceView(kViewTopOnResize);
}

void CRewardDlg::LoadList() {
  m_exchanges.Run([this, player = m_pPlayer]() -> ui::ExchangeQueue::Finish {
    auto answers = std::make_shared<SuggestAnswers>();
    if (player) player->GetSuggestAnswers(answers.get());
    return [this, answers] { ShowList(answers->vecEntries); };
  });
}

void CRewardDlg::ShowList(const std::vector<SuggestEntry>& ideas) {
  m_view.ShowIdeas(ideas);
  m_view.SetPlayer(m_pPlayer);
  m_view.ShowWindow(SW_SHOW);
  StyleButton(m_mine, 11, FW_BOLD, kLoadedColour);
  m_mine.EnableWindow(FALSE);
  StyleButton(m_more, 10, FW_NORMAL, kButtonColour);
  m_more.EnableWindow(TRUE);
}

void CRewardDlg::OpenBoard() {
  IAstroContext* context = GetAppContext();
  if (context) context->SetStateFlag(0);
  ui::OpenIdeaBoard(m_pPlayer);
  if (context) context->SetStateFlag(1);
}

LRESULT CRewardDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != ui::UM_EXCHANGE_DONE) return CBaseDialog::WindowProc(msg, wParam, lParam);
  m_exchanges.RunFinished();
  return 0;
}

void CRewardDlg::OnDestroy() {
  m_exchanges.Close();
  CBaseDialog::OnDestroy();
}

BOOL CRewardDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CBaseDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_REWARD_MINE:
      LoadList();
      return TRUE;
    case IDC_REWARD_MORE:
      OpenBoard();
      return TRUE;
    default:
      return CBaseDialog::OnCommand(wParam, lParam);
  }
}
