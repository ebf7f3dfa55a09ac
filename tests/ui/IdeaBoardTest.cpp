// The idea board: the list HTML of ideas and answers (exact form, escaping, times, answers kept
// with their idea), the list loaded into the page over the fake program server when the page is
// ready, the placeholder of the text area, submitting with and without an account login, a
// failed post, a click on the submit button and beside it, opening the web board signed on (check
// code in memory only) or publicly, and a snapshot. The list and the post that a server keeps
// waiting leave the dialog running and show when they end; a dialog closed meanwhile ends cleanly.
// The idea typed and the submit button clicked by a person on a display: IdeaBoardOnScreenTest.cpp.
#include <fstream>
#include <thread>

#include "IdeaBoardFixture.h"
#include "MessageLoopProbe.h"
#include "online/SolClient.h"
#include "platform/base/CodePage.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/ShellExecute.h"
#include "platform/gdi/Gdi.h"
#include "platform/html/HtmlDom.h"
#include "platform/html/HtmlView.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "support/FakeHttpServer.h"
#include "support/DialogFoot.h"
#include "ui/CRewardDlg.h"
#include "ui/CRewardDlgTemplate.h"
#include "ui/IdeaBoardLink.h"
#include "ui/RewardListHtml.h"

using namespace uitest;
namespace fs = std::filesystem;
namespace pw = platform::win;
using platform::html::HtmlDom;

namespace {

std::string Gbk(const std::wstring& text) { return platform::WideToGbk(text); }

constexpr int kArrivalMs = 10000;  // deadline for a request to reach the server

SuggestEntry Idea(const std::wstring& user, const std::wstring& content, const std::wstring& time,
                  std::vector<std::pair<std::wstring, std::wstring>> answers) {
  SuggestEntry e{Gbk(user), Gbk(content), Gbk(time), {}};
  for (const auto& [text, at] : answers) e.vecReply.push_back({Gbk(text), Gbk(at)});
  return e;
}

TEST(RewardListHtmlTest, IdeasAnswersAndTheEmptyAnswerAreWrittenInTheirForm) {
  const std::wstring html = ui::BuildRewardListHtml(
      {Idea(L"张三", L"加个农历", L"2013-05-01T08:09:10.123", {{L"好的", L"2013-05-02T09:00:00"}}),
       Idea(L"李四", L"无", L"2013-06-01", {})});
  const std::wstring first =
      L"<div class=\"staticText\" >\t\t\t<div id=\"LoginName\"style=\"float:left\">张三</div>\t\t\t"
      L"<div id=\"AdviceTime\" style=\"margin-left:400px;\">分享于：2013-05-01  08:09:10</div>\t\t\t</div>\t\t\t"
      L"<div id=\"AskContent\">加个农历</div>\t\t\t"
      L"<div class=\"staticText\" ><p>回复于：2013-05-02  09:00:00</p></div>\t\t\t\t\t\t\t\t"
      L"<div id=\"RespondContent\">好的</div><br>\t\t\t<div class=\"line\"></div>";
  const std::wstring second =
      L"<div class=\"staticText\" >\t\t\t<div id=\"LoginName\"style=\"float:left\">李四</div>\t\t\t"
      L"<div id=\"AdviceTime\" style=\"margin-left:400px;\">分享于：2013-06-01</div>\t\t\t</div>\t\t\t"
      L"<div id=\"AskContent\">无</div>\t\t\t"
      L"<div class=\"staticText\" ><p>回复于：</p></div>\t\t\t\t\t\t\t<div id=\"RespondContent\"></div>"
      L"\t\t\t<div class=\"line\"></div>";
  EXPECT_EQ(html, first + second);
  EXPECT_EQ(ui::BuildRewardListHtml({}), L"");
}

TEST(RewardListHtmlTest, ServerTextsAreEscapedAndTimesTrimmed) {
  struct Case {
    std::wstring time, shown;
  };
  const Case times[] = {{L"2013-01-02T03:04:05.678", L"2013-01-02  03:04:05"},
                        {L"2013-01-02 03:04:05", L"2013-01-02 03:04:05"},
                        {L"T.T", L"  "},
                        {L".5", L""},
                        {L"", L""}};
  for (const Case& c : times) EXPECT_EQ(ui::RewardTime(c.time), c.shown) << platform::WideToUtf8(c.time);
  const std::wstring html = ui::BuildRewardListHtml(
      {Idea(L"<b>x</b>", L"a & \"b\" 'c' <script>", L"<t>", {{L"one&nbsp;two <i>&nbsp;</i>&amp;nbsp;", L"x"}})});
  EXPECT_NE(html.find(L">&lt;b&gt;x&lt;/b&gt;</div>"), std::wstring::npos);
  EXPECT_NE(html.find(L">a &amp; &quot;b&quot; &#39;c&#39; &lt;script&gt;</div>"), std::wstring::npos);
  EXPECT_NE(html.find(L"分享于：&lt;t&gt;"), std::wstring::npos);
  EXPECT_NE(html.find(L">one<br>two &lt;i&gt;<br>&lt;/i&gt;&amp;amp;nbsp;</div>"), std::wstring::npos);
  EXPECT_EQ(html.find(L"<b>"), std::wstring::npos);
}

TEST_F(IdeaBoardTest, TheListIsLoadedWhenThePageIsReadyEachIdeaWithItsOwnAnswers) {
  SetIdeas();
  SignIn();
  CRewardDlg dlg;
  Open(dlg);
  EXPECT_EQ(ListRequests(), 1u);
  EXPECT_EQ(Texts(dlg, "LoginName"), (std::vector<std::string>{"<b>bold</b>", "\xE6\x9D\x8E\xE5\x9B\x9B"}));
  EXPECT_EQ(Texts(dlg, "AskContent"), (std::vector<std::string>{"idea 0", "idea 1"}));
  EXPECT_EQ(Texts(dlg, "RespondContent"),
            (std::vector<std::string>{"answer 0.0", "answer 0.1", "answer 1.0", "answer 1.1"}));
  const auto times = Texts(dlg, "AdviceTime");
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(platform::Utf8ToWide(times[0]), L"分享于：2013-05-01  08:00:00");
  // No element was made from a server text.
  EXPECT_TRUE(dlg.View().View().Dom().FindByTag("b").empty());
  // "我的悬赏" is done; "查看更多" is enabled.
  EXPECT_FALSE(dlg.GetDlgItem(IDC_REWARD_MINE)->IsWindowEnabled());
  EXPECT_TRUE(dlg.GetDlgItem(IDC_REWARD_MORE)->IsWindowEnabled());
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(dlg.m_hWnd, Artifact("idea-board.png")));
  EXPECT_EQ(FootFaults(dlg.m_hWnd), "");
}

