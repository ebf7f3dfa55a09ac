#include "ui/HlResultPage.h"

#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "platform/html/HtmlResources.h"
#include "platform/html/HtmlView.h"

namespace ui {

namespace {

constexpr const char* kPictureFolder = "html/";

// The page as it ships: XHTML 1.0 Transitional, UTF-8. The script's function is carried out by
// ChangeBodyBackground; the page keeps it so it still reads as the page it is.
constexpr const char kPage[] = R"PAGE(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8" />
<title>黄历查询结果</title>
<style type="text/css">
html { overflow: auto; scrollbar-highlight-color: #892000; scrollbar-shadow-color: #892000;
       scrollbar-3dlight-color: #892000; scrollbar-track-color: #e7d0ae; }
body { margin: 0; padding: 0; font-family: "宋体"; font-size: 12px;
       background-image: url(底板.png); background-attachment: fixed; }
#ShowBkUp { position: absolute; left: 0; top: 0; right: 0; background-attachment: fixed; }
#hl_result { margin: 8px 10px 10px 10px; }
.hlTitle { color: #582709; font-size: 13px; font-weight: bold; margin-bottom: 8px; line-height: 19px; }
.hlTable { font-size: 13px; color: #3a2410; line-height: 20px; }
.term { display: inline-block; white-space: nowrap; vertical-align: top; }
.Yi { margin-right: 20px; color: green; }
.Ji { margin-right: 20px; color: red; vertical-align: top; }
.OutShow { color: green; }
.line { margin-top: 5px; margin-bottom: 5px; border-bottom: 1px dashed #795022; }
</style>
</head>
<body id="bodyBg" background="底板.png">
<div id="ShowBkUp">
<div id="hl_result"><div class="hlTitle">黄历查询传统词<span class="OutShow">"嫁娶"</span>，现代理解也是<span class="OutShow">"结婚典礼"</span>意思 其结果&nbsp;&nbsp;&nbsp;&nbsp;<b>0个</b></div></div>
</div>
<script type="text/javascript">
function changebodyBg(image, imageBk) {
  var body = document.getElementById("bodyBg");
  if (body) body.style.backgroundImage = "url(" + image + ")";
  var sheet = document.getElementById("ShowBkUp");
  if (sheet) {
    sheet.style.height = "auto";
    sheet.style.width = "auto";
    if (sheet.offsetHeight <= 336) { sheet.style.height = "336px"; sheet.style.width = "275px"; }
    else sheet.style.height = "auto";
    sheet.style.backgroundImage = "url(" + imageBk + ")";
  }
}
changebodyBg("底板3.jpg", "底板.png");
</script>
</body>
</html>
)PAGE";

// A CSS url() of an address: quoted, so blanks and brackets in a path stay inside it.
std::string CssUrl(const std::wstring& address) {
  std::string quoted;
  for (char c : platform::WideToUtf8(address)) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return "url(\"" + quoted + "\")";
}

}  // namespace

void RegisterHlResultPage() {
  platform::html::RegisterHtmlPage(IDR_HTML_HL_RESULT, kPage);
  // The page's two pictures are drawn with the skin into html/ of the program folder and reached
  // by the page under their bare names.
  for (const wchar_t* picture : {kPageSheetPicture, kPageDefaultBackground}) {
    const std::string name = platform::WideToUtf8(picture);
    std::string bytes;
    if (platform::html::LoadPageResource(std::string(kPictureFolder) + name, platform::ProgramFolder().string(), bytes))
      platform::html::RegisterHtmlFile(name, std::move(bytes));
  }
}

bool ChangeBodyBackground(platform::html::HtmlView& view, const std::vector<std::wstring>& args) {
  if (args.size() != 2) return false;
  using platform::html::HtmlDom;
  if (platform::html::HtmlNode* body = view.GetElementById(kPageBodyId))
    HtmlDom::SetStyleProperty(*body, "background-image", CssUrl(args[0]));
  platform::html::HtmlNode* sheet = view.GetElementById(kPageSheetId);
  if (sheet) {
    // The sheet's picture changes no size, so it is set before the one layout that measures.
    HtmlDom::SetStyleProperty(*sheet, "height", "auto");
    HtmlDom::SetStyleProperty(*sheet, "width", "auto");
    HtmlDom::SetStyleProperty(*sheet, "background-image", CssUrl(args[1]));
  }
  view.Relayout();
  RECT box{};
  if (!sheet || !view.GetElementBox(kPageSheetId, box) || box.bottom - box.top > kSheetMinHeight) return true;
  sheet = view.GetElementById(kPageSheetId);
  HtmlDom::SetStyleProperty(*sheet, "height", std::to_string(kSheetMinHeight) + "px");
  HtmlDom::SetStyleProperty(*sheet, "width", std::to_string(kSheetMinWidth) + "px");
  view.Relayout();
  return true;
}

}  // namespace ui
