#include "ui/CWebRewardDlg.h"

#include "controls/ExMessageBox.h"
#include "platform/win/MessageBox.h"
#include "online/IPlayer.h"
#include "ui/CRewardDlg.h"
#include "ui/RewardListHtml.h"
#include "ui/RewardPage.h"
#include "ui/UiMessages.h"

namespace {

constexpr const char* kTextArea = "RewardTxt";
constexpr const wchar_t* kList = L"contentList";
constexpr const char* kSubmitClass = "AddToNewResponse";
constexpr const char* kTypedColour = "#000000";

void Tell(const wchar_t* text) { ExMessageBox(6, text, const_cast<wchar_t*>(L"提示"), MB_OK, nullptr); }

}  // namespace

CWebRewardDlg::CWebRewardDlg(CWnd* parent) : CDHtmlDialog(IDD_WEB_REWARD, ui::kRewardPageId, parent) {}

BOOL CWebRewardDlg::OnInitDialog() {
  CDHtmlDialog::OnInitDialog();
  m_exchanges.SetNotifyWindow(m_hWnd);
  View().BindClickByClass(kSubmitClass, [this](platform::html::HtmlNode&) { Submit(); });
  // The page's placeholder handling, native since pages run no script.
  View().RegisterScript("RewardTxtFocus", [this](platform::html::HtmlView&, const std::vector<std::wstring>&) {
    ClearPlaceholder();
    return true;
  });
  View().RegisterScript("RewardTxtBlur", [this](platform::html::HtmlView&, const std::vector<std::wstring>&) {
    RestorePlaceholder();
    return true;
  });
  return TRUE;
}

void CWebRewardDlg::ClearPlaceholder() {
  std::wstring text;
  if (!View().GetFieldValue(kTextArea, text) || text != ui::kRewardPlaceholder) return;
  View().SetFieldValue(kTextArea, L"");
  View().SetStyleProperty(kTextArea, "color", kTypedColour);
}

void CWebRewardDlg::RestorePlaceholder() {
  std::wstring text;
  if (!View().GetFieldValue(kTextArea, text) || !text.empty()) return;
  View().SetFieldValue(kTextArea, ui::kRewardPlaceholder);
  View().SetStyleProperty(kTextArea, "color", ui::kRewardPlaceholderColour);
}

void CWebRewardDlg::OnDocumentComplete(const std::wstring& url) {
  CDHtmlDialog::OnDocumentComplete(url);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REWARD_MINE, BN_CLICKED), 0);
}

void CWebRewardDlg::ShowIdeas(const std::vector<SuggestEntry>& ideas) {
  if (!GetElementById(kList)) return;
  SetElementHtml(kList, ui::BuildRewardListHtml(ideas));
}

void CWebRewardDlg::Submit() {
  if (!m_pPlayer || !m_pPlayer->GetLoginState() || m_pPlayer->GetLoginType() != 0) {
    Tell(L"请登录后再提交创意！");
    return;
  }
  std::wstring text;
  GetElementValue(L"RewardTxt", text);
  if (text.empty() || text == ui::kRewardPlaceholder) {
    Tell(L"内容不能为空！");
    return;
  }
  m_exchanges.Run([this, player = m_pPlayer, text]() -> ui::ExchangeQueue::Finish {
    const bool posted = player->PostSuggest(text);
    return [this, posted] { EndSubmit(posted); };
  });
}

void CWebRewardDlg::EndSubmit(bool posted) {
  if (posted)
    Tell(L"您的反馈已提交成功！\n可单击“查看更多”查看更多的评论。");
  else
    Tell(L"提交失败！");
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REWARD_MINE, BN_CLICKED), 0);
}

LRESULT CWebRewardDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != ui::UM_EXCHANGE_DONE) return CDHtmlDialog::WindowProc(msg, wParam, lParam);
  m_exchanges.RunFinished();
  return 0;
}

void CWebRewardDlg::OnDestroy() {
  m_exchanges.Close();
  CDHtmlDialog::OnDestroy();
}
