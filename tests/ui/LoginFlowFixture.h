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
#include "online/IPlayer.h"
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

// A start-up: what is stored, the buttons pressed in each dialog it opens (in the order they open),
// the dialogs seen and what follows: whether the program ended, the login mode stored, the signed-in
// account's kind, the data folder's user and the runs of the guide.
struct StartScenario {
  const char* name;
  int storedMode;  // 0: none stored
  bool parvelOwner, aliceOwner;
  const wchar_t* savedPassword;  // alice's saved login with automatic login; null: none
  std::vector<std::vector<int>> presses;
  std::vector<std::wstring> dialogs;
  bool ended;
  int modeAfter;
  int loginType;
  const wchar_t* user;
  int guideRuns;
};
const std::vector<StartScenario>& StartScenarios();
// The indexes of the start-ups that open dialogs (or of those that open none).
std::vector<std::size_t> StartScenariosOpeningDialogs(bool opening);

class LoginFlowTest : public CalendarWindowTest {
 public:
  using Action = std::function<void(HWND dialog)>;
  // Actions: a click on a control; the login dialog filled in and sent.
  static Action Click(int id);
  // The boxes are ticked after the name is typed (typing clears them).
  static Action LogIn(const std::wstring& user, const std::wstring& password, std::vector<UINT> ticks = {});

 protected:
  void SetUp() override;
  void TearDown() override;

  // The start-up's steps before the host dialog, the host dialog with its login flow, and the
  // wait for the login worker.
  void Start();
  // The program ended (its host dialog gone, its context shut down) and started again with what it
  // stored: the settings, the saved logins and the users' data.
  void Restart();
  // Nobody answers any more where the account platform and the program's server are.
  void StopServers();
  // The calendar window's account button: the name it shows.
  std::wstring AccountName();
  // The next dialog that opens gets this action; a dialog without one gets its first button.
  void Next(Action action);
  // A picture of a dialog that is running, shown and painted first.
  static void Snapshot(HWND dialog, const char* name);
  // Every dialog seen so far; the list is emptied.
  std::vector<SeenDialog> TakeSeen();
  std::size_t SeenCount() const { return seen_.size(); }
  // Titles (a box's with its text) and the same in one line for a failure's message.
  static std::vector<std::wstring> Titles(const std::vector<SeenDialog>& seen);
  static std::string Dump(const std::vector<SeenDialog>& seen);
  IPlayer& Player();
  // The data folder's user has an owner.
  bool HasOwner();
  // Stores what the start-up finds; after Start(), checks what it did.
  void PrepareStart(const StartScenario& s);
  void CheckStart(const StartScenario& s);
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
  // Ends the host dialog once its login worker and the panels' workers have ended.
  void EndHostDialog();
  // A context of the program folder, started.
  void MakeContext();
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
