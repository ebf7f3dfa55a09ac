#include "ui/RewardPage.h"

#include <string>

#include "platform/html/HtmlResources.h"

namespace ui {

namespace {

// UTF-8 whatever the narrow execution character set.
constexpr char8_t kPage[] = u8R"page(<html>
<head>
<style>
body { font-family: Tahoma, Arial; font-size: 14px; color: #000000; margin: 0; }
.Reward { width: 750px; text-align: left; }
.staticText { color: #000000; }
.line { border-top: 1px dashed #7F9DB9; margin-top: 20px; margin-bottom: 20px; }
.contentList { position: absolute; left: 0px; top: 72px; width: 745px; height: 310px; overflow: auto; font-size: 13px; }
.contentList p { margin: 4px 0px 4px 30px; }
#RespondContent { margin-left: 30px; }
#AskContent { margin: 6px 0px; }
textarea { width: 480px; height: 54px; font-size: 13px; }
.AddToNewResponse { font-size: 13px; padding: 4px 14px; border: 1px solid #7F9DB9; background-color: #F4EEDC; }
</style>
</head>
<body>
<div class="Reward">
<table>
<tr>
<td><textarea id="RewardTxt" rows="3" cols="60" style="color:#ACA899" onfocus="RewardTxtFocus(this)" onblur="RewardTxtBlur(this)">点击这里提交创意</textarea></td>
<td><button type="button" class="AddToNewResponse">提交</button></td>
</tr>
</table>
<div id="contentList" class="contentList">
<div class="staticText" ><div id="LoginName"style="float:left">用户</div><div id="AdviceTime" style="margin-left:400px;">分享于：</div></div>
<div id="AskContent">创意内容</div>
<div class="line"></div>
</div>
</div>
</body>
</html>
)page";

}  // namespace

void RegisterRewardPage() {
  platform::html::RegisterHtmlPage(kRewardPageId, std::string(reinterpret_cast<const char*>(kPage), sizeof(kPage) - 1));
}

}  // namespace ui
