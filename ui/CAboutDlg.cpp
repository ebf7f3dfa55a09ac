#include "ui/CAboutDlg.h"

#include <tuple>

#include "online/ServiceSettings.h"
#include "platform/base/ShellExecute.h"
#include "ui/UiFonts.h"

namespace {
constexpr int kLinkTextPosition = 1;
constexpr const wchar_t* kForumPage = L"/board/33-110.html";
}  // namespace

std::wstring CAboutDlg::SiteAddress() { return ServiceSetting(kProductSiteKey, kProductSiteDefault); }

std::wstring CAboutDlg::FeedbackAddress() { return ServiceSetting(kForumKey, kForumDefault) + kForumPage; }

BOOL CAboutDlg::OnInitDialog() {
  SetTitle(L"关于MovoKelvaro");
  CBaseDialog::OnInitDialog();
  const int height = -ui::PointsToPixels(9);
  m_version.SubclassDlgItem(IDC_ABOUT_VERSION, this);
  m_version.SetTextFont(ui::SongFont(height, 900));
  m_version.SetTextColor(kVersionColour);
  m_rights.SubclassDlgItem(IDC_ABOUT_RIGHTS, this);
  m_rights.SetTextFont(ui::SongFont(height, FW_NORMAL));
  m_rights.SetTextColor(kRightsColour);
  for (auto [link, id, colour] : {std::tuple{&m_site, IDC_ABOUT_SITE, kSiteColour},
                                  std::tuple{&m_feedback, IDC_ABOUT_FEEDBACK, kFeedbackColour}}) {
    link->SubclassDlgItem(id, this);
    link->SetBKPicNull();
    link->SetTransparent(GetMemoryDC());
    link->SetUnderLine(true);
    link->SetTextFont(ui::SongFont(height, FW_NORMAL));
    link->SetTextPosition(kLinkTextPosition);
    link->SetTextColor(colour);
  }
  m_site.SetWindowText(SiteAddress().c_str());
  CJiuGongBaseDlg::LoadSkin();
  RedrawSkin();
  if (m_pMinimize) m_pMinimize->ShowWindow(SW_HIDE);
  if (m_pHelp) m_pHelp->ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CAboutDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CBaseDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_ABOUT_SITE:
      ShellExecuteW(nullptr, nullptr, SiteAddress().c_str(), nullptr, nullptr, SW_HIDE);
      return TRUE;
    case IDC_ABOUT_FEEDBACK:
      ShellExecuteW(nullptr, nullptr, FeedbackAddress().c_str(), nullptr, nullptr, SW_HIDE);
      return TRUE;
    default:
      return CBaseDialog::OnCommand(wParam, lParam);
  }
}

void CAboutDlg::OnLButtonDown(UINT, CPoint pt) { PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y)); }
