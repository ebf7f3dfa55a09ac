/*
 * Keeps a password in masked heap cells while the edit window holds only asterisks. Typing arrives
 * through the window: the edit's update notification reaches OnEnUpdate, which compares the window
 * length with m_nShown, moves the difference into or out of the cells and writes the asterisks
 * back. The on-screen keyboard and SetPassword go the other way, changing the cells first and the
 * window after. Both paths rely on m_nShown matching the cell count before the window text is set,
 * and on no selection being left standing. Outside secure mode the window text itself is the
 * password.
 */
#include "controls/CEngComSecureEdit.h"

#include <cstring>
#include <cwchar>
#include <new>
#include <random>

#include "platform/win/WinKeys.h"

namespace {

// The keyboard button: this much narrower edit, this far in from the right, this high.
constexpr int kButtonRoom = 24;
constexpr int kButtonWidth = 22;
constexpr int kButtonHeight = 16;

// explicit_bzero is used because a plain memset just before a delete may be optimised away.
void Wipe(void* buffer, std::size_t size) {
  if (buffer && size) explicit_bzero(buffer, size);
}

}  // namespace

CEngComSecureEdit::CEngComSecureEdit() {
  SetBKColor(RGB(255, 255, 255));
  SetBorderColor(RGB(0, 159, 227));
  SetTextColor(RGB(0, 0, 0));
  // The key comes from the system's random source, not from a generator seeded with the time.
  m_pKey = new std::uint16_t[kKeyLength];
  std::random_device source;
  for (int i = 0; i < kKeyLength; ++i) m_pKey[i] = static_cast<std::uint16_t>(source());
}

CEngComSecureEdit::~CEngComSecureEdit() {
  _DeleteAll();
  Wipe(m_pKey, sizeof(std::uint16_t) * kKeyLength);
  delete[] m_pKey;
}

BOOL CEngComSecureEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT editId, UINT buttonId) {
  // PreSubclassWindow runs inside CEdit::Create; the flag stops it from making the button there
  // under the fixed subclass id.
  m_bCreating = true;
  const BOOL made = CEdit::Create(style, rect, parent, editId);
  m_bCreating = false;
  if (!made) return FALSE;
  return LayOutButton(buttonId);
}

void CEngComSecureEdit::PreSubclassWindow() {
  ModifyStyle(WS_BORDER, 0);
  CSkinEdit::PreSubclassWindow();
  // A window made by Create gets its button there, with the id it was given.
  if (!m_bCreating) LayOutButton(kSubclassButtonId);
}

