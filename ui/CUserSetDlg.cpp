#include "ui/CUserSetDlg.h"

#include "controls/ExMessageBox.h"
#include "platform/win/MessageBox.h"
#include "core/AstroContextHelpers.h"
#include "core/IUserProfileMgr.h"
#include "core/UserProfileSettings.h"
#include "ui/RegisteredWindow.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {

constexpr const wchar_t* kPagePicture = L"Image/Normal/ZeRurid/页面底板-5.png";
constexpr const wchar_t* kBoxChecked = L"/Dialog/通用复选框-3.png";
constexpr const wchar_t* kBoxUnchecked = L"/Dialog/通用复选框-1.png";
constexpr const wchar_t* kBoxHover = L"/Dialog/通用复选框-2.png";
constexpr const wchar_t* kBullet = L"/Dialog/分栏图标.png";
constexpr const wchar_t* kCheckUpdateHover = L"Image/Normal/Parvel/右侧选中底版.png";
constexpr COLORREF kBoxTextColour = RGB(0x61, 0x27, 0x02);
constexpr COLORREF kLabelColour = RGB(0x71, 0x2D, 0x08);
// The page is light paper here, where white text would vanish: the button takes the labels' colour.
constexpr COLORREF kCheckUpdateColour = kLabelColour;
constexpr int kBoxFontHeight = 14;
constexpr int kUpdateBoxFontHeight = 12;

constexpr unsigned kSettingShowFrame = 10;
constexpr unsigned kSettingPopFortune = 11;
constexpr unsigned kSettingPemmoHelp = 12;
constexpr unsigned kSettingOpenDorrin = 17;

// The bits of setting 14, one per view box.
struct ViewBit {
  UINT id;
  int bit;
};
constexpr ViewBit kViewBits[] = {{IDC_SET_VIEW_NONE, 1},
                                 {IDC_SET_VIEW_ALMANAC, 2},
                                 {IDC_SET_VIEW_REMINDER, 4},
                                 {IDC_SET_VIEW_NOTES, 8}};

// The answers of the context's update check that the user is told about.
const wchar_t* UpdateCheckText(int answer) {
  switch (answer) {
    case 0: return L"服务器连接失败";
    case 2: return L"请登录再更新";
    case 3: return L"已是最新版";
    default: return nullptr;
  }
}

}  // namespace

BOOL CUserSetDlg::OnInitDialog() {
  CJiuGongBaseDlg::OnInitDialog();
  LoadSkin();
  StyleControls();
  LoadUserSettings();
  RegisterWndHelper(m_hWnd, L"CUserSetDlg");
  return TRUE;
}

void CUserSetDlg::OnDestroy() {
  // The registry must not keep a handle that a later window may get.
  ui::UnregisterOwnWnd(m_hWnd, L"CUserSetDlg");
  CJiuGongBaseDlg::OnDestroy();
}

void CUserSetDlg::LoadSkin() {
  CJiuGongBaseDlg::LoadSkin();
  SetCenterImage(kPagePicture);
}

CEngComCheckButton* CUserSetDlg::Box(UINT id) {
  for (std::size_t i = 0; i < kBoxIds.size(); ++i)
    if (kBoxIds[i] == id) return &m_boxes[i];
  return nullptr;
}

void CUserSetDlg::StyleControls() {
  for (std::size_t i = 0; i < kBoxIds.size(); ++i) {
    CEngComCheckButton& box = m_boxes[i];
    box.SubclassDlgItem(kBoxIds[i], this);
    box.SetPic(CStringW(kBoxChecked), CStringW(kBoxUnchecked), CStringW(kBoxHover), CStringW(kBoxUnchecked));
    box.QuiteTransparent(true);
    box.SetTextColor(kBoxTextColour);
    box.SetAutoSize();
    const bool update = kBoxIds[i] == IDC_SET_UPDATE_REMIND || kBoxIds[i] == IDC_SET_AUTO_UPDATE;
    box.SetTextFont(ui::SongFont(update ? kUpdateBoxFontHeight : kBoxFontHeight, FW_NORMAL));
  }
  const UINT labels[] = {IDC_SET_START_LABEL, IDC_SET_VIEW_LABEL, IDC_SET_UPDATE_LABEL};
  for (std::size_t i = 0; i < m_labels.size(); ++i) {
    m_labels[i].SubclassDlgItem(labels[i], this);
    m_labels[i].SetTextColor(kLabelColour);
    m_labels[i].SetTextFont(ui::SongFont(kBoxFontHeight, FW_BOLD));
  }
  const UINT bullets[] = {IDC_SET_BULLET_START, IDC_SET_BULLET_VIEW, IDC_SET_BULLET_UPDATE};
  for (std::size_t i = 0; i < m_bullets.size(); ++i) {
    m_bullets[i].SubclassDlgItem(bullets[i], this);
    m_bullets[i].SetPic(CStringW(kBullet), CStringW(kBullet), CStringW(kBullet), CStringW(kBullet));
    m_bullets[i].EnableWindow(FALSE);
    m_bullets[i].SetAutoSize(1);
  }
  m_checkUpdate.SubclassDlgItem(IDC_SET_CHECK_UPDATE, this);
  m_checkUpdate.SetTransparent(GetMemoryDC());
  m_checkUpdate.QuiteTransparent(true);
  m_checkUpdate.SetBKPicNull();
  m_checkUpdate.SetOverBk(kCheckUpdateHover);
  m_checkUpdate.SetTextColor(kCheckUpdateColour);
  m_checkUpdate.SetTextFont(ui::SongFont(kBoxFontHeight, FW_BOLD));
}

