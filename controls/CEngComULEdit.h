#pragma once
// CEngComULEdit: an edit for fill-in-the-blank exercises. The blank is a row of "_" as long as the
// answer, alone (word mode) or inside a sentence (sentence mode). Every key puts the caret on the
// blank's first "_", so typing fills the blank letter by letter; after every change the edit
// rewrites its text so that the blank keeps its length and the sentence around it stays as it was.
// White text on black with a grey border; the caret is never shown.
#include "controls/CSkinEdit.h"

// Sent by the edit to itself when its text changed and must be brought back into shape.
constexpr UINT UM_BLANK_REFORMAT = WM_USER + 100;

class CEngComULEdit : public CSkinEdit {
 public:
  static constexpr int kModeNone = 100;
  static constexpr int kModeWord = 101;
  static constexpr int kModeSentence = 102;

  CEngComULEdit();

  // The blank alone, as many "_" as the word has characters; -1 (nothing changed) for an empty word.
  int SetWordMode(CStringW word);
  // The sentence with the word's first occurrence blanked; -1 (nothing changed) when either text is
  // empty or the sentence does not hold the word.
  int SetSentenceMode(CStringW word, CStringW sentence);
  // 0 when the blank holds exactly the answer (case counts), else -1; -1 outside the two modes.
  int Check();

  int Mode() const { return m_mode; }
  int AnswerLength() const { return m_answerLength; }

 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnSetFocus(CWnd* oldWnd) override;
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // Where the blank starts in the window text.
  int BlankStart() const { return m_mode == kModeSentence ? m_prefix.GetLength() : 0; }
  // The blank's text cut or padded with "_" to the answer's length.
  CStringW Fit(const CStringW& blank) const;
  // The window text brought back into shape: the blank refitted; in sentence mode a change outside
  // the blank (the sentence's own text touched) is undone.
  CStringW Reshaped(const CStringW& text) const;
  void OnBlankReformat();
  // Sets the window text as the edit's own change, which the reformat step lets pass.
  void SetOwnText(const CStringW& text);
  // The caret on the blank's first "_", or just after a full blank.
  void PutCaretOnBlank();

  int m_mode = kModeNone;
  int m_answerLength = 0;
  CStringW m_answer;
  CStringW m_sentence;
  CStringW m_prefix;
  CStringW m_suffix;
  CStringW m_filled;  // the blank as it stands after the last reformat
  bool m_reformatting = false;
};