BOOL CEngComSecureEdit::LayOutButton(UINT buttonId) {
  // Each full pass narrows the edit by kButtonRoom, so a second call must end here or the edit
  // would shrink again.
  if (m_button.GetSafeHwnd()) return TRUE;
  CWnd* parent = GetParent();
  if (!parent) return FALSE;
  CRect edit;
  GetWindowRect(&edit);
  parent->ScreenToClient(&edit);
  if (edit.Width() == 0 && edit.Height() == 0) return FALSE;
  const int h = edit.Height();
  SetWindowPos(nullptr, 0, 0, edit.Width() - kButtonRoom, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The rectangle still holds the edit's size from before the narrowing. An edit from x 10 to 210,
  // 24 high at y 0, now ends at 186, and the button takes x 188 to 210 and y 4 to 20, which leaves
  // a gap of 2.
  const CRect place(edit.right - kButtonWidth, edit.top + (h - kButtonHeight) / 2, edit.right,
                    edit.top + (h + kButtonHeight) / 2);
  m_nButtonId = buttonId;
  m_button.SetTypingOwner(this);
  if (!m_button.Create(L"", WS_CHILD | WS_VISIBLE, place, parent, buttonId)) return FALSE;
  m_button.SetPic(CStringW(L"/Controls/SecureEdit/小键盘-1.png"), CStringW(L"/Controls/SecureEdit/小键盘-2.png"),
                  CStringW(L"/Controls/SecureEdit/小键盘-1.png"), CStringW(L"/Controls/SecureEdit/小键盘-1.png"));
  m_button.SetAutoSize(1);
  m_button.QuiteTransparent(true);
  LOGFONTW lf{};
  lf.lfHeight = 12;
  std::wcscpy(lf.lfFaceName, L"宋体");
  SetTextFont(lf);
  return TRUE;
}

CStringW CEngComSecureEdit::GetPwd() {
  if (!m_bSecure) {
    CStringW text;
    GetWindowText(text);
    return text;
  }
  wchar_t* password = GetPassword();
  if (!password) return CStringW();
  CStringW result(password);
  DeletePassword(password);
  return result;
}

void CEngComSecureEdit::SetPwd(CStringW password) {
  if (password.IsEmpty())
    SetWindowText(L"");
  else
    SetPassword(password.GetString());
}

wchar_t* CEngComSecureEdit::GetPassword() {
  if (!m_bSecure) {
    CStringW text;
    GetWindowText(text);
    auto* copy = new (std::nothrow) wchar_t[static_cast<std::size_t>(text.GetLength()) + 1];
    if (copy) std::wcscpy(copy, text.GetString());
    return copy;
  }
  auto* buffer = new (std::nothrow) wchar_t[m_cells.size() + 1];
  if (!buffer) return nullptr;
  // Only the copy is unmasked; the cells stay as they are. The key repeats after 16 positions, so
  // cell 17 uses key value 1.
  for (std::size_t i = 0; i < m_cells.size(); ++i)
    buffer[i] = static_cast<wchar_t>(*m_cells[i] ^ m_pKey[i % kKeyLength]);
  buffer[m_cells.size()] = 0;
  return buffer;
}

void CEngComSecureEdit::DeletePassword(wchar_t* password) { _DeleteTPtr(password, 1, 1); }

void CEngComSecureEdit::SetPassword(const wchar_t* text) {
  if (!m_bSecure) {
    SetWindowText(text ? text : L"");
    return;
  }
  _DeleteAll();
  if (!text) {
    SetWindowText(L"");
    return;
  }
  _InsertCharacters(0, text, static_cast<UINT>(std::wcslen(text)));
  Update();
}

void CEngComSecureEdit::EnableSecureMode(BOOL secure) {
  _DeleteAll();
  m_bSecure = secure != FALSE;
}

// XOR with the same key undoes itself, so one routine serves both ways: 0x0041 with key value
// 0x1234 gives 0x1275, and a second pass gives 0x0041 again. Calls must therefore come in pairs
// around a change.
void CEngComSecureEdit::_EncryptBuffer(int) {
  for (std::size_t i = 0; i < m_cells.size(); ++i) *m_cells[i] ^= m_pKey[i % kKeyLength];
}

void CEngComSecureEdit::_InsertCharacters(UINT pos, const wchar_t* text, UINT n) {
  if (!text || n == 0 || pos > m_cells.size()) return;
  // The mask depends on a cell's position. Inserting one cell at 2 moves the old cell 2 to
  // position 3, where another key value applies, so everything is unmasked first and masked again
  // at its new place.
  _EncryptBuffer(0);
  std::vector<std::uint16_t*> fresh;
  fresh.reserve(n);
  for (UINT i = 0; i < n; ++i) fresh.push_back(new std::uint16_t(static_cast<std::uint16_t>(text[i])));
  m_cells.insert(m_cells.begin() + pos, fresh.begin(), fresh.end());
  _EncryptBuffer(0);
}

void CEngComSecureEdit::_DeleteCharacters(UINT pos, UINT n) {
  // The sum is made in size_t so that it cannot wrap at the range of UINT. A range reaching past
  // the end is refused whole, not shortened.
  if (static_cast<std::size_t>(pos) + n > m_cells.size()) return;
  _EncryptBuffer(0);
  for (UINT i = pos; i < pos + n; ++i) {
    Wipe(m_cells[i], sizeof(std::uint16_t));
    delete m_cells[i];
  }
  m_cells.erase(m_cells.begin() + pos, m_cells.begin() + pos + n);
  _EncryptBuffer(0);
}

// Resetting m_nShown matters to callers that empty the window next: OnEnUpdate then finds length 0
// equal to 0 and returns at once.
void CEngComSecureEdit::_DeleteAll() {
  for (std::uint16_t* cell : m_cells) {
    Wipe(cell, sizeof(std::uint16_t));
    delete cell;
  }
  m_cells.clear();
  m_nShown = 0;
}

void CEngComSecureEdit::Update() {
  // The count is set before the text, because the text change can call OnEnUpdate, which must see
  // equal lengths and leave the new cells alone.
  m_nShown = static_cast<int>(m_cells.size());
  if (GetSafeHwnd()) SetWindowText(CStringW(L'*', m_nShown));
}

// Collapses a selection to its start. OnEnUpdate knows only the caret and the change in length, so
// typing one character over three selected ones would look like a plain loss of two.
void CEngComSecureEdit::_ClearSelection() {
  if (!m_bSecure || !GetSafeHwnd()) return;
  int start = 0, end = 0;
  GetSel(start, end);
  if (start != end) SetSel(start, start);
}

void CEngComSecureEdit::_SetMemoryEx(void* buffer, int value, UINT size) {
  if (buffer && size) std::memset(buffer, value, size);
}

// The array flag must match how the memory was allocated, and with all set the text must be
// null-terminated, since its length decides how much is wiped.
void CEngComSecureEdit::_DeleteTPtr(wchar_t* text, int array, int all) {
  if (!text) return;
  Wipe(text, sizeof(wchar_t) * (all ? std::wcslen(text) : 1));
  if (array)
    delete[] text;
  else
    delete text;
}

void CEngComSecureEdit::InsertOneChar(const wchar_t* text) {
  if (!text || !*text) return;
  int start = 0, end = 0;
  GetSel(start, end);
  if (start != end) return;
  if (!m_bSecure) {
    const wchar_t one[2] = {text[0], 0};
    ReplaceSel(one);
    return;
  }
  _InsertCharacters(static_cast<UINT>(start), text, 1);
  Update();
  // Setting the window text in Update loses the caret position, so it is put behind the new
  // character.
  SetSel(start + 1, start + 1);
}

void CEngComSecureEdit::DeleteOneChar() {
  int start = 0, end = 0;
  GetSel(start, end);
  if (start <= 0) return;
  if (!m_bSecure) {
    SetSel(start - 1, start);
    ReplaceSel(L"");
    return;
  }
  _DeleteCharacters(static_cast<UINT>(start - 1), 1);
  Update();
  SetSel(start - 1, start - 1);
}

// Works out an edit from lengths and caret. With three asterisks and x typed at position 1 the
// window holds "*x**": d is 1, the caret 2, from 1, so x becomes cell 1. Backspace at the end of
// three leaves length 2 and caret 2; d is -1 and cell 2 goes.
void CEngComSecureEdit::OnEnUpdate() {
  const int length = GetWindowTextLength();
  if (!m_bSecure) {
    m_nShown = length;
    return;
  }
  // Equal lengths mean the change came from this class writing its own asterisks, or that nothing
  // was added or removed.
  if (length == m_nShown) return;
  int caret = 0, end = 0;
  GetSel(caret, end);
  const int d = length - m_nShown;
  if (d < 0) {
    _DeleteCharacters(static_cast<UINT>(caret), static_cast<UINT>(-d));
  } else {
    CStringW text;
    GetWindowText(text);
    const int from = caret - d;
    if (from >= 0 && caret <= text.GetLength()) _InsertCharacters(static_cast<UINT>(from), text.GetString() + from, static_cast<UINT>(d));
    // The typed characters were in the window for a moment: the copy goes.
    Wipe(text.GetBuffer(), sizeof(wchar_t) * static_cast<std::size_t>(text.GetLength()));
    text.ReleaseBuffer(0);
  }
  // Must precede SetWindowText, which can re-enter this method; the nested call then stops at the
  // length comparison.
  m_nShown = static_cast<int>(m_cells.size());
  SetWindowText(CStringW(L'*', length));
  SetSel(caret, caret);
}

BOOL CEngComSecureEdit::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_COMMAND && HIWORD(wParam) == EN_UPDATE) OnEnUpdate();
  if (msg == WM_COMMAND && HIWORD(wParam) == EN_SETFOCUS) _ClearSelection();
  return CSkinEdit::OnChildNotify(msg, wParam, lParam, result);
}

LRESULT CEngComSecureEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_KEYDOWN: {
      const bool shift = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_LSHIFT) < 0 || GetKeyState(VK_RSHIFT) < 0;
      // In secure mode these keys empty the password instead of extending a selection.
      if ((wParam == VK_HOME || wParam == VK_END) && shift && m_bSecure) {
        _DeleteAll();
        SetWindowText(L"");
        SetSel(0, 0);
      }
      const LRESULT r = CSkinEdit::WindowProc(msg, wParam, lParam);
      _ClearSelection();
      return r;
    }
    case WM_KEYUP:
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: {
      // The base class goes first, since its handling may create the selection that is then
      // collapsed.
      const LRESULT r = CSkinEdit::WindowProc(msg, wParam, lParam);
      _ClearSelection();
      return r;
    }
    default:
      return CSkinEdit::WindowProc(msg, wParam, lParam);
  }
}
