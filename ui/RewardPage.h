#pragma once
// The idea board's page (HTML resource 157): a text area with its placeholder and a submit button
// above the list area "contentList".

namespace ui {

constexpr unsigned kRewardPageId = 157;
constexpr const wchar_t* kRewardPlaceholder = L"点击这里提交创意";
constexpr const char* kRewardPlaceholderColour = "#ACA899";

// Registers the page under its resource number.
void RegisterRewardPage();

}  // namespace ui
