#pragma once
// The page of the settings dialog: check boxes for starting with the desktop session, the panels
// the calendar window shows and the update options, loaded from and saved to the settings store,
// and a button that checks for a newer version at once.
#include <array>

#include "controls/CSkinButton.h"
#include "controls/CSkinCheckButton.h"
#include "controls/CSkinStatic.h"
#include "ui/CJiuGongBaseDlg.h"

constexpr UINT IDD_USER_SET = 33058;
constexpr UINT IDC_SET_BULLET_START = 2058;
constexpr UINT IDC_SET_START_LABEL = 2064;
constexpr UINT IDC_SET_AUTORUN = 2065;
constexpr UINT IDC_SET_UPDATE_LABEL = 2066;
constexpr UINT IDC_SET_VIEW_LABEL = 2067;
constexpr UINT IDC_SET_SHOW_FRAME = 2068;
constexpr UINT IDC_SET_POP_FORTUNE = 2069;
constexpr UINT IDC_SET_BULLET_VIEW = 2070;
constexpr UINT IDC_SET_BULLET_UPDATE = 2071;
constexpr UINT IDC_SET_OPEN_DORRIN = 2072;
constexpr UINT IDC_SET_VIEW_NONE = 2073;
constexpr UINT IDC_SET_CHECK_UPDATE = 2074;
constexpr UINT IDC_SET_UPDATE_REMIND = 2075;
constexpr UINT IDC_SET_AUTO_UPDATE = 2076;
constexpr UINT IDC_SET_VIEW_ALMANAC = 2077;
constexpr UINT IDC_SET_VIEW_REMINDER = 2078;
constexpr UINT IDC_SET_VIEW_NOTES = 2079;

class CUserSetDlg : public CJiuGongBaseDlg {
 public:
  explicit CUserSetDlg(CWnd* parent = nullptr) : CJiuGongBaseDlg(IDD_USER_SET, parent) {}

  BOOL OnInitDialog() override;
  void LoadSkin() override;
  // The boxes from the settings store; nothing without a store.
  void LoadUserSettings();
  // What a save did: whether every setting was written, and whether a switch of the start with
  // the session that was asked for happened.
  struct SaveResult {
    bool written = true;
    bool autoRunSwitched = true;
  };
  // The boxes back into the store. A switch of the start with the session that failed puts that
  // box back to the state kept; every other setting is written all the same, and the boxes keep
  // what the person set whether or not their writes succeeded.
  SaveResult SaveUserSettings();

  // The box of an id of the page (null for another id).
  CEngComCheckButton* Box(UINT id);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  void StyleControls();
  void CheckForUpdate();

  static constexpr std::array<UINT, 10> kBoxIds = {
      IDC_SET_AUTORUN,      IDC_SET_SHOW_FRAME,    IDC_SET_POP_FORTUNE, IDC_SET_OPEN_DORRIN,   IDC_SET_VIEW_NONE,
      IDC_SET_VIEW_ALMANAC, IDC_SET_VIEW_REMINDER, IDC_SET_VIEW_NOTES,  IDC_SET_UPDATE_REMIND, IDC_SET_AUTO_UPDATE};
  std::array<CEngComCheckButton, kBoxIds.size()> m_boxes;
  std::array<CEngComStatic, 3> m_labels;
  std::array<CEngComButton, 3> m_bullets;
  CEngComButton m_checkUpdate;
};
