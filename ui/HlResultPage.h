#pragma once
// The search result page (HTML resource 103) and its page function changebodyBg, which the page's
// host implements natively, since pages run no script.
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform::html {
class HtmlView;
}

namespace ui {

constexpr UINT IDR_HTML_HL_RESULT = 103;
// Ids of the page's elements.
constexpr const char* kPageBodyId = "bodyBg";
constexpr const char* kPageSheetId = "ShowBkUp";
constexpr const char* kPageResultId = "hl_result";
// The page's own background pair, which its load-time call sets before the program sets the user's.
constexpr const wchar_t* kPageDefaultBackground = L"底板3.jpg";
constexpr const wchar_t* kPageSheetPicture = L"底板.png";
// The sheet's least size, kept by a page no taller than it.
constexpr int kSheetMinWidth = 275;
constexpr int kSheetMinHeight = 336;

// Registers the page as HTML resource 103, with its pictures from the program folder.
void RegisterHlResultPage();

// changebodyBg(image, imageBk): the body's background becomes image; the sheet "ShowBkUp" takes its
// natural size, then at least 275 x 336 pixels when it is no taller than 336, with imageBk as its
// background. False when there are not two arguments.
bool ChangeBodyBackground(platform::html::HtmlView& view, const std::vector<std::wstring>& args);

}  // namespace ui
