#include "ui/DialogButtonLook.h"

namespace ui {

namespace {
constexpr const wchar_t* kButtonNormal = L"/Parvel/按钮-1.png";
constexpr const wchar_t* kButtonHover = L"/Parvel/按钮-2.png";
constexpr COLORREF kButtonTextColour = RGB(0x55, 0x2A, 0x00);
}  // namespace

void StyleDialogButton(CEngComButton& button, const LOGFONTW& font) {
  button.SetPic(CStringW(kButtonNormal), CStringW(kButtonHover), CStringW(kButtonHover), CStringW(kButtonHover));
  button.QuiteTransparent(true);
  button.SetTextFont(font);
  button.SetTextColor(kButtonTextColour);
}

}  // namespace ui
