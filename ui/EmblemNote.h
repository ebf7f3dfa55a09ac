#pragma once
// The emblem picture with a note beside it, as the first-start dialogs (login mode, first-run
// guide) draw them on their backgrounds: the picture in its own size, the note in brown 14-pixel
// 宋体 to its right, wrapped within the dialog, with 8 pixels between lines.
#include "platform/gdi/AfxDc.h"
#include "platform/gdi/AfxGdiObjects.h"
#include "platform/gdi/GdiPlus.h"

namespace ui {

constexpr const wchar_t* kEmblemPicture = L"Image/Normal/SolenHelp/知命.png";

// The note's font.
void MakeEmblemNoteFont(CFont& font);
// Draws the picture with its top left at (x, y) and the note from beside it to right; without a
// picture only the note, from x. Blanks and tabs ending a line of the note take no room. Returns
// the note's bottom. Lines end between phrases (at blanks and punctuation), never inside a word;
// lines (when given) receives the note with a line feed where each line ends.
int DrawEmblemNote(CDC* dc, Gdiplus::Image* picture, int x, int y, int right, CFont& font, const wchar_t* note,
                   CStringW* lines = nullptr);

}  // namespace ui
