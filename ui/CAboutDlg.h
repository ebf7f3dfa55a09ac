#pragma once
// The about dialog: the product title with its version, a rights line, and two links that open
// the product web site and the feedback forum in the browser (the site link shows the site as a
// person reads it, and is hidden when the installation names no site). A link that cannot be
// opened says so. Dragged from any point.
#include "controls/CSkinButton.h"
#include "controls/CSkinStatic.h"
#include "ui/CBaseDialog.h"

constexpr UINT IDD_ABOUT = 150;
constexpr UINT IDC_ABOUT_VERSION = 33042;
constexpr UINT IDC_ABOUT_RIGHTS = 33043;
constexpr UINT IDC_ABOUT_SITE = 33045;
constexpr UINT IDC_ABOUT_FEEDBACK = 33046;

class CAboutDlg : public CBaseDialog {
 public:
  // The texts' colours: darker shades of the tan, brown and gold the look asks for, which read on
  // the dialogs' paper (the paper stays light for every dialog's dark labels).
  static constexpr COLORREF kVersionColour = RGB(0x86, 0x56, 0x26);
  static constexpr COLORREF kRightsColour = RGB(0x8A, 0x52, 0x24);
  static constexpr COLORREF kSiteColour = kRightsColour;
  static constexpr COLORREF kFeedbackColour = RGB(0x78, 0x5A, 0x00);

  explicit CAboutDlg(CWnd* parent = nullptr) : CBaseDialog(IDD_ABOUT, parent) {}

  BOOL OnInitDialog() override;

  // The product web site, and the feedback forum's page (settings of the installation).
  static std::wstring SiteAddress();
  static std::wstring FeedbackAddress();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;

 private:
  // Opens address in the browser, or tells the person that it could not be opened.
  void OpenPage(const std::wstring& address);

  CEngComStatic m_version;
  CEngComStatic m_rights;
  CEngComButton m_site;
  CEngComButton m_feedback;
};
