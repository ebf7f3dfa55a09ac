#pragma once
// CEngComSecureEdit: a password edit whose window shows one "*" per character while the characters
// live outside it, each in a heap cell of its own, masked with a random key; they are unmasked only
// into a temporary buffer that is wiped when the password has been read. A picture button at its
// right opens an on-screen keyboard (CSoftKeyBoard) typing into it. Selections never stay.
#include <cstdint>
#include <vector>

#include "controls/CSecureButton.h"
#include "controls/CSkinEdit.h"

class CEngComSecureEdit : public CSkinEdit {
 public:
  static constexpr int kKeyLength = 16;
  static constexpr UINT kSubclassButtonId = 0x63;

  // White with a blue border, black text; the key drawn from the system's random source.
  CEngComSecureEdit();
  // Wipes and frees every cell and the key.
  ~CEngComSecureEdit() override;
  CEngComSecureEdit(const CEngComSecureEdit&) = delete;
  CEngComSecureEdit& operator=(const CEngComSecureEdit&) = delete;

  // The edit, then its keyboard button at its right. FALSE when the edit cannot be made, its
  // rectangle is empty or the button cannot be made; TRUE when the button exists already.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT editId, UINT buttonId);
  // The password: unmasked from the cells in secure mode, else the window text.
  CStringW GetPwd();
  // A non-empty text becomes the password; an empty one empties the edit.
  void SetPwd(CStringW password);
  void SetBnID(UINT id) { m_nButtonId = id; }
  UINT GetBnID() const { return m_nButtonId; }

  // Typing from the keyboard: the first character at the caret / the character before the caret
  // removed; both only without a selection (insert) or after position 0 (delete).
  void InsertOneChar(const wchar_t* text);
  void DeleteOneChar();

  // For tests: the stored cells and the key they are masked with.
  int CellCount() const { return static_cast<int>(m_cells.size()); }
  std::uint16_t CellValue(int i) const { return *m_cells[static_cast<std::size_t>(i)]; }
  std::uint16_t KeyValue(int i) const { return m_pKey[i % kKeyLength]; }
  CSecureButton& KeyboardButton() { return m_button; }

 protected:
  // A new buffer of count + 1 characters with the password (the window text outside secure
  // mode); the caller frees it with DeletePassword. Null when memory runs out.
  wchar_t* GetPassword();
  void DeletePassword(wchar_t* password);
  void SetPassword(const wchar_t* text);
  void EnableSecureMode(BOOL secure);

  void _InsertCharacters(UINT pos, const wchar_t* text, UINT n);
  void _DeleteCharacters(UINT pos, UINT n);
  void _DeleteAll();
  // XORs every cell with the key value of its position: masks or unmasks all.
  void _EncryptBuffer(int unused);
  void _ClearSelection();
  // The window shows as many "*" as there are cells.
  void Update();
  static void _SetMemoryEx(void* buffer, int value, UINT size);
  // Wipes the whole string (all != 0) or its first character, then frees it as an array
  // (array != 0) or a single object.
  static void _DeleteTPtr(wchar_t* text, int array, int all);

  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // The reflected EN_UPDATE: the window's new characters go into cells, the window shows "*".
  void OnEnUpdate();
  // Places the keyboard button at the edit's right, once.
  BOOL LayOutButton(UINT buttonId);

  bool m_bSecure = true;
  bool m_bCreating = false;
  std::uint16_t* m_pKey = nullptr;
  std::vector<std::uint16_t*> m_cells;
  int m_nShown = 0;
  UINT m_nButtonId = 0;
  CSecureButton m_button;
};
