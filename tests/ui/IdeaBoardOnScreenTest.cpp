// The idea board under a person's pointer and keyboard, on a display of its own: the idea typed
// into the text area and the submit button found on the screen and clicked; without an account
// login the click is refused, with one the typed text is posted.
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
  HWND edit = TextAreaEdit(dlg);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(input_->TypeInto(edit, L"点一下就提交"));
  EXPECT_EQ(TextArea(dlg), L"点一下就提交");
  const std::size_t listed = ListRequests();
  boxes = ClickForBox(*button, "the box of the submit click");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"您的反馈已提交成功！\n可单击“查看更多”查看更多的评论。");
  ASSERT_EQ(server_->Suggestions().size(), 1u);
  EXPECT_EQ(platform::Utf8ToWide(server_->Suggestions()[0]), L"点一下就提交");
  Settle(dlg);
  EXPECT_EQ(ListRequests(), listed + 1);  // the list is loaded again
}

}  // namespace
}  // namespace uitest
