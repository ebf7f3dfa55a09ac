// The settings dialog: every setting read into its box and written back, settings it does not show
// left alone, a failed switch of the start with the desktop session reported as such, the switch
// through Halvor, the notice to the pop-up calendar, and a snapshot. What a person's clicks do is
// tested on a display: SettingsDialogOnScreenTest.
#include <unistd.h>

#include <fstream>

#include "DialogsFixture.h"
#include "core/AstroContextHelpers.h"
#include "core/CUserProfileMgr.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/Screen.h"
#include "support/DialogFoot.h"
#include "ui/CSetConfigDlg.h"
#include "ui/CSetConfigDlgTemplate.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace fs = std::filesystem;
namespace pw = platform::win;

namespace {

class SettingsDialogTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    ui::RegisterSetConfigTemplates();
    mainWnd_ = Make({0, 0, 1, 1}, nullptr, 0);
    On(mainWnd_, [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled) -> LRESULT {
      if (msg == UM_REPORT_MODULE && wParam == kReportModuleTag) {
        usage_.push_back(lParam);
        *handled = true;
      }
      return 0;
    });
    dialogsContext_->SetMainWnd(mainWnd_);
  }

  // Opens the dialog (modeless, so the test drives it) at a fixed place.
  void Open(CSetConfigDlg& dlg) {
    ASSERT_TRUE(dlg.Create(IDD_SET_CONFIG, nullptr));
    dlg.SetWindowPos(nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    Pump();
  }
  static int Ticked(CSetConfigDlg& dlg, UINT id) { return dlg.Page().Box(id)->GetCheck(); }
  static void Tick(CSetConfigDlg& dlg, UINT id, int on) { dlg.Page().Box(id)->SetCheck(on); }
  static void Apply(CSetConfigDlg& dlg) {
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SET_APPLY, BN_CLICKED), 0);
  }

  HWND mainWnd_ = nullptr;
  std::vector<LPARAM> usage_;
};

TEST_F(SettingsDialogTest, BoxesShowTheStoredSettingsAndApplyWritesThemBack) {
  struct Case {
    const wchar_t* showFrame;
    const wchar_t* popFortune;
    const wchar_t* openDorrin;
    const wchar_t* view;
    const wchar_t* autoUpdate;
    const wchar_t* updateRemind;
    int boxes[9];  // 2068 2069 2072 2073 2077 2078 2079 2076 2075
  };
  const Case cases[] = {
      {L"1", L"1", L"1", L"2", L"1", L"1", {1, 1, 1, 0, 1, 0, 0, 1, 1}},
      {L"0", L"0", L"0", L"15", L"0", L"0", {0, 0, 0, 1, 1, 1, 1, 0, 0}},
      {L"1", L"0", L"1", L"12", L"0", L"1", {1, 0, 1, 0, 0, 1, 1, 0, 1}},
      {L"0", L"1", L"0", L"0", L"1", L"0", {0, 1, 0, 0, 0, 0, 0, 1, 0}},
  };
  const UINT ids[] = {IDC_SET_SHOW_FRAME, IDC_SET_POP_FORTUNE,   IDC_SET_OPEN_DORRIN,
                      IDC_SET_VIEW_NONE,  IDC_SET_VIEW_ALMANAC,  IDC_SET_VIEW_REMINDER,
                      IDC_SET_VIEW_NOTES, IDC_SET_AUTO_UPDATE,   IDC_SET_UPDATE_REMIND};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.view));
    Store(L"isShowFramWindow", c.showFrame);
    Store(L"popYunshi_showOrHide", c.popFortune);
    Store(L"IsOpenDorrin", c.openDorrin);
    Store(L"IsShowWhichOne", c.view);
    Store(L"auto_update", c.autoUpdate);
    Store(L"update_remind", c.updateRemind);
    Store(L"remind_Pemmo_help", L"1");
    CSetConfigDlg dlg;
    Open(dlg);
    for (std::size_t i = 0; i < std::size(ids); ++i) EXPECT_EQ(Ticked(dlg, ids[i]), c.boxes[i]) << ids[i];
    // Nothing is written before "应用".
    EXPECT_EQ(Stored(L"remind_Pemmo_help"), L"1");
    // Every shown box flipped; the hidden ones and the never-written 2069 flipped too.
    for (UINT id : ids) Tick(dlg, id, !Ticked(dlg, id));
    Apply(dlg);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"提示");
    EXPECT_EQ(boxes[0].text, L"保存成功");
    auto flipped = [](const wchar_t* v) { return std::wstring(v) == L"1" ? L"0" : L"1"; };
    EXPECT_EQ(Stored(L"isShowFramWindow"), flipped(c.showFrame));
    EXPECT_EQ(Stored(L"popYunshi_showOrHide"), c.popFortune);
    EXPECT_EQ(Stored(L"IsOpenDorrin"), flipped(c.openDorrin));
    EXPECT_EQ(Stored(L"IsShowWhichOne"), std::to_wstring(~std::stoi(c.view) & 15));
    EXPECT_EQ(Stored(L"auto_update"), flipped(c.autoUpdate));
    EXPECT_EQ(Stored(L"update_remind"), flipped(c.updateRemind));
    EXPECT_EQ(Stored(L"remind_Pemmo_help"), L"0");
    // The dialog stays open after applying.
    EXPECT_TRUE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
  }
  EXPECT_EQ(usage_, std::vector<LPARAM>(std::size(cases), ui::kUsageSettingsSaved));
}

