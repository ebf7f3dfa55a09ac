// Undo and redo in the edit: Ctrl+Z takes back a run of typing or deleting as one step, Ctrl+Y and
// Ctrl+Shift+Z put it back, the selection comes back with the text; EM_UNDO, EM_CANUNDO and
// EM_EMPTYUNDOBUFFER; setting the text anew forgets the history; the context menu's 撤销.
#include "platform/win/Menu.h"
#include "platform/win/StdControls.h"
#include "platform/win/WinKeys.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

class EditUndoTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    parent_ = Make({0, 0, 400, 200});
    edit_ = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 300, 24, parent_,
                            reinterpret_cast<HMENU>(40), nullptr, nullptr);
    SetFocus(edit_);
  }
  void Chord(std::initializer_list<UINT> held, UINT key) {
    for (UINT k : held) pw::InjectKey(k, true);
    pw::InjectKeyPress(key);
    for (UINT k : held) pw::InjectKey(k, false);
    Pump();
  }
  void Type(const std::wstring& text) {
    pw::InjectText(text);
    Pump();
  }
  void Press(UINT vk, int times = 1) {
    for (int i = 0; i < times; ++i) pw::InjectKeyPress(vk);
    Pump();
  }
  std::pair<DWORD, DWORD> Selection() const {
    DWORD from = 0, to = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {from, to};
  }
  HWND parent_ = nullptr, edit_ = nullptr;
};

TEST_F(EditUndoTest, CtrlZTakesBackEachRunAndCtrlYAndCtrlShiftZPutItBack) {
  Type(L"宜祭祀");
  Press(VK_SPACE);  // a space typed goes on with the run
  Press(VK_LEFT);
  Type(L"祈福");  // after a move of the caret: a run of its own
  EXPECT_EQ(TextOfWindow(edit_), L"宜祭祀祈福 ");
  Press(VK_END);
  Press(VK_BACK, 3);  // one run of deleting
  EXPECT_EQ(TextOfWindow(edit_), L"宜祭祀");

  struct Step {
    UINT key;
    bool shift;
    const wchar_t* text;
  };
  const Step steps[] = {
      {'Z', false, L"宜祭祀祈福 "},  // the three Backspaces at once
      {'Z', false, L"宜祭祀 "},
      {'Z', false, L""},
      {'Z', false, L""},  // nothing more to undo
      {'Y', false, L"宜祭祀 "},
      {'Z', true, L"宜祭祀祈福 "},
      {'Y', false, L"宜祭祀"},
      {'Y', false, L"宜祭祀"},  // nothing more to redo
  };
  for (const Step& s : steps) {
    if (s.shift) {
      Chord({VK_CONTROL, VK_SHIFT}, s.key);
    } else {
      Chord({VK_CONTROL}, s.key);
    }
    EXPECT_EQ(TextOfWindow(edit_), s.text) << "Ctrl+" << (s.shift ? "Shift+" : "") << static_cast<char>(s.key);
  }
  // Typing after an undo drops what could have been redone.
  Chord({VK_CONTROL}, 'Z');
  Type(L"吉");
  Chord({VK_CONTROL}, 'Y');
  EXPECT_EQ(TextOfWindow(edit_), L"宜祭祀祈福 吉");
}

TEST_F(EditUndoTest, UndoBringsBackTheSelectionThatWasReplacedOrCut) {
  SetWindowTextW(edit_, L"甲子年丙寅月");
  SendMessageW(edit_, EM_SETSEL, 3, 6);
  Type(L"乙");
  EXPECT_EQ(TextOfWindow(edit_), L"甲子年乙");
  Chord({VK_CONTROL}, 'Z');
  EXPECT_EQ(TextOfWindow(edit_), L"甲子年丙寅月");
  EXPECT_EQ(Selection(), std::make_pair(DWORD{3}, DWORD{6}));
  SendMessageW(edit_, EM_SETSEL, 0, 2);
  Chord({VK_CONTROL}, 'X');
  EXPECT_EQ(TextOfWindow(edit_), L"年丙寅月");
  Chord({VK_CONTROL}, 'Z');
  EXPECT_EQ(TextOfWindow(edit_), L"甲子年丙寅月");
  EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{2}));
  // Delete after the caret, character by character: one step.
  SendMessageW(edit_, EM_SETSEL, 0, 0);
  Press(VK_DELETE, 2);
  EXPECT_EQ(TextOfWindow(edit_), L"年丙寅月");
  Chord({VK_CONTROL}, 'Z');
  EXPECT_EQ(TextOfWindow(edit_), L"甲子年丙寅月");
}

TEST_F(EditUndoTest, TheMessagesAndTheNewTextOfAWindow) {
  EXPECT_FALSE(SendMessageW(edit_, EM_CANUNDO, 0, 0));
  EXPECT_FALSE(SendMessageW(edit_, EM_UNDO, 0, 0));
  Type(L"出行");
  EXPECT_TRUE(SendMessageW(edit_, EM_CANUNDO, 0, 0));
  ClearLog();
  EXPECT_TRUE(SendMessageW(edit_, EM_UNDO, 0, 0));
  EXPECT_EQ(TextOfWindow(edit_), L"");
  const auto notes = Notes(parent_, 40);
  EXPECT_NE(std::find(notes.begin(), notes.end(), EN_CHANGE), notes.end()) << "an undo is a change of the text";
  Type(L"会友");
  SendMessageW(edit_, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessageW(edit_, EM_CANUNDO, 0, 0));
  Type(L"嫁娶");
  SetWindowTextW(edit_, L"纳采");  // a text set anew has no history
  EXPECT_FALSE(SendMessageW(edit_, EM_CANUNDO, 0, 0));
  Chord({VK_CONTROL}, 'Z');
  EXPECT_EQ(TextOfWindow(edit_), L"纳采");
  // A read-only edit undoes nothing.
  Type(L"订盟");
  SendMessageW(edit_, EM_SETREADONLY, TRUE, 0);
  EXPECT_FALSE(SendMessageW(edit_, EM_CANUNDO, 0, 0));
  EXPECT_FALSE(SendMessageW(edit_, WM_UNDO, 0, 0));
  EXPECT_EQ(TextOfWindow(edit_), L"订盟纳采");
}

TEST_F(EditUndoTest, TheContextMenusUndoIsGreyedWithNothingToUndo) {
  auto menuUndo = [&] {  // right click, then the first item, 撤销; Escape leaves a menu that stays
    pw::InjectClick(Pt(30, 20), pw::MouseButton::kRight);
    pw::InjectKeyPress(VK_DOWN);
    pw::InjectKeyPress(VK_RETURN);
    pw::InjectKeyPress(VK_ESCAPE);
    Pump();
  };
  SetWindowTextW(edit_, L"安床");
  menuUndo();  // greyed: nothing happens
  EXPECT_EQ(TextOfWindow(edit_), L"安床");
  SendMessageW(edit_, EM_SETSEL, 2, 2);
  Type(L"入宅");
  menuUndo();
  EXPECT_EQ(TextOfWindow(edit_), L"安床");
}

}  // namespace
