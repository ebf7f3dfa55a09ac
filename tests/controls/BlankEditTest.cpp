// The fill-in-the-blank edit in the demo dialog, typed into with real key presses: the blank keeps
// its length, typing lands on the first "_", Backspace and Delete leave a full blank, a full blank
// takes nothing more, the sentence around the blank never changes, arrows are swallowed, and Check.
#include <memory>

#include "ControlsFixture.h"
#include "PictureDemoDialog.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

class BlankEditTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    app_ = std::make_unique<CWinApp>(L"almanac");  // the program's message filter: keys pass PreTranslateMessage
    ASSERT_TRUE(demo_.Create(IDD_PICTURE_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pw::PaintPending();
  }
  void TearDown() override {
    demo_.DestroyWindow();
    app_.reset();
    ControlsTest::TearDown();
  }
  // Each character as a key press whose character follows, as a keyboard types it.
  static void Type(const std::wstring& text) {
    for (wchar_t ch : text) {
      if (ch > 0x7f) {  // through an input method: the character alone
        pw::InjectText(std::wstring(1, ch));
        continue;
      }
      const UINT vk = (ch >= L'a' && ch <= L'z') ? static_cast<UINT>(ch - L'a' + 'A') : static_cast<UINT>(ch);
      pw::InjectKey(vk, true, true);
      pw::InjectText(std::wstring(1, ch));
      pw::InjectKey(vk, false);
    }
    pw::PumpPending();
  }
  static void Press(UINT vk) {
    pw::InjectKeyPress(vk);
    pw::PumpPending();
  }
  static std::wstring Text(CWnd& edit) { return wintest::TextOfWindow(edit); }
  std::unique_ptr<CWinApp> app_;
  PictureDemoDialog demo_;
};

TEST_F(BlankEditTest, WordModeFillsTheBlankLetterByLetterAndKeepsItsLength) {
  CEngComULEdit& edit = demo_.word;
  ASSERT_EQ(edit.SetWordMode(L"test"), 0);
  EXPECT_EQ(edit.Mode(), CEngComULEdit::kModeWord);
  EXPECT_EQ(Text(edit), L"____");
  edit.SetFocus();
  const struct {
    const wchar_t* keys;  // typed text, or "\b" for Backspace and "\x7f" for Delete
    const wchar_t* shown;
    int check;
  } steps[] = {
      {L"te", L"te__", -1},
      {L"\b", L"t___", -1},
      {L"\x7f", L"t___", -1},
      {L"es", L"tes_", -1},
      {L"t", L"test", 0},
      {L"x", L"test", 0},  // a full blank takes nothing more
      {L"\b", L"tes_", -1},
      {L"T", L"tesT", -1},  // case counts
  };
  for (const auto& s : steps) {
    if (s.keys[0] == L'\b')
      Press(VK_BACK);
    else if (s.keys[0] == 0x7f)
      Press(VK_DELETE);
    else
      Type(s.keys);
    EXPECT_EQ(Text(edit), s.shown) << s.shown;
    EXPECT_EQ(edit.Check(), s.check) << s.shown;
  }
}

TEST_F(BlankEditTest, SentenceModeBlanksTheFirstOccurrenceAndKeepsTheSentence) {
  CEngComULEdit& edit = demo_.sentence;
  ASSERT_EQ(edit.SetSentenceMode(L"cat", L"the cat saw a cat"), 0);
  EXPECT_EQ(Text(edit), L"the ___ saw a cat");
  EXPECT_EQ(edit.Check(), -1);
  edit.SetFocus();
  Type(L"ca");
  EXPECT_EQ(Text(edit), L"the ca_ saw a cat");
  Type(L"t");
  EXPECT_EQ(Text(edit), L"the cat saw a cat");
  EXPECT_EQ(edit.Check(), 0);
  // Keys at a full blank touch the sentence around it: those changes are undone.
  Press(VK_DELETE);
  EXPECT_EQ(Text(edit), L"the cat saw a cat");
  Type(L"s");
  EXPECT_EQ(Text(edit), L"the cat saw a cat");
  Press(VK_BACK);
  EXPECT_EQ(Text(edit), L"the ca_ saw a cat");
  EXPECT_EQ(edit.Check(), -1);
  // A text set from outside cannot break the sentence either.
  edit.SetWindowText(L"something else");
  EXPECT_EQ(Text(edit), L"the ca_ saw a cat");
}

