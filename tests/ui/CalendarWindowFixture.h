#pragma once
// The calendar window in the offscreen desktop, placed as the host places it (top right of the
// 1920 x 1080 monitor, 280 wide, the height it computes), over a program folder of its own
// (CalendarScene.h) whose userprofile.ini the test writes.
#include <memory>
#include <string>
#include <vector>

#include "CalendarScene.h"
#include "UiFixture.h"
#include "core/TempFolder.h"
#include "ui/CParvelCalendarWnd.h"

namespace uitest {

// The calendar window with its dialogs replaced by recorders: each notes whether the cover lay
// over the window while it ran and answers what the test says. It also notes the menus it opens.
class RecordingCalendarWnd : public CParvelCalendarWnd {
 public:
  struct DialogRun {
    const char* dialog;
    bool coverUp;
  };
  struct OpenedMenu {
    std::vector<UINT> ids;  // 0 for a separator
    bool topmostTicked;
  };
  std::vector<DialogRun> runs;
  std::vector<OpenedMenu> menus;
  INT_PTR ownerAnswer = IDCANCEL;
  bool realDialogs = false;  // the window's own dialogs run (and are noted)

  bool CoverIsUp();

 protected:
  INT_PTR RunSettingsDialog() override {
    return Note("settings", realDialogs ? CParvelCalendarWnd::RunSettingsDialog() : IDCANCEL);
  }
  INT_PTR RunOwnerDialog() override { return Note("owner", ownerAnswer); }
  INT_PTR RunAboutDialog() override {
    return Note("about", realDialogs ? CParvelCalendarWnd::RunAboutDialog() : IDCANCEL);
  }
  INT_PTR RunIdeaBoardDialog() override {
    return Note("idea board", realDialogs ? CParvelCalendarWnd::RunIdeaBoardDialog() : IDCANCEL);
  }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  INT_PTR Note(const char* dialog, INT_PTR answer);
};

// A host that notes the login operations the window asks of it, and whether the cover was up.
class RecordingHost : public ICalendarHost {
 public:
  explicit RecordingHost(RecordingCalendarWnd& wnd) : wnd_(wnd) {}
  BOOL InitAccount(BOOL interactive) override;
  BOOL Relogin(BOOL checkOwner) override;
  std::vector<std::pair<const char*, bool>> calls;  // operation, cover up
  BOOL answer = TRUE;

 private:
  RecordingCalendarWnd& wnd_;
};

class CalendarWindowTest : public UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a setting of [userprofile] before the window reads it.
  void WriteSetting(const wchar_t* key, int value);
  // Creates the window and places it as the host does; what it posted is still queued.
  void Open();
  // The height the window computes, applied as the host applies it.
  void Place();
  // Signs in without a request: the login-free account (parvel), or an account named alice.
  void SignInLoginFree();
  void SignInAccount();
  // Runs the window's menu, as its menu button opens it, with the keys queued.
  void RunMenu(std::initializer_list<UINT> keys);
  RECT WindowRect() const;
  RECT ChildRect(CWnd& child) const;  // in the window's client coordinates
  // The UM_DATE_CHANGED messages waiting for a window, taken from its queue.
  std::vector<std::pair<WPARAM, LPARAM>> TakeDateChanges(HWND window);

  TempFolder temp_;
  std::unique_ptr<uiscene::ProgramFolder> folder_;
  std::filesystem::path program_;
  std::unique_ptr<RecordingCalendarWnd> wnd_;
  std::unique_ptr<RecordingHost> host_;
};

}  // namespace uitest