TEST_F(SettingsDialogTest, ApplyingLeavesEveryOtherSettingAsItWas) {
  // All 21 settings with values no default has.
  const std::vector<std::pair<const wchar_t*, const wchar_t*>> all = {
      {L"boost_autorun", L"0"},        {L"rigan_begin", L"103"},         {L"default_page", L"202"},
      {L"sol_default_page", L"302"},   {L"auto_update", L"0"},           {L"update_cycle", L"503"},
      {L"update_remind", L"0"},        {L"skin_path", L"Other.vq"},      {L"remind_unlogin", L"0"},
      {L"remind_clskwview_help", L"0"}, {L"isShowFramWindow", L"0"},     {L"popYunshi_showOrHide", L"0"},
      {L"remind_Pemmo_help", L"1"},    {L"remind_ZeRuridOrZhuangye_help", L"0"}, {L"IsShowWhichOne", L"6"},
      {L"IsCalZD", L"1"},              {L"IsOpenMainView", L"0"},        {L"IsOpenDorrin", L"0"},
      {L"IsFirstFromZeRurid", L"0"},   {L"skin_Bk", L"skin/BG1.jpg"},    {L"LoginMode", L"101"},
  };
  ASSERT_EQ(all.size(), 21u);
  for (const auto& [key, value] : all) Store(key, value);
  CSetConfigDlg dlg;
  Open(dlg);
  Apply(dlg);
  Apply(dlg);
  EXPECT_EQ(TakeBoxes().size(), 2u);
  EXPECT_EQ(usage_.size(), 2u);
  for (const auto& [key, value] : all) {
    SCOPED_TRACE(platform::WideToUtf8(key));
    EXPECT_EQ(Stored(key), std::wstring(key) == L"remind_Pemmo_help" ? L"0" : value);
  }
}

TEST_F(SettingsDialogTest, AFailedSwitchIsReportedAndTheOtherSettingsAreStillSaved) {
  // A configuration folder below a regular file: the registry store cannot be written, even by root.
  std::ofstream(root_ / "blocker") << "x";
  setenv("XDG_CONFIG_HOME", (root_ / "blocker" / "config").c_str(), 1);
  Store(L"auto_update", L"1");
  CSetConfigDlg dlg;
  Open(dlg);
  Tick(dlg, IDC_SET_AUTORUN, 1);
  Tick(dlg, IDC_SET_AUTO_UPDATE, 0);
  Apply(dlg);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, L"错误");
  EXPECT_EQ(boxes[0].text, L"开机自动启动设置失败，其他设置已保存。");
  EXPECT_EQ(Ticked(dlg, IDC_SET_AUTORUN), 0);
  EXPECT_EQ(Stored(L"auto_update"), L"0");
  EXPECT_EQ(Stored(L"remind_Pemmo_help"), L"0");
}

