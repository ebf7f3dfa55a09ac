#pragma once
// The login dialogs and the host's login flow in the offscreen desktop, against the fake account
// platform and the fake program server: private runtime, data and configuration folders (registry
// store, credential key, people databases), the settings of the test, and a driver that answers
// every dialog the flow opens from inside its modal loop, noting what it saw.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CalendarWindowFixture.h"
#include "support/FakeAccountPlatform.h"
#include "support/FakeProgramServer.h"
#include "ui/CParvelCalendarDlg.h"
#include "ui/SavedLogins.h"

namespace uitest {

// The real context with the update check counted instead of asked.
class LoginContext : public TestContext {
 public:
  int CheckUpdate(bool) override {
    ++updateChecks;
    return 3;
  }
  int updateChecks = 0;
};

// The host dialog with the first-run guide replaced by a recorder: it notes each run and, when
// told to finish, stores an owner as the guide does; or (realGuide) it runs the real guide.
class GuideRecordingHost : public CParvelCalendarDlg {
 public:
  INT_PTR RunOwnerGuide(const PeopleInfo* owner) override;
  int guideRuns = 0;
  bool guideFinishes = true;
  bool realGuide = false;
};

// What the driver saw of a dialog: its title (a message box's caption), its text (a message box's
// lines), and whether the calendar window's cover was up.
struct SeenDialog {
  std::wstring title;
  std::wstring text;
  bool coverUp = false;
};

class LoginFlowTest : public CalendarWindowTest {
 public:
  using Action = std::function<void(HWND dialog)>;
  // Actions: a click on a control; the login dialog filled in and sent; the check code typed.
  static Action Click(int id);
  // The boxes are ticked after the name is typed (typing clears them).
  static Action LogIn(const std::wstring& user, const std::wstring& password, std::vector<UINT> ticks = {});
  static Action TypeCheckCode(const std::string& code);

 protected:
  void SetUp() override;
  void TearDown() override;

  // The start-up's steps before the host dialog, the host dialog with its login flow, and the
  // wait for the login worker.
  void Start();
  // The next dialog that opens gets this action; a dialog without one gets its first button.
  void Next(Action action);
  // A picture of a dialog that is running, shown and painted first.
  static void Snapshot(HWND dialog, const char* name);
  // Every dialog seen so far; the list is emptied.
  std::vector<SeenDialog> TakeSeen();
  // Saved logins as the dialog stores them.
  static SavedLoginRecord Record(const std::wstring& user, const std::wstring& password, bool autoLogin);
  int StoredLoginMode();
  // The people database of a user has a host person.
  void GiveOwner(const std::wstring& user);

  std::unique_ptr<testsupport::FakeAccountPlatform> accounts_;
  std::unique_ptr<testsupport::FakeProgramServer> server_;
  std::unique_ptr<GuideRecordingHost> dlg_;
  LoginContext* login_ = nullptr;
  bool guideFinishes_ = true;  // what the recorded guide does
  bool realGuide_ = false;     // the real guide runs

 private:
  static LRESULT SeeDialogs(int code, WPARAM w, LPARAM l);
  void Drive(HWND dialog);
  // Fails the test and ends the dialog when it is still open after its step.
  void CheckEnded(HWND dialog);

  HWND driver_ = nullptr;
  HHOOK hook_ = nullptr;
  std::deque<Action> actions_;
  std::vector<SeenDialog> seen_;
  std::vector<std::pair<std::string, std::string>> savedEnv_;
};

}  // namespace uitest