TEST_F(BlankEditTest, TypingLandsInTheBlankEvenWhenTheSentenceHoldsUnderscores) {
  CEngComULEdit& edit = demo_.sentence;
  ASSERT_EQ(edit.SetSentenceMode(L"节气", L"file_name 的节气_表"), 0);
  EXPECT_EQ(Text(edit), L"file_name 的___表");
  edit.SetFocus();
  Type(L"节");
  EXPECT_EQ(Text(edit), L"file_name 的节__表");
  Type(L"q");
  EXPECT_EQ(Text(edit), L"file_name 的节q_表");
}

TEST_F(BlankEditTest, RefusedModesChangeNothing) {
  CEngComULEdit& edit = demo_.sentence;
  ASSERT_EQ(edit.SetWordMode(L"春分"), 0);
  const struct {
    const wchar_t* word;
    const wchar_t* sentence;
  } refused[] = {{L"", L"今天春分"}, {L"春分", L""}, {L"秋分", L"今天春分"}};
  for (const auto& r : refused) {
    EXPECT_EQ(edit.SetSentenceMode(r.word, r.sentence), -1) << r.word << "|" << r.sentence;
    EXPECT_EQ(edit.Mode(), CEngComULEdit::kModeWord);
    EXPECT_EQ(edit.AnswerLength(), 2);
    EXPECT_EQ(Text(edit), L"__");
  }
  EXPECT_EQ(edit.SetWordMode(L""), -1);
  EXPECT_EQ(Text(edit), L"__");
  // An edit in no mode checks nothing.
  EXPECT_EQ(demo_.disabled.Check(), -1);
}

TEST_F(BlankEditTest, ArrowKeysNeverMoveTheCaret) {
  for (CEngComULEdit* edit : {&demo_.word, &demo_.disabled}) {
    edit->EnableWindow(TRUE);
    edit->SetWindowText(L"abcdef");
    edit->SetFocus();
    edit->SetSel(3, 3);
    for (UINT vk : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
      Press(vk);
      int from = -1, to = -1;
      edit->GetSel(from, to);
      EXPECT_EQ(from, 3) << vk;
      EXPECT_EQ(to, 3) << vk;
    }
  }
  // In a blank edit the caret sits on the first "_" once any other key is pressed.
  ASSERT_EQ(demo_.word.SetWordMode(L"wind"), 0);
  demo_.word.SetFocus();
  Type(L"wi");
  Press(VK_HOME);
  Type(L"n");
  EXPECT_EQ(Text(demo_.word), L"win_");
}

TEST_F(BlankEditTest, WhiteOnBlackWithAGreyBorderAndADisabledLook) {
  ASSERT_EQ(demo_.word.SetWordMode(L"moon"), 0);
  ASSERT_EQ(demo_.sentence.SetSentenceMode(L"雨水", L"二十四节气里，立春之后是雨水，然后是惊蛰。"), 0);
  demo_.disabled.SetWordMode(L"off");
  demo_.word.SetFocus();
  Type(L"mo");
  demo_.sentence.SetFocus();
  Type(L"雨");
  pw::PaintPending();
  EXPECT_EQ(PixelAt(demo_.word, 0, 10), RGB(79, 79, 79));
  EXPECT_EQ(PixelAt(demo_.word, 110, 10), RGB(0, 0, 0));
  EXPECT_EQ(demo_.word.GetTextColor(), RGB(255, 255, 255));
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("blank-edit.png")));
}

}  // namespace
