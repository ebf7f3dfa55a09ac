/*
 * Holds the built-in style rules as one CSS text. Being ordinary CSS, they follow its cascade: a
 * more specific selector wins, and among equals the later one does.
 */
#include "platform/html/DefaultStyleSheet.h"

namespace platform::html {

// The const array gets external linkage from the extern declaration in the header, so the include
// above is needed. The delimiter css lets the text contain a parenthesis followed by a quote
// without ending. Sizes in em follow the element's own font: from a base of 12 pixels, h1 is 24
// pixels high with margins of about 16. A list inside a list matches "ul ul" or "ol ul", which
// outweighs plain "ul" and gives circles and no vertical margins. Cells inherit their vertical
// alignment from the row, and the row from its group, which sets middle.
const char kDefaultStyleSheet[] = R"css(
html, body, div, p, address, blockquote, center, dl, dt, dd, form, fieldset, h1, h2, h3, h4, h5, h6,
hr, ol, ul, pre, header, footer, section, article, nav, aside, main, figure, figcaption, menu, dir
  { display: block; }
head, title, meta, link, style, script, noscript, template, base, param { display: none; }
li { display: list-item; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { font-weight: bold; text-align: center; }
img, input, textarea, select, button { display: inline-block; }
body { margin: 8px; }
p, dl, blockquote, figure, ul, ol, pre { margin-top: 1em; margin-bottom: 1em; }
dd { margin-left: 40px; }
ul, ol, menu, dir { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
h1 { font-size: 2em; margin-top: .67em; margin-bottom: .67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: .83em; margin-bottom: .83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: .83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: .67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }
b, strong { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
big { font-size: larger; }
small, sub, sup { font-size: smaller; }
sub { vertical-align: sub; }
sup { vertical-align: super; }
pre, tt, code, kbd, samp { font-family: monospace; }
pre { white-space: pre; }
textarea { white-space: pre-wrap; }
center { text-align: center; }
hr { border-style: inset; border-width: 1px; margin-top: .5em; margin-bottom: .5em; }
a[href] { color: #0000ee; text-decoration: underline; cursor: pointer; }
input, textarea { border: 1px solid #a0a0a0; background-color: #ffffff; }
)css";

}  // namespace platform::html