TEST_F(SettingsDialogTest, AReadOnlyProgramFolderSwitchesThroughHalvor) {
  // A program folder that others may write keeps no user data: the settings then live in the
  // user's data folder and Halvor, beside the program (with its libraries), writes the value.
  fs::permissions(program_, fs::perms(0757));
  fs::copy_file(fs::path(ALMANAC_APP_DIR) / "Halvor", program_ / "Halvor");
  for (const auto& entry : fs::directory_iterator(ALMANAC_APP_DIR))
    if (entry.path().extension() == ".so") fs::create_symlink(entry.path(), program_ / entry.path().filename());
  std::ofstream(program_ / "KetraSolenHelp") << "#!/bin/sh\n";
  store_ = std::make_unique<CUserProfileMgr>();
  ASSERT_TRUE(store_->Init());
  dialogsContext_->store = store_.get();
  // Halvor switches off by emptying the value.
  auto waitFor = [this](bool set) {
    const auto isSet = [this] {
      const std::wstring value = RunValue();
      return value != L"<no value>" && value != L"<no key>" && !value.empty();
    };
    for (int i = 0; i < 1000 && isSet() != set; ++i) ::usleep(10000);
    EXPECT_EQ(isSet(), set) << "Halvor did not switch within 10 s";
  };
  {
    CSetConfigDlg dlg;
    Open(dlg);
    Tick(dlg, IDC_SET_AUTORUN, 1);
    Apply(dlg);
    EXPECT_EQ(TakeBoxes().at(0).text, L"保存成功");
  }
  waitFor(true);
  EXPECT_EQ(RunValue(), GetMainExePath());
  EXPECT_TRUE(fs::exists(AutostartEntry()));
  {
    CSetConfigDlg dlg;
    Open(dlg);
    EXPECT_EQ(Ticked(dlg, IDC_SET_AUTORUN), 1);
    Tick(dlg, IDC_SET_AUTORUN, 0);
    Apply(dlg);
    TakeBoxes();
  }
  waitFor(false);
  EXPECT_EQ(RunValue(), L"");
  EXPECT_FALSE(fs::exists(AutostartEntry()));
  fs::permissions(program_, fs::perms(0755));
}

TEST_F(SettingsDialogTest, ThePopUpCalendarIsToldOfTheSave) {
  HWND calendar = Make({0, 0, 10, 10}, nullptr, 0);
  ASSERT_TRUE(RegisterWndHelper(calendar, L"CAlendarHelpPopView"));
  CSetConfigDlg dlg;
  Open(dlg);
  ClearLog();
  Apply(dlg);
  TakeBoxes();
  const auto notices = Messages(calendar, {ui::UM_SETTINGS_SAVED});
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].wParam, 0u);
  EXPECT_EQ(notices[0].lParam, static_cast<LPARAM>(ui::ID_SETTINGS_SAVED));
}

TEST_F(SettingsDialogTest, SnapshotPageCentredButtonsStyledTitleButtonsHidden) {
  CSetConfigDlg dlg;
  Open(dlg);
  RECT client, page;
  dlg.GetClientRect(&client);
  dlg.Page().GetWindowRect(&page);
  dlg.ScreenToClient(&page);
  EXPECT_EQ(page.left, (client.right - (page.right - page.left)) / 2);
  EXPECT_EQ(page.top, (client.bottom - (page.bottom - page.top)) / 2);
  EXPECT_FALSE(dlg.HelpButton()->IsWindowVisible());
  EXPECT_FALSE(dlg.MinimizeButton()->IsWindowVisible());
  EXPECT_TRUE(dlg.CloseButton()->IsWindowVisible());
  for (UINT hidden : {IDC_SET_SHOW_FRAME, IDC_SET_POP_FORTUNE, IDC_SET_OPEN_DORRIN, IDC_SET_VIEW_NONE})
    EXPECT_FALSE(dlg.Page().Box(hidden)->IsWindowVisible()) << hidden;
  dlg.Page().Box(IDC_SET_VIEW_ALMANAC)->SetCheck(1);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(dlg.m_hWnd, Artifact("settings-dialog.png")));
  EXPECT_EQ(FootFaults(dlg.m_hWnd), "");
}

}  // namespace