void CUserSetDlg::LoadUserSettings() {
  IUserProfileMgr* store = GetUserProfileMgrHelper();
  if (!store) return;
  auto load = [&](UINT id, unsigned setting) {
    int value = 0;
    store->GetInt(setting, &value);
    Box(id)->SetCheck(value);
  };
  load(IDC_SET_AUTORUN, kSettingAutoRun);
  load(IDC_SET_OPEN_DORRIN, kSettingOpenDorrin);
  load(IDC_SET_SHOW_FRAME, kSettingShowFrame);
  load(IDC_SET_POP_FORTUNE, kSettingPopFortune);
  int view = 0;
  store->GetInt(kSettingShowWhichOne, &view);
  for (const ViewBit& v : kViewBits) Box(v.id)->SetCheck((view & v.bit) ? 1 : 0);
  load(IDC_SET_AUTO_UPDATE, kSettingAutoUpdate);
  load(IDC_SET_UPDATE_REMIND, kSettingUpdateRemind);
}

CUserSetDlg::SaveResult CUserSetDlg::SaveUserSettings() {
  SaveResult result;
  IUserProfileMgr* store = GetUserProfileMgrHelper();
  if (!store) return result;
  auto ticked = [this](UINT id) { return Box(id)->GetCheck() ? 1 : 0; };
  auto write = [&](unsigned setting, int value) { result.written = store->SetInt(setting, value) && result.written; };
  // The store refuses a switch to the state already set, so only a change can fail.
  int old = 0;
  store->GetInt(kSettingAutoRun, &old);
  const int wanted = ticked(IDC_SET_AUTORUN);
  if (!store->SetInt(kSettingAutoRun, wanted)) {
    Box(IDC_SET_AUTORUN)->SetCheck(old);
    result.autoRunSwitched = wanted == (old ? 1 : 0);
  }
  write(kSettingOpenDorrin, ticked(IDC_SET_OPEN_DORRIN));
  write(kSettingShowFrame, ticked(IDC_SET_SHOW_FRAME));
  int view = 0;
  for (const ViewBit& v : kViewBits)
    if (ticked(v.id)) view |= v.bit;
  write(kSettingShowWhichOne, view);
  write(kSettingAutoUpdate, ticked(IDC_SET_AUTO_UPDATE));
  write(kSettingUpdateRemind, ticked(IDC_SET_UPDATE_REMIND));
  if (HWND calendar = FindWndHelper(L"CAlendarHelpPopView"); calendar && ::IsWindow(calendar))
    ::SendMessageW(calendar, ui::UM_SETTINGS_SAVED, 0, ui::ID_SETTINGS_SAVED);
  write(kSettingPemmoHelp, 0);
  return result;
}

void CUserSetDlg::CheckForUpdate() {
  IAstroContext* context = GetAppContext();
  if (!context) return;
  if (const wchar_t* text = UpdateCheckText(context->CheckUpdate(true)))
    ExMessageBox(6, text, const_cast<wchar_t*>(L"提示"), MB_OK, nullptr);
}

BOOL CUserSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_SET_CHECK_UPDATE && HIWORD(wParam) == BN_CLICKED) {
    CheckForUpdate();
    return TRUE;
  }
  return CJiuGongBaseDlg::OnCommand(wParam, lParam);
}
