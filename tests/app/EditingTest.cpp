// Editing text as on every X desktop, with real keys and buttons (XTEST) and another program's
// selections (xclip): in the quick-note field a selection is offered as PRIMARY, Ctrl+Insert copies,
// Shift+Delete cuts, Ctrl+Z and Ctrl+Y undo and redo, the middle button pastes PRIMARY where it is
// pressed and Shift+Insert pastes the clipboard; the note stored is what the field showed. In the
// owner dialog a long surname shows clean text at every scroll position. Pictures of the fields go
// to build/test-artifacts/app/editing-*.png.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UserRun.h"
#include "platform/base/CodePage.h"

namespace apptest {
namespace {

constexpr int kStepMs = 30000;
constexpr POINT kNoteArrow{266, 625}, kMenuButton{262, 11}, kOwnerItem{175, 82};
constexpr RECT kNoteField{60, 615, 136, 634};
// The owner dialog's surname field, in the dialog's window coordinates.
constexpr RECT kSurnameField{80, 48, 166, 68};

std::string Utf8(const wchar_t* text) { return platform::WideToUtf8(text); }

// What another program pastes from a selection ("primary" or "clipboard"), through xclip.
std::string Paste(const char* selection) {
  FILE* out = popen((std::string("xclip -o -selection ") + selection + " 2>/dev/null").c_str(), "r");
  if (!out) return {};
  std::string text;
  char buffer[256];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  pclose(out);
  return text;
}

// Another program selects or copies text: xclip owns the selection until someone else takes it.
void Offer(const char* selection, const std::string& text) {
  FILE* in = popen((std::string("xclip -i -selection ") + selection + " 2>/dev/null").c_str(), "w");
  if (!in) return;
  fwrite(text.data(), 1, text.size(), in);
  pclose(in);
}

class Editing : public UserRun {
 protected:
  void SetUp() override {
    ASSERT_EQ(system("command -v xclip >/dev/null"), 0) << "xclip is not installed (scripts/install-deps.sh)";
    UserRun::SetUp();
  }
  Capture Still(RECT onScreen) const { return WaitForStillScreen(onScreen, kStepMs); }
  // Waits until the field looks like a picture of it (the caret may blink), then holds still.
  bool LooksLike(RECT field, const Capture& picture) const {
    return WaitUntil([&] { return ChangedShare(GrabScreen(field), picture) < 0.03; }, kStepMs);
  }
  bool Changes(RECT field, const Capture& before) const {
    if (!WaitUntil([&] { return ChangedShare(GrabScreen(field), before) > 0.03; }, kStepMs)) return false;
    Still(field);
    return true;
  }
  void Save(RECT onScreen, const std::string& step) const {
    view_->SaveScreenRect(std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "app" / ("editing-" + step + ".png"),
                          onScreen);
  }
  RECT NoteField() const {
    const RECT w = CalendarWindow();
    return RECT{w.left + kNoteField.left, w.top + kNoteField.top, w.left + kNoteField.right, w.top + kNoteField.bottom};
  }
};

TEST_F(Editing, TheQuickNoteTakesTheSelectionsTheInsertKeysAndUndo) {
  UseServers(Servers::kDown);
  StartProgram();
  const RECT notesRow{1, 612, 279, 640};
  const Capture closed = Grab(notesRow);
  ClickWindow(kNoteArrow.x, kNoteArrow.y);
  ASSERT_TRUE(WaitForChange(notesRow, closed, kStepMs)) << "the quick notes did not open";
  const RECT field = NoteField();
  const Capture unfocused = GrabScreen(field);
  Click((field.left + field.right) / 2, (field.top + field.bottom) / 2);
  ASSERT_TRUE(WaitUntil([&] { return ChangedShare(GrabScreen(field), unfocused) > 0; }, kStepMs)) << "no focus";
  ASSERT_TRUE(WaitUntil([&] { return FocusContains(field.left, field.top); }, kStepMs));
  const Capture empty = Still(field);
  Type("tea at 3pm");
  ASSERT_TRUE(Changes(field, empty)) << "no text typed";

  // Selected with the keys: other programs paste it from PRIMARY.
  view_->PressChord("Shift_L", "Home");
  EXPECT_TRUE(WaitUntil([] { return Paste("primary") == "tea at 3pm"; }, kStepMs)) << Paste("primary");
  const Capture selected = Still(field);
  Save(field, "selected");
  view_->PressChord("Control_L", "Insert");
  EXPECT_TRUE(WaitUntil([] { return Paste("clipboard") == "tea at 3pm"; }, kStepMs)) << Paste("clipboard");
  view_->PressChord("Shift_L", "Delete");
  EXPECT_TRUE(LooksLike(field, empty)) << "Shift+Delete cut nothing";
  EXPECT_EQ(Paste("clipboard"), "tea at 3pm");
  // Undo brings the text back with its selection; redo takes it away again; undo once more.
  view_->PressChord("Control_L", "z");
  EXPECT_TRUE(LooksLike(field, selected)) << "Ctrl+Z brought nothing back";
  Save(field, "undone");
  view_->PressChord("Control_L", "y");
  EXPECT_TRUE(LooksLike(field, empty)) << "Ctrl+Y did not redo the cut";
  view_->PressChord("Control_L", "z");
  EXPECT_TRUE(LooksLike(field, selected));
  PressKey("End");

  // Another program's selection, pasted with the middle button where it is pressed (after the
  // text), and its clipboard with Shift+Insert.
  const Capture before = Still(field);
  Offer("primary", Utf8(L" 宜祭祀"));
  view_->Click(field.right - 4, (field.top + field.bottom) / 2, 2);
  EXPECT_TRUE(Changes(field, before)) << "the middle button pasted nothing";
  const Capture pasted = GrabScreen(field);
  Offer("clipboard", Utf8(L"吉"));
  view_->PressChord("Shift_L", "Insert");
  EXPECT_TRUE(Changes(field, pasted)) << "Shift+Insert pasted nothing";
  Save(field, "pasted");
  PressKey("Return");
  const std::string expected = Utf8(L"tea at 3pm 宜祭祀吉");
  EXPECT_TRUE(WaitUntil(
      [&] {
        const auto notes = StoredNotes();
        return std::find(notes.begin(), notes.end(), expected) != notes.end();
      },
      kStepMs))
      << "stored: " << (StoredNotes().empty() ? std::string() : StoredNotes().back());
}

TEST_F(Editing, ALongSurnameShowsCleanTextAtEveryScrollPosition) {
  UseServers(Servers::kDown);
  StartProgram();
  const RECT item{kOwnerItem.x - 60, kOwnerItem.y - 8, kOwnerItem.x + 60, kOwnerItem.y + 8};
  const Capture noMenu = Grab(item);
  ClickWindow(kMenuButton.x, kMenuButton.y);
  ASSERT_TRUE(WaitForChange(item, noMenu, kStepMs)) << "the menu did not open";
  ClickWindow(kOwnerItem.x, kOwnerItem.y);
  const RECT dialog = WaitForProgramWindowNamed(L"修改主人信息", kStepMs);
  ASSERT_GT(dialog.right, dialog.left) << "the owner dialog did not open";
  Still(dialog);
  const RECT field{dialog.left + kSurnameField.left, dialog.top + kSurnameField.top, dialog.left + kSurnameField.right,
                   dialog.top + kSurnameField.bottom};
  const Capture unfocused = GrabScreen(field);
  Click((field.left + field.right) / 2, (field.top + field.bottom) / 2);
  ASSERT_TRUE(WaitUntil([&] { return ChangedShare(GrabScreen(field), unfocused) > 0; }, kStepMs)) << "no focus";
  ASSERT_TRUE(WaitUntil([&] { return FocusContains(field.left, field.top); }, kStepMs));
  view_->PressChord("Control_L", "a");
  PressKey("BackSpace");
  // The first characters, which fit: the field's clean picture of them.
  const std::wstring names = L"张王李赵刘陈杨黄周吴徐孙胡朱高林何郭马罗梁宋郑谢韩";
  auto keysyms = [](const std::wstring& text) {
    std::vector<std::string> out;
    for (wchar_t c : text) {
      char name[16];
      std::snprintf(name, sizeof name, "U%04X", static_cast<unsigned>(c));
      out.emplace_back(name);
    }
    return out;
  };
  const Capture cleared = Still(field);
  view_->TypeKeysyms(keysyms(names));
  ASSERT_TRUE(Changes(field, cleared)) << "nothing typed";
  Save(field, "surname-end");
  // The start of the text as it is drawn when the text changes there (a letter typed at the start
  // and taken back): the field's clean picture of that scroll position.
  PressKey("Home");
  Still(field);
  PressKey("a");
  Still(field);
  PressKey("BackSpace");
  const Capture start = Still(field);
  Save(field, "surname-start");
  // To the end and back, twice: each time the start as drawn cleanly, never the glyphs of both
  // positions over each other.
  for (int round = 0; round < 2; ++round) {
    PressKey("End");
    EXPECT_TRUE(Changes(field, start)) << "round " << round << ": End moved nothing";
    PressKey("Home");
    EXPECT_TRUE(LooksLike(field, start)) << "round " << round << ": " << ChangedShare(GrabScreen(field), start);
    Save(field, "surname-home-" + std::to_string(round));
  }
}

}  // namespace
}  // namespace apptest
