#pragma once
// The fixture of the settings, skin, idea board and about dialogs: a program folder of its own
// (the skin's pictures reached through links, the backgrounds copied so own pictures can join
// them), private configuration and data folders (registry store, autostart entries, settings), a
// real settings store, and a driver that answers the modal boxes and file dialogs these dialogs
// open from inside their own modal loops.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/CUserProfileMgr.h"

namespace uitest {

// The real context with the test's settings store, a chosen answer of the update check and a
// chosen writability of the program folder.
class DialogsContext : public CAstroContext {
 public:
  int IsProgramFolderWritable() override { return writable ? 1 : 0; }
  int GetUserProfileMgr(IUserProfileMgr** out) override {
    if (out) *out = store;
    return 1;
  }
  int CheckUpdate(bool askedByUser) override {
    updateAsked += askedByUser ? 1 : 0;
    return updateAnswer;
  }

  bool writable = true;
  IUserProfileMgr* store = nullptr;
  int updateAnswer = 3;
  int updateAsked = 0;
};

class DialogsTest : public UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A message box as the user saw it.
  struct Box {
    std::wstring caption;
    std::wstring text;
  };
  // The next file dialog gets the path typed in and OK (empty: cancelled).
  void ChooseFileNext(const std::wstring& path);
  // Whether every file dialog's answer given has been taken by a file dialog.
  bool FileAnswersTaken() const { return files_.empty(); }
  // Every box shown so far, each answered with its first button unless a second was asked for;
  // the list is emptied.
  std::vector<Box> TakeBoxes();
  // The next box is answered with its second button (no, for a question).
  void AnswerNextBoxWithSecond() { secondAnswers_.push_back(true); }

  std::wstring Stored(const wchar_t* key) const;
  void Store(const wchar_t* key, const wchar_t* value);
  std::filesystem::path AutostartEntry() const;
  std::wstring RunValue() const;

  std::filesystem::path root_;     // everything of the test
  std::filesystem::path program_;  // the program folder
  std::unique_ptr<CUserProfileMgr> store_;
  std::unique_ptr<DialogsContext> dialogsContext_;

 private:
  static LRESULT SeeDialogs(int code, WPARAM w, LPARAM l);
  void Drive(HWND dialog);

  HWND driver_ = nullptr;
  HHOOK hook_ = nullptr;
  std::deque<std::wstring> files_;
  std::deque<bool> secondAnswers_;
  std::vector<Box> boxes_;
  std::string savedConfig_, savedData_;
};

}  // namespace uitest
