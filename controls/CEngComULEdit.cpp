/*
 * Holds an edit's text to the shape of an exercise by repairing it after each change instead of
 * filtering input. The edit's EN_UPDATE comes back through OnChildNotify, which sends
 * UM_BLANK_REFORMAT to the edit itself; WindowProc then runs OnBlankReformat, which reads the
 * window text, has Reshaped correct it and writes it back if it differs. m_reformatting marks that
 * write so that it does not start another round. m_filled carries the last good blank from one
 * round to the next, and the caret is put on the blank before a key takes effect.
 */
#include "controls/CEngComULEdit.h"

#include "platform/win/WinKeys.h"

namespace {

constexpr COLORREF kBackground = RGB(0, 0, 0);
constexpr COLORREF kBorder = RGB(79, 79, 79);
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr wchar_t kBlankMark = L'_';

CStringW Blanks(int count) {
  CStringW blanks;
  for (int i = 0; i < count; ++i) blanks += kBlankMark;
  return blanks;
}

bool IsArrowKey(WPARAM key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

}  // namespace

CEngComULEdit::CEngComULEdit() {
  SetBKColor(kBackground);
  SetBorderColor(kBorder);
  SetTextColor(kText);
}

int CEngComULEdit::SetWordMode(CStringW word) {
  if (word.IsEmpty()) return -1;
  m_mode = kModeWord;
  m_answer = word;
  m_answerLength = word.GetLength();
  m_filled = Blanks(m_answerLength);
  SetOwnText(m_filled);
  if (GetSafeHwnd()) PutCaretOnBlank();
  return 0;
}

int CEngComULEdit::SetSentenceMode(CStringW word, CStringW sentence) {
  if (word.IsEmpty() || sentence.IsEmpty()) return -1;
  // A sentence without the word would leave the edit half switched: text, blank and sentence parts
  // from different exercises. It is refused whole instead.
  const int at = sentence.Find(word.GetString());
  if (at < 0) return -1;
  m_mode = kModeSentence;
  m_answer = word;
  m_answerLength = word.GetLength();
  m_sentence = sentence;
  // For "cat" in "A cat sat" the word is found at 2, so the prefix is "A ", the suffix " sat" and
  // the window shows "A ___ sat".
  m_prefix = sentence.Left(at);
  m_suffix = sentence.Mid(at + m_answerLength);
  m_filled = Blanks(m_answerLength);
  SetOwnText(m_prefix + m_filled + m_suffix);
  // Characters that come without a key press (an input method's) land in the blank too.
  if (GetSafeHwnd()) PutCaretOnBlank();
  return 0;
}

int CEngComULEdit::Check() {
  if (m_mode != kModeWord && m_mode != kModeSentence) return -1;
  CStringW text;
  GetWindowText(text);
  const CStringW expected = m_mode == kModeWord ? m_answer : m_prefix + m_answer + m_suffix;
  return text == expected ? 0 : -1;
}

// A letter typed at the first "_" pushes the blank one over its length, and the cut drops a "_"
// from the end: "c__" becomes "ca__", then "ca_".
CStringW CEngComULEdit::Fit(const CStringW& blank) const {
  if (blank.GetLength() >= m_answerLength) return blank.Left(m_answerLength);
  // A change that took several characters at once (a cut, a text set from outside) still leaves a
  // blank of full length.
  return blank + Blanks(m_answerLength - blank.GetLength());
}

CStringW CEngComULEdit::Reshaped(const CStringW& text) const {
  if (m_mode == kModeWord) return Fit(text);
  const int before = m_prefix.GetLength(), after = m_suffix.GetLength();
  // The length test keeps prefix and suffix from sharing characters: "A sat" starts with "A " and
  // ends with " sat", yet its 5 characters are fewer than the 6 needed.
  const bool sentenceKept = text.GetLength() >= before + after && text.Left(before) == m_prefix && text.Right(after) == m_suffix;
  if (!sentenceKept) return m_prefix + m_filled + m_suffix;
  return m_prefix + Fit(text.Mid(before, text.GetLength() - before - after)) + m_suffix;
}

void CEngComULEdit::SetOwnText(const CStringW& text) {
  if (!GetSafeHwnd()) return;
  m_reformatting = true;
  SetWindowText(text);
  m_reformatting = false;
}

void CEngComULEdit::OnBlankReformat() {
  if (m_mode != kModeWord && m_mode != kModeSentence) return;
  CStringW text;
  GetWindowText(text);
  const CStringW shaped = Reshaped(text);
  // Stored even when the text needs no rewriting, because Reshaped falls back on m_filled when the
  // sentence was damaged.
  m_filled = shaped.Mid(BlankStart(), m_answerLength);
  if (shaped == text) return;
  SetOwnText(shaped);
  PutCaretOnBlank();
}

void CEngComULEdit::PutCaretOnBlank() {
  CStringW text;
  GetWindowText(text);
  const int start = BlankStart(), end = start + m_answerLength;
  // Only the blank's own "_" count: the sentence around it may hold some too.
  int at = text.Find(kBlankMark, start);
  if (at < 0 || at >= end) at = end;
  SetSel(at, at);
  SendMessage(EM_SCROLLCARET);
}

BOOL CEngComULEdit::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd) {
    if (IsArrowKey(msg->wParam)) return TRUE;
    // Done before the key is turned into a character, so the character goes in at the blank
    // wherever a mouse click left the caret.
    if (m_mode == kModeWord || m_mode == kModeSentence) PutCaretOnBlank();
  }
  return CSkinEdit::PreTranslateMessage(msg);
}

void CEngComULEdit::OnSetFocus(CWnd* oldWnd) {
  CSkinEdit::OnSetFocus(oldWnd);
  ::HideCaret(m_hWnd);
}

BOOL CEngComULEdit::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_COMMAND && HIWORD(wParam) == EN_SETFOCUS) ::HideCaret(m_hWnd);
  if (msg == WM_COMMAND && HIWORD(wParam) == EN_UPDATE && (m_mode == kModeWord || m_mode == kModeSentence)) {
    if (m_reformatting)
      m_reformatting = false;  // the change was the edit's own
    else
      SendMessage(UM_BLANK_REFORMAT);
  }
  return CSkinEdit::OnChildNotify(msg, wParam, lParam, result);
}

LRESULT CEngComULEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == UM_BLANK_REFORMAT) OnBlankReformat();
  return CSkinEdit::WindowProc(msg, wParam, lParam);
}