TEST_F(IdeaBoardTest, AFailedListRequestShowsAnEmptyList) {
  server_->Override("suggestanswer", testsupport::MakeReply(500));
  CRewardDlg dlg;
  Open(dlg);
  EXPECT_TRUE(Texts(dlg, "AskContent").empty());
  EXPECT_NE(dlg.View().GetElementById(L"contentList"), nullptr);
}

TEST_F(IdeaBoardTest, TheListAndThePostThatTheServerKeepsWaitingShowWhenTheyEnd) {
  SetIdeas();
  SignInPatiently();
  server_->Hold("suggestanswer");
  CRewardDlg dlg;
  Start(dlg);
  ASSERT_TRUE(server_->WaitHeld("suggestanswer", 1, kArrivalMs));
  EXPECT_TRUE(WindowTimerFires(dlg.m_hWnd));
  EXPECT_NE(Texts(dlg, "AskContent"), (std::vector<std::string>{"idea 0", "idea 1"}));
  EXPECT_TRUE(dlg.GetDlgItem(IDC_REWARD_MINE)->IsWindowEnabled());
  server_->Release("suggestanswer");
  Settle(dlg);
  EXPECT_EQ(Texts(dlg, "AskContent"), (std::vector<std::string>{"idea 0", "idea 1"}));
  EXPECT_FALSE(dlg.GetDlgItem(IDC_REWARD_MINE)->IsWindowEnabled());

  server_->Hold("suggestanswer");
  dlg.View().View().SetFieldValue("RewardTxt", L"慢慢来");
  dlg.View().Submit();
  ASSERT_TRUE(server_->WaitHeld("suggestanswer", 1, kArrivalMs));
  EXPECT_TRUE(WindowTimerFires(dlg.View().m_hWnd));
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_TRUE(server_->Suggestions().empty());
  const std::size_t before = ListRequests();
  server_->Release("suggestanswer");
  Settle(dlg);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"您的反馈已提交成功！\n可单击“查看更多”查看更多的评论。");
  ASSERT_EQ(server_->Suggestions().size(), 1u);
  EXPECT_EQ(platform::Utf8ToWide(server_->Suggestions()[0]), L"慢慢来");
  EXPECT_EQ(ListRequests(), before + 1);  // the list is loaded again after the post
}

