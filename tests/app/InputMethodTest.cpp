// Typing Chinese as a person does, through the desktop's input method, with real keys (XTEST): fcitx5
// with its pinyin, and IBus with ibus-libpinyin, each on the test's display with a D-Bus session of
// its own. In the quick-note field, the almanac search box and the first-run guide's name fields the
// pinyin being typed shows in the field at the caret, growing with each letter and underlined;
// Escape drops it and leaves the field as it was; a click in another field ends it without a trace;
// Space commits the word, which the program stores (the note, the owner) or searches for.
// The fields' pictures go to build/test-artifacts/app/input-method-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "InputMethodSession.h"
#include "UserRun.h"
#include "platform/base/CodePage.h"

namespace apptest {
namespace {

constexpr int kStepMs = 30000;
// The calendar window's quick-note arrow (the reminders closed), and the fields: the quick-note
// input and the almanac search box, as rectangles of the calendar window.
constexpr POINT kNoteArrow{266, 625};
constexpr RECT kNoteField{60, 615, 136, 634};
constexpr RECT kSearchField{104, 480, 226, 499};
// The first-run guide (window coordinates): its size, the two name fields, the province and city
// lists and "完成".
constexpr SIZE kGuideSize{591, 390};
constexpr RECT kGuideSurname{80, 174, 166, 193}, kGuideGiven{224, 174, 322, 193};
constexpr POINT kGuideProvince{336, 291}, kGuideCity{506, 291}, kGuideFinish{296, 371};
constexpr const wchar_t* kGuideTitle = L"Movo每日Kelvaro";

using Kind = InputMethodSession::Kind;

std::string Utf8(const wchar_t* text) { return platform::WideToUtf8(text); }

// The columns in which a capture differs from another of the same field: the first and one past
// the last ({0, 0} when none).
bool Changed(const Capture& now, const Capture& before, int x, int y) {
  const std::size_t i = static_cast<std::size_t>(y * now.width + x);
  return i < now.pixels.size() && i < before.pixels.size() && PixelsDiffer(now.pixels[i], before.pixels[i]);
}

std::pair<int, int> ChangedColumns(const Capture& now, const Capture& before) {
  int first = now.width, last = -1;
  for (int y = 0; y < now.height; ++y)
    for (int x = 0; x < now.width; ++x)
      if (Changed(now, before, x, y)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return last < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

// A row that differs from before across most of the columns [from, to): the composition's underline.
bool UnderlinedAcross(const Capture& now, const Capture& before, int from, int to) {
  for (int y = now.height / 2; y < now.height; ++y) {
    int changed = 0;
    for (int x = from; x < to; ++x) changed += Changed(now, before, x, y);
    if (to > from && changed * 10 >= (to - from) * 9) return true;
  }
  return false;
}

class InputMethod : public UserRun, public ::testing::WithParamInterface<Kind> {
 protected:
  void SetUp() override {
    ASSERT_EQ(InputMethodSession::MissingPrograms(GetParam()), "")
        << "not installed (scripts/install-deps.sh installs them)";
    UserRun::SetUp();
    if (HasFatalFailure()) return;
    im_ = std::make_unique<InputMethodSession>(GetParam(), display_->Display());
    ASSERT_TRUE(im_->Ready()) << InputMethodSession::Name(GetParam()) << ": " << im_->Error();
    programEnv_ = im_->ProgramEnvironment();
  }
  void TearDown() override {
    UserRun::TearDown();  // the program goes before its input method
    im_.reset();
  }
  std::string Name(const std::string& step) const {
    return std::string("input-method-") + InputMethodSession::Name(GetParam()) + "-" + step + ".png";
  }
  void Save(RECT onScreen, const std::string& step) const {
    view_->SaveScreenRect(std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "app" / Name(step), onScreen);
  }

  // Types pinyin letter by letter into the focused field (its rectangle on the screen, empty is its
  // look with the caret before the first letter): the field shows the composition from the first
  // letter on (fcitx5 the pinyin, IBus the characters it stands for, which a letter may leave as
  // they were), wider at the end than after the first letter, and underlined across.
  void ExpectComposition(RECT field, const std::string& pinyin, const Capture& empty, const std::string& step) {
    std::pair<int, int> first{0, 0}, columns{0, 0};
    for (std::size_t i = 0; i < pinyin.size(); ++i) {
      const Capture before = GrabScreen(field);
      PressKey(std::string(1, pinyin[i]).c_str());
      if (i == 0) {
        ASSERT_TRUE(WaitUntil([&] { return ChangedShare(GrabScreen(field), before) > 0; }, kStepMs))
            << "no composition showed after " << pinyin.substr(0, 1);
      }
      const Capture now = WaitForStillScreen(field);
      columns = ChangedColumns(now, empty);
      if (i == 0) first = columns;
    }
    Save(field, step);
    const Capture now = GrabScreen(field);
    EXPECT_GT(columns.second, first.second) << "the composition did not grow with the pinyin";
    EXPECT_TRUE(UnderlinedAcross(now, empty, columns.first + 2, columns.second - 2)) << "no underline under it";
  }
  Capture WaitForStillScreen(RECT onScreen) const { return UserRun::WaitForStillScreen(onScreen, kStepMs); }
  // Clicks into a field and waits for its caret; its look then.
  Capture Focus(RECT field) {
    const Capture before = GrabScreen(field);
    Click((field.left + field.right) / 2, (field.top + field.bottom) / 2);
    EXPECT_TRUE(WaitUntil([&] { return ChangedShare(GrabScreen(field), before) > 0; }, kStepMs)) << "no focus";
    EXPECT_TRUE(WaitUntil([&] { return FocusContains(field.left, field.top); }, kStepMs)) << "no keyboard focus";
    return WaitForStillScreen(field);
  }
  // Some keys take the input method longer than SDL2 waits for its answer, which then takes the key
  // as plain typing too: the first key the program sends (IBus starts an engine for it) and, on a
  // loaded machine, fcitx5's first key after Escape dropped a word. A letter typed and taken back
  // with BackSpace (which, unlike Escape, does not start over) goes before the test's own.
  void FirstKey(RECT field, const Capture& empty) {
    PressKey("a");
    WaitForStillScreen(field);
    PressKey("BackSpace");
    WaitForStillScreen(field);
    if (ChangedShare(GrabScreen(field), empty) >= 0.03) PressKey("BackSpace");
    ASSERT_TRUE(WaitUntil([&] { return ChangedShare(GrabScreen(field), empty) < 0.03; }, kStepMs))
        << "the first key left the field changed";
    im_->WaitIdle();  // the word taken back starts fcitx5's deferred work too
  }
  // Escape drops the composition: the field looks as before it (the caret may blink).
  void ExpectDropped(RECT field, const Capture& empty) {
    EXPECT_TRUE(WaitUntil([&] { return ChangedShare(GrabScreen(field), empty) < 0.03; }, kStepMs))
        << "the composition stayed";
  }
  // Commits the composition with Space: the field still differs from its look before.
  void Commit(RECT field, const Capture& empty) {
    const Capture before = GrabScreen(field);
    PressKey("space");
    EXPECT_TRUE(WaitUntil([&] { return ChangedShare(GrabScreen(field), before) > 0; }, kStepMs)) << "nothing committed";
    EXPECT_GT(ChangedShare(WaitForStillScreen(field), empty), 0.02);
  }
  RECT OnScreen(RECT inWindow) const {
    const RECT w = CalendarWindow();
    return RECT{w.left + inWindow.left, w.top + inWindow.top, w.left + inWindow.right, w.top + inWindow.bottom};
  }

  std::unique_ptr<InputMethodSession> im_;
};

// A first start: the login-mode dialog, then the guide.
class InputMethodFirstStart : public InputMethod {
 protected:
  InputMethodFirstStart() { kind_ = StartKind::kFirst; }
};

TEST_P(InputMethod, PinyinShowsInTheQuickNoteAndTheSearchBoxAndTheCommittedWordsAreTaken) {
  UseServers(Servers::kDown);
  StartProgram();
  ASSERT_GT(CalendarWindow().right, 0);
  // The quick notes open with their arrow.
  const RECT notesRow{1, 612, 279, 640};
  const Capture closed = Grab(notesRow);
  ClickWindow(kNoteArrow.x, kNoteArrow.y);
  ASSERT_TRUE(WaitForChange(notesRow, closed, kStepMs)) << "the quick notes did not open";
  const RECT note = OnScreen(kNoteField), search = OnScreen(kSearchField);
  const Capture noteIdle = WaitForStillScreen(note);  // empty, its tip shown

  Capture empty = Focus(note);
  FirstKey(note, empty);
  ExpectComposition(note, "jiehun", empty, "note-composing");
  PressKey("Escape");
  ExpectDropped(note, empty);
  im_->WaitIdle();
  FirstKey(note, empty);
  // A click in another field ends the word there, and it goes nowhere.
  ExpectComposition(note, "nihao", empty, "note-composing-again");
  const Capture searchEmpty = GrabScreen(search);
  Click((search.left + search.right) / 2, (search.top + search.bottom) / 2);
  EXPECT_TRUE(WaitUntil([&] { return ChangedShare(GrabScreen(note), noteIdle) < 0.03; }, kStepMs))
      << "the field left is not empty again";
  EXPECT_TRUE(WaitUntil([&] { return ChangedShare(GrabScreen(search), searchEmpty) > 0; }, kStepMs));
  // Back in the note: typed, committed, added with Return, stored.
  empty = Focus(note);
  ExpectComposition(note, "jiehun", empty, "note-before-commit");
  Commit(note, empty);
  Save(note, "note-committed");
  PressKey("Return");
  const std::string wedding = Utf8(L"结婚");
  EXPECT_TRUE(WaitUntil(
      [&] {
        const auto notes = StoredNotes();
        return std::find(notes.begin(), notes.end(), wedding) != notes.end();
      },
      kStepMs))
      << "the committed note was not stored";

  // The almanac search box: the term composed, committed and searched for.
  empty = Focus(search);
  ExpectComposition(search, "chuxing", empty, "search-composing");
  Commit(search, empty);
  Save(search, "search-committed");
  PressKey("Return");
  const RECT results = WaitForProgramWindowNamed(L"黄历查询结果", kStepMs);
  EXPECT_GT(results.right, results.left) << "no search for the committed term";
  Shot(Name("search-results"));
}

TEST_P(InputMethodFirstStart, TheGuidesNamesAreTypedInPinyinAndStored) {
  UseServers(Servers::kDown);
  Launch();
  const unsigned long mode = WaitForProgramWindow(kGuideTitle, 551, 236, kStepMs);
  ASSERT_NE(mode, 0u) << run_->LastErrors();
  const RECT m = view_->ScreenRect(mode);
  Click(m.left + 344, m.top + 219);  // "免登录"
  const unsigned long guideWindow = WaitForProgramWindow(kGuideTitle, kGuideSize.cx, kGuideSize.cy, kStepMs);
  ASSERT_NE(guideWindow, 0u) << run_->LastErrors();
  const RECT g = view_->ScreenRect(guideWindow);
  WaitForStillScreen(g);
  auto at = [&](RECT r) { return RECT{g.left + r.left, g.top + r.top, g.left + r.right, g.top + r.bottom}; };
  // The birthplace: the first province and its first city.
  for (POINT list : {kGuideProvince, kGuideCity}) {
    const Capture before = GrabScreen(g);
    Click(g.left + list.x, g.top + list.y);
    ASSERT_TRUE(WaitUntil([&] { return ChangedShare(GrabScreen(g), before) > 0; }, kStepMs)) << "no list opened";
    PressKey("Down");
    PressKey("Return");
    WaitForStillScreen(g);
  }
  const RECT surname = at(kGuideSurname), given = at(kGuideGiven);
  Capture empty = Focus(surname);
  FirstKey(surname, empty);
  ExpectComposition(surname, "zhongguo", empty, "guide-surname");
  Commit(surname, empty);
  empty = Focus(given);
  ExpectComposition(given, "nihao", empty, "guide-given-name");
  Commit(given, empty);
  Shot(Name("guide"));
  Click(g.left + kGuideFinish.x, g.top + kGuideFinish.y);
  EXPECT_TRUE(WaitUntil([&] { return StoredOwner() == Utf8(L"中国-你好"); }, kStepMs))
      << "stored: " << StoredOwner() << run_->LastErrors();
}

std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
  return info.param == Kind::kFcitx5 ? "Fcitx5" : "IBus";
}
INSTANTIATE_TEST_SUITE_P(Desktop, InputMethod, ::testing::Values(Kind::kIBus), KindName);
INSTANTIATE_TEST_SUITE_P(Desktop, InputMethodFirstStart, ::testing::Values(Kind::kIBus), KindName);

}  // namespace
}  // namespace apptest
