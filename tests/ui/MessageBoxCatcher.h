#pragma once
// Answers every skinned message box shown on this thread while it lives, as a user pressing its
// first button (or, when asked, its second) would, and keeps what each box said and whose it was.
#include <string>
#include <vector>

#include "platform/win/WinUser.h"

namespace uitest {

class MessageBoxCatcher {
 public:
  struct Box {
    std::wstring text;
    HWND owner;
  };

  MessageBoxCatcher();
  ~MessageBoxCatcher();
  MessageBoxCatcher(const MessageBoxCatcher&) = delete;
  MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

  const std::vector<Box>& Boxes() const { return boxes_; }
  // The texts in the order the boxes came.
  std::vector<std::wstring> Texts() const;
  void Clear() { boxes_.clear(); }
  // The next box is answered with its second button (no, for a question).
  void AnswerNextWithSecond() { ++secondAnswers_; }

 private:
  static LRESULT SeeBoxes(int code, WPARAM w, LPARAM l);

  HHOOK hook_ = nullptr;
  HWND answered_ = nullptr;  // the box last recorded, which may see its press more than once
  int secondAnswers_ = 0;
  std::vector<Box> boxes_;
};

}  // namespace uitest
