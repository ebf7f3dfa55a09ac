#pragma once
// The fixture of the reminder and quick-note panels: the dialogs' fixture (own program folder,
// private data folders, a driver answering message boxes) with the fake account platform and
// program server named in config.ini, the user "alice" loaded (people database, tool host
// interface), a host dialog registered as the calendar window that holds a panel and answers its
// collapse and cover requests, and a host and a view that receive the refresh notice.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "support/FakeAccountPlatform.h"
#include "support/FakeProgramServer.h"
#include "ui/CAtRdDateInfoDlg.h"
#include "ui/CJiuGongBaseDlg.h"
#include "ui/CalendarCover.h"
#include "ui/IPanelHost.h"

namespace uitest {

// Holds one panel as the calendar window does: over its own surface, answering the panel toggle
// and the cover.
class SidePanelHost : public CJiuGongBaseDlg, public IPanelHost, public ICoverHost {
 public:
  static constexpr int kPanelTop = 10, kPanelWidth = 276, kExpandedHeight = 160, kCollapsedHeight = 30;
  SidePanelHost();
  void LoadSkin() override;
  BOOL ExpandPanel(int index) override;
  void ShowCover(BOOL uncover) override { covers.push_back(uncover); }
  // Makes the host at the right edge of the screen and the panel in it from its template.
  bool Open(CJiuGongBaseDlg& panel, UINT templateId);

  CJiuGongBaseDlg* panel = nullptr;
  std::vector<int> toggles;
  std::vector<BOOL> covers;
  bool expanded = true;
};

class SidePanelsTest : public DialogsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Signs "alice" in with her password (an account login, login type 0).
  void SignIn();
  // The refresh notices that reached the calendar view.
  std::size_t RefreshNotices() const;
  // Clicks a child control of the panel by its id (BN_CLICKED to the panel).
  void ClickControl(CWnd& panel, UINT id);
  static std::filesystem::path Snapshot(const char* name) { return Artifact(name); }
  // The next reminder dialog is handed to step from inside its modal loop; a dialog opened while
  // no step waits is left alone.
  void WhenReminderDialogOpens(std::function<void(CAtRdDateInfoDlg&)> step) { dialogSteps_.push_back(std::move(step)); }
  std::size_t DialogsLeft() const { return dialogSteps_.size(); }

  std::unique_ptr<testsupport::FakeAccountPlatform> platform_;
  std::unique_ptr<testsupport::FakeProgramServer> server_;
  SidePanelHost host_;
  HWND messengerHost_ = nullptr;
  HWND view_ = nullptr;

 private:
  static LRESULT SeeReminderDialog(int code, WPARAM w, LPARAM l);
  std::string savedRuntime_;
  std::deque<std::function<void(CAtRdDateInfoDlg&)>> dialogSteps_;
  HWND dialogDriver_ = nullptr;
  HHOOK dialogHook_ = nullptr;
};

}  // namespace uitest
