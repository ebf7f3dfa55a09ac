#pragma once
// Dialog templates written as C++ tables: the dialog's style, size in dialog units, caption and
// font, and one row per control (class, id, rectangle in dialog units, style, text). Templates are
// registered by id, as resources are found on the original platform.
#include <cstddef>

#include "platform/win/WinUser.h"

namespace platform::win {

struct DialogItem {
  const wchar_t* className;  // "Button", "Static", "Edit", ... or a registered class
  int id;
  short x, y, cx, cy;        // dialog units
  DWORD style;               // WS_CHILD is added
  const wchar_t* text;
  DWORD exStyle = 0;
};

struct DialogTemplate {
  int id;
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;  // dialog units; cx, cy size the client area
  const wchar_t* caption;
  const wchar_t* fontFace;  // with DS_SETFONT
  WORD pointSize;
  const DialogItem* items;
  std::size_t itemCount;
  const wchar_t* className = nullptr;  // null: the dialog class "#32770"
};

// Makes a template findable by its id; the table must outlive its use. A later registration of
// the same id replaces the earlier one.
void RegisterDialogTemplate(const DialogTemplate* tmpl);
const DialogTemplate* FindDialogTemplate(int id);

// Dialog base units (average character width, character height) of a dialog font, as the
// original platform measures them; without DS_SETFONT the system font's 8 x 16.
SIZE DialogBaseUnits(const wchar_t* face, int pointSize);
// Dialog units to pixels with given base units: x * cx / 4, y * cy / 8, rounded.
RECT DialogUnitsToPixels(const RECT& dlu, SIZE baseUnits);

}  // namespace platform::win

constexpr int DWLP_DLGPROC = static_cast<int>(sizeof(LRESULT));
constexpr int DWLP_USER = static_cast<int>(2 * sizeof(LRESULT));

// Creates a modeless dialog from a template: the window, then its controls in table order (which
// is the tab order), then WM_INITDIALOG; shown when the template has WS_VISIBLE.
HWND CreateDialogIndirectParamW(HINSTANCE instance, const platform::win::DialogTemplate* tmpl, HWND parent,
                                DLGPROC proc, LPARAM init);
HWND CreateDialogParamW(HINSTANCE instance, int templateId, HWND parent, DLGPROC proc, LPARAM init);
// Runs a modal dialog: the owner is disabled until EndDialog; returns EndDialog's result, -1 when
// the dialog cannot be created.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const platform::win::DialogTemplate* tmpl, HWND parent,
                                DLGPROC proc, LPARAM init);
LONG GetDialogBaseUnits();