TEST_F(IdeaBoardTest, ADialogClosedWhileThePostWaitsEndsCleanly) {
  SignInPatiently();
  CRewardDlg dlg;
  Open(dlg);
  server_->Hold("suggestanswer");
  dlg.View().View().SetFieldValue("RewardTxt", L"关窗也要送到");
  dlg.View().Submit();
  ASSERT_TRUE(server_->WaitHeld("suggestanswer", 1, kArrivalMs));
  // The server lets the post go whenever it likes; the dialog's end waits for it either way.
  std::thread server([this] { server_->Release("suggestanswer"); });
  dlg.DestroyWindow();
  server.join();
  Pump();
  EXPECT_TRUE(TakeBoxes().empty());
  ASSERT_EQ(server_->Suggestions().size(), 1u);
  EXPECT_EQ(platform::Utf8ToWide(server_->Suggestions()[0]), L"关窗也要送到");
}

TEST_F(IdeaBoardTest, ThePlaceholderGoesOnFocusAndComesBackWhenLeftEmpty) {
  CRewardDlg dlg;
  Open(dlg);
  HWND edit = TextAreaEdit(dlg);
  ASSERT_NE(edit, nullptr);
  // The colour the edit is given for its text.
  auto colour = [&] {
    HDC dc = CreateCompatibleDC(nullptr);
    ::SendMessageW(dlg.View().View().m_hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit));
    const COLORREF c = GetTextColor(dc);
    DeleteDC(dc);
    return c;
  };
  EXPECT_EQ(TextArea(dlg), L"点击这里提交创意");
  EXPECT_EQ(colour(), RGB(0xAC, 0xA8, 0x99));
  ::SetFocus(edit);
  Pump();
  EXPECT_EQ(TextArea(dlg), L"");
  EXPECT_EQ(colour(), RGB(0, 0, 0));
  ::SetFocus(dlg.m_hWnd);
  Pump();
  EXPECT_EQ(TextArea(dlg), L"点击这里提交创意");
  EXPECT_EQ(colour(), RGB(0xAC, 0xA8, 0x99));
  ::SetFocus(edit);
  ::SetWindowTextW(edit, L"想法");
  ::SetFocus(dlg.m_hWnd);
  Pump();
  EXPECT_EQ(TextArea(dlg), L"想法");
}

TEST_F(IdeaBoardTest, SubmittingNeedsAnAccountLoginAndAText) {
  CRewardDlg dlg;
  Open(dlg);
  dlg.View().View().SetFieldValue("RewardTxt", L"一个想法");
  dlg.View().Submit();  // not signed in
  ASSERT_EQ(TakeBoxes().at(0).text, L"请登录后再提交创意！");
  ASSERT_EQ(client_->LoginByJson(L"{\"UserTabName\":\"T1\",\"User\":\"alice\",\"uid\":123456,\"sysDate\":\"\",\"sid\":\"S1\"}"), 1);
  dlg.View().Submit();  // signed in, but not by an account login
  ASSERT_EQ(TakeBoxes().at(0).text, L"请登录后再提交创意！");
  EXPECT_TRUE(server_->Suggestions().empty());

  SignIn();
  for (const wchar_t* text : {L"", L"点击这里提交创意"}) {
    dlg.View().View().SetFieldValue("RewardTxt", text);
    dlg.View().Submit();
    Settle(dlg);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"内容不能为空！");
    EXPECT_EQ(boxes[0].caption, L"提示");
  }
  const std::size_t before = ListRequests();
  dlg.View().View().SetFieldValue("RewardTxt", L"加上<节气>提醒");
  dlg.View().Submit();
  Settle(dlg);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"您的反馈已提交成功！\n可单击“查看更多”查看更多的评论。");
  ASSERT_EQ(server_->Suggestions().size(), 1u);
  EXPECT_EQ(platform::Utf8ToWide(server_->Suggestions()[0]), L"加上<节气>提醒");
  EXPECT_EQ(ListRequests(), before + 1);  // the list is loaded again

  server_->Override("suggestanswer", testsupport::MakeReply(500));
  dlg.View().Submit();
  Settle(dlg);
  EXPECT_EQ(TakeBoxes().at(0).text, L"提交失败！");
  EXPECT_EQ(TextArea(dlg), L"加上<节气>提醒");
}

