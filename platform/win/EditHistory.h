#pragma once
// The undo and redo history of an edit control: each change is the text it replaced at a place,
// the text put there and the selection before it. Typing and deleting character by character
// make one change per run, as a person undoes a word, not a letter. Internal.
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"

namespace platform::win::detail {

struct EditChange {
  enum class Kind { kTyping, kBackspace, kDelete, kOther };
  Kind kind = Kind::kOther;
  int at = 0;               // where the change starts in the text before it
  std::wstring removed;     // the text it replaced
  std::wstring inserted;    // the text put there
  int anchorBefore = 0, caretBefore = 0;
};

// Records a change made to the edit's text; the redo list is dropped. A change of the same kind
// that goes on where the last one ended joins it while the run is open.
void RecordEditChange(HWND edit, EditChange change);
// The next run starts a change of its own (the caret was moved, the focus left).
void CloseEditRun(HWND edit);
// The change to undo (moved to the redo list), and the one to redo (moved back); none when empty.
std::optional<EditChange> TakeEditUndo(HWND edit);
std::optional<EditChange> TakeEditRedo(HWND edit);
bool EditCanUndo(HWND edit);
bool EditCanRedo(HWND edit);
// Forgets the edit's history (its text was set anew, or it was destroyed).
void ForgetEditHistory(HWND edit);

}  // namespace platform::win::detail
