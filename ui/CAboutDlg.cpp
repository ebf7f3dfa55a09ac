#include "ui/CAboutDlg.h"

#include <tuple>

#include "controls/ExMessageBox.h"
#include "online/ServiceSettings.h"
#include "platform/base/ShellExecute.h"
#include "platform/win/MessageBox.h"
#include "ui/UiFonts.h"
#include "ui/WebAddress.h"

namespace {
constexpr int kLinkTextPosition = 1;
constexpr const wchar_t* kForumPage = L"/board/33-110.html";
constexpr const wchar_t* kOpenFailed = L"网页没能打开：这台电脑上没有找到打开网页的程序。";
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
  // Links read as links: underlined always, not only under the pointer.
  LOGFONTW linkFont = ui::SongFont(height, FW_NORMAL);
  linkFont.lfUnderline = TRUE;
  for (auto [link, id, colour] : {std::tuple{&m_site, IDC_ABOUT_SITE, kSiteColour},
                                  std::tuple{&m_feedback, IDC_ABOUT_FEEDBACK, kFeedbackColour}}) {
    link->SubclassDlgItem(id, this);
    link->SetBKPicNull();
    link->SetTransparent(GetMemoryDC());
    link->SetUnderLine(true);
    link->SetTextFont(linkFont);
    link->SetTextPosition(kLinkTextPosition);
    link->SetTextColor(colour);
  }
  // The site as a person reads it; an installation without a site of its own shows no line.
  const std::wstring site = ui::ReadableWebAddress(SiteAddress());
  m_site.SetWindowText(site.c_str());
  if (site.empty()) m_site.ShowWindow(SW_HIDE);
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
      OpenPage(SiteAddress());
      return TRUE;
    case IDC_ABOUT_FEEDBACK:
      OpenPage(FeedbackAddress());
      return TRUE;
    default:
      return CBaseDialog::OnCommand(wParam, lParam);
  }
}

void CAboutDlg::OpenPage(const std::wstring& address) {
  // A click that opens nothing says so, rather than leaving the person waiting for a browser.
  if (reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_HIDE)) <= 32)
    ExMessageBox(6, kOpenFailed, const_cast<wchar_t*>(L"提示"), MB_OK, this);
}

void CAboutDlg::OnLButtonDown(UINT, CPoint pt) { PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y)); }
