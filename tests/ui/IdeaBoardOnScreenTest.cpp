// The idea board under a person's pointer and keyboard, on a display of its own: the idea typed
// into the text area and the submit button found on the screen and clicked; without an account
// login the click is refused, with one the typed text is posted. After a post, clicks on the page's
// blank and presses and releases of which only one is on the button post nothing; each click of a
// double click on the button posts.
#include <optional>

#include "IdeaBoardFixture.h"
#include "OnScreen.h"

namespace uitest {
namespace {

class IdeaBoardOnScreen : public OnScreen<IdeaBoardTest> {
 protected:
  void OpenOnScreen(CRewardDlg& dlg) {
    Open(dlg);
    ASSERT_TRUE(input_->WaitShown(dlg.m_hWnd));
  }
  // The submit button stands right of the text area, at its middle: found on the screen by its
  // border, as the eye finds it (the page gives it no name).
  std::optional<POINT> SubmitButton(CRewardDlg& dlg) {
    platform::html::HtmlView& view = dlg.View().View();
    RECT area;
    if (!view.GetElementBox("RewardTxt", area)) return std::nullopt;
    POINT probe{area.right, (area.top + area.bottom) / 2};
    view.ClientToScreen(&probe);
    const COLORREF border = RGB(0x7F, 0x9D, 0xB9);
    std::optional<POINT> found;
    input_->ServeUntil(
        [&] {
          for (int dx = 0; dx < 60; ++dx) {
            const std::uint32_t px = input_->View().ScreenPixel(probe.x + dx, probe.y);
            const COLORREF c = RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
            if (UiTest::Near(c, border, 8)) {
              found = POINT{probe.x + dx + 12, probe.y};
              return true;
            }
          }
          return false;
        },
        "the submit button's border on the screen");
    return found;
  }
  // Clicks the text area, types the idea one key a character and clicks the button: posted once.
  void PostByHand(CRewardDlg& dlg, POINT button, const std::wstring& idea) {
    HWND edit = TextAreaEdit(dlg);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(input_->TypeInto(edit, idea));
    EXPECT_EQ(TextArea(dlg), idea);
    const std::size_t posted = server_->Suggestions().size();
    const auto boxes = ClickForBox(button, "the box of the submit click");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"您的反馈已提交成功！\n可单击“查看更多”查看更多的评论。");
    ASSERT_EQ(server_->Suggestions().size(), posted + 1);
    EXPECT_EQ(platform::Utf8ToWide(server_->Suggestions().back()), idea);
  }
  // Clicks the button as a witness that every click made before it has been handled (the display
  // delivers them in order), lets every post end and gives the boxes seen since the last look.
  std::vector<Box> Witness(CRewardDlg& dlg, POINT button) {
    std::vector<Box> seen = ClickForBox(button, "the box of the witness click");
    Settle(dlg);
    for (Box& b : TakeBoxes()) seen.push_back(std::move(b));
    return seen;
  }
  // The left button pressed at a screen point, and let go at one, each waited for until the
  // program has it, as a hand gives the display time between the two.
  void PressAt(POINT at) {
    input_->View().MovePointer(at.x, at.y);
    input_->View().Button(true);
    input_->ServeUntil([] { return GetKeyState(VK_LBUTTON) < 0; }, "the press");
  }
  void ReleaseAt(POINT at) {
    input_->View().MovePointer(at.x, at.y);
    input_->View().Button(false);
    input_->ServeUntil([] { return GetKeyState(VK_LBUTTON) >= 0; }, "the release");
  }
  void ClickAt(POINT at) {
    PressAt(at);
    ReleaseAt(at);
  }
  // Clicks a screen point and waits for the box the click brings; what the boxes said.
  std::vector<Box> ClickForBox(POINT at, const std::string& what) {
    input_->View().Click(at.x, at.y);
    std::vector<Box> seen;
    input_->ServeUntil(
        [&] {
          for (Box& b : TakeBoxes()) seen.push_back(std::move(b));
          return !seen.empty();
        },
        what);
    return seen;
  }
};

TEST_F(IdeaBoardOnScreen, TheTypedIdeaIsSubmittedByAClickOnTheButtonOnlyWithAnAccountLogin) {
  ON_SCREEN_ONLY();
  CRewardDlg dlg;
  OpenOnScreen(dlg);
  const std::optional<POINT> button = SubmitButton(dlg);
  ASSERT_TRUE(button) << "no button right of the text area";
  const std::uint32_t face = input_->View().ScreenPixel(button->x, button->y);
  EXPECT_TRUE(UiTest::Near(RGB((face >> 16) & 0xFF, (face >> 8) & 0xFF, face & 0xFF), RGB(0xF4, 0xEE, 0xDC), 8));

  // Not signed in: refused, whatever the text area holds.
  auto boxes = ClickForBox(*button, "the box of a click while not signed in");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"请登录后再提交创意！");
  EXPECT_TRUE(server_->Suggestions().empty());