TEST_F(IdeaBoardTest, AMouseClickOnTheSubmitButtonSubmits) {
  CRewardDlg dlg;
  Open(dlg);
  pw::PaintPending();
  // The button stands right of the text area, at its middle: found on the screen by its border, as
  // the eye finds it.
  platform::html::HtmlView& view = dlg.View().View();
  RECT area;
  ASSERT_TRUE(view.GetElementBox("RewardTxt", area));
  POINT probe{area.right, (area.top + area.bottom) / 2};
  view.ClientToScreen(&probe);
  const COLORREF border = RGB(0x7F, 0x9D, 0xB9);
  int found = -1;
  for (int dx = 0; dx < 60 && found < 0; ++dx)
    if (UiTest::Near(pw::ScreenPixel(POINT{probe.x + dx, probe.y}), border, 8)) found = probe.x + dx;
  ASSERT_GE(found, 0) << "no button right of the text area";
  const POINT button{found + 12, probe.y};
  EXPECT_TRUE(UiTest::Near(pw::ScreenPixel(button), RGB(0xF4, 0xEE, 0xDC), 8));

  pw::InjectClick(button);  // not signed in
  Pump();
  ASSERT_EQ(TakeBoxes().at(0).text, L"请登录后再提交创意！");
  SignIn();
  view.SetFieldValue("RewardTxt", L"点一下就提交");
  pw::InjectClick(button);
  Pump();
  Settle(dlg);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"您的反馈已提交成功！\n可单击“查看更多”查看更多的评论。");
  ASSERT_EQ(server_->Suggestions().size(), 1u);
  EXPECT_EQ(platform::Utf8ToWide(server_->Suggestions()[0]), L"点一下就提交");
  // A click beside the button, on the page's blank, submits nothing.
  const POINT blank{button.x + 120, button.y};
  RECT viewRect;
  view.GetWindowRect(&viewRect);
  ASSERT_TRUE(::PtInRect(&viewRect, blank));
  pw::InjectClick(blank);
  Pump();
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(server_->Suggestions().size(), 1u);
}

TEST_F(IdeaBoardTest, TheWebBoardOpensSignedOnForAnAccountAndPubliclyOtherwise) {
  const std::wstring host = platform::Utf8ToWide(board_.BaseUrl()) + L"/idea";
  const std::wstring publicPage = host + L"/Detail.aspx?subjectID=661";
  EXPECT_EQ(ui::IdeaBoardPublicPage(), publicPage);
  auto lastShell = [] {
    const auto calls = platform::RecordedShellCalls();
    return calls.empty() ? std::wstring() : calls.back().file;
  };
  ui::OpenIdeaBoard(client_.get());  // not signed in
  EXPECT_EQ(lastShell(), publicPage);
  EXPECT_EQ(board_.RequestCount(), 0u);

  SignIn();
  board_.Reply(testsupport::MakeReply(200, "c0de&x=1 #"));
  CRewardDlg dlg;
  Open(dlg);
  dialogsContext_->SetStateFlag(5);
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REWARD_MORE, BN_CLICKED), 0);
  EXPECT_EQ(dialogsContext_->GetStateFlag(), 1);
  ASSERT_EQ(board_.RequestCount(), 1u);
  EXPECT_EQ(board_.LastRequest().target, "/idea/Api/ApiGuid.aspx?uin=123456");
  // The account digest is MD5 of "alice"; the code cannot add parameters to the address.
  EXPECT_EQ(lastShell(), host + L"/Api/ApiLoginCheck.aspx?subjectId=661&uin=123456&account="
                                L"6384e2b2184bcbf58eccf10ca7a6563c&checkcode=c0de%26x%3D1%20%23");
  EXPECT_EQ(platform::RecordedShellCalls().back().verb, L"open");
  EXPECT_FALSE(fs::exists("/Guid.txt"));

  board_.Reply(testsupport::MakeReply(404, "nope"));
  ui::OpenIdeaBoard(client_.get());
  EXPECT_EQ(lastShell(), publicPage);
  EXPECT_EQ(board_.RequestCount(), 2u);
}

}  // namespace
