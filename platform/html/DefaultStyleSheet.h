#pragma once
// The style every page starts from: the usual presentation of HTML elements (block and table
// display, heading sizes, list markers, link colours, hidden head elements).
namespace platform::html {
extern const char kDefaultStyleSheet[];
}