  // Signed in: the area is clicked (its placeholder goes) and the idea typed, one key a character.
  SignIn();
  const std::size_t listed = ListRequests();
  ASSERT_NO_FATAL_FAILURE(PostByHand(dlg, *button, L"点一下就提交"));
  ASSERT_EQ(server_->Suggestions().size(), 1u);
  Settle(dlg);
  EXPECT_EQ(ListRequests(), listed + 1);  // the list is loaded again
}

TEST_F(IdeaBoardOnScreen, OnlyAPressAndAReleaseBothOnTheButtonPostAgain) {
  ON_SCREEN_ONLY();
  CRewardDlg dlg;
  OpenOnScreen(dlg);
  const std::optional<POINT> button = SubmitButton(dlg);
  ASSERT_TRUE(button) << "no button right of the text area";
  SignIn();
  ASSERT_NO_FATAL_FAILURE(PostByHand(dlg, *button, L"只发一次"));

  // The page's blank: right of the button on its row, just below the text area, and the empty
  // list (the server has no ideas).
  platform::html::HtmlView& view = dlg.View().View();
  RECT area, list;
  ASSERT_TRUE(view.GetElementBox("RewardTxt", area));
  ASSERT_TRUE(view.GetElementBox("contentList", list));
  auto onScreen = [&](POINT p) {
    view.ClientToScreen(&p);
    return p;
  };
  const POINT blanks[] = {{button->x + 120, button->y},
                          onScreen(POINT{(area.left + area.right) / 2, area.bottom + 2}),
                          onScreen(POINT{(list.left + list.right) / 2, (list.top + list.bottom) / 2})};
  // Each twice: with the focus wherever the last click left it, then with the text area focused.
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      HWND edit = TextAreaEdit(dlg);
      RECT r;
      ::GetWindowRect(edit, &r);
      ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      ASSERT_TRUE(input_->ServeUntil([&] { return GetFocus() == edit; }, "the text area focused"));
    }
    for (const POINT& at : blanks) {
      ClickAt(at);
      PressAt(at);  // pressed on the blank and let go over the button
      ReleaseAt(*button);
    }
    PressAt(*button);  // pressed on the button and dragged off it
    ReleaseAt(blanks[0]);
  }
  EXPECT_EQ(Witness(dlg, *button).size(), 1u);
  EXPECT_EQ(server_->Suggestions().size(), 2u) << "a press or a release beside the button posted";
}

TEST_F(IdeaBoardOnScreen, EachClickOfADoubleClickOnTheButtonPosts) {
  ON_SCREEN_ONLY();
  CRewardDlg dlg;
  OpenOnScreen(dlg);
  const std::optional<POINT> button = SubmitButton(dlg);
  ASSERT_TRUE(button) << "no button right of the text area";
  SignIn();
  ASSERT_TRUE(input_->TypeInto(TextAreaEdit(dlg), L"点两下"));
  input_->View().Click(button->x, button->y);
  input_->View().Click(button->x, button->y);
  std::vector<Box> boxes;
  input_->ServeUntil(
      [&] {
        for (Box& b : TakeBoxes()) boxes.push_back(std::move(b));
        return boxes.size() >= 2;
      },
      "the boxes of both clicks");
  Settle(dlg);
  for (Box& b : TakeBoxes()) boxes.push_back(std::move(b));
  ASSERT_EQ(boxes.size(), 2u);
  for (const Box& b : boxes) EXPECT_EQ(b.text, L"您的反馈已提交成功！\n可单击“查看更多”查看更多的评论。");
  ASSERT_EQ(server_->Suggestions().size(), 2u);
  for (const std::string& posted : server_->Suggestions()) EXPECT_EQ(platform::Utf8ToWide(posted), L"点两下");
}

}  // namespace
}  // namespace uitest
