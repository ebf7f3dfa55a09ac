// Skinned edits: colours through the reflected colour message, the tip text that comes and goes
// with the focus, text margins, the background picture cut to the edit's size over the parent's
// background, the hover border, linked commands and the in-place editor's notices.
#include <memory>

#include "ControlsFixture.h"
#include "controls/CEditEx.h"
#include "controls/CImageSkinEdit.h"
#include "controls/ImagePack.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WindowDc.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

class SkinEditTest : public ControlsTest {
 protected:
  void Click(HWND wnd, int x, int y) {
    pw::AdvanceTime(1000);  // never a double click
    pw::InjectClick(ScreenPoint(wnd, x, y));
    Pump();
  }
  CStringW Text(CWnd& wnd) {
    CStringW text;
    wnd.GetWindowText(text);
    return text;
  }
};

TEST_F(SkinEditTest, TheTipShowsWhileEmptyAndUnfocusedInItsOwnColour) {
  CImageSkinEdit edit;
  CEngComEdit other;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 44), &host_, 2001));
  ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(20, 60, 220, 84), &host_, 2002));
  edit.SetWindowText(L"旧文字");
  edit.SetTextColor(RGB(20, 20, 20));
  edit.SetTipMsg(L"请输入城市");
  EXPECT_EQ(Text(edit), L"请输入城市");  // whatever the edit held
  EXPECT_EQ(edit.GetTextColor(), CImageSkinEdit::kTipColor);
  Click(edit, 100, 12);
  EXPECT_EQ(Text(edit), L"");
  EXPECT_EQ(edit.GetTextColor(), RGB(20, 20, 20));
  pw::InjectText(L"安庆");
  Pump();
  EXPECT_EQ(Text(edit), L"安庆");
  Click(other, 10, 10);
  EXPECT_EQ(Text(edit), L"安庆");  // text of its own stays
  EXPECT_EQ(edit.GetTextColor(), RGB(20, 20, 20));
  // Emptied and left: the tip again, in the tip colour, and drawn so.
  edit.SetWindowText(L"");
  Click(edit, 100, 12);
  Click(other, 10, 10);
  EXPECT_EQ(Text(edit), L"请输入城市");
  EXPECT_EQ(edit.GetTextColor(), CImageSkinEdit::kTipColor);
  int tipInk = 0;
  for (int y = 2; y < 22; ++y)
    for (int x = 0; x < 80; ++x) tipInk += Near(PixelAt(edit, x, y), CImageSkinEdit::kTipColor, 40);
  EXPECT_GT(tipInk, 5);
  // A text that merely starts with the tip is the user's.
  edit.SetWindowText(L"请输入城市吧");
  Click(edit, 100, 12);
  EXPECT_EQ(Text(edit), L"请输入城市吧");
}

TEST_F(SkinEditTest, MarginsShrinkTheFormattingRectangle) {
  CImageSkinEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 44), &host_, 2001));
  edit.SetTextMargin(4, 2, -1, -1);
  CRect r;
  edit.GetRect(&r);
  EXPECT_EQ(r, CRect(4, 2, 196, 22));
  edit.SetTextMargin(4, 2, 10, 0);
  edit.GetRect(&r);
  EXPECT_EQ(r, CRect(4, 2, 190, 24));
}

TEST_F(SkinEditTest, ThePictureFollowsTheSizeOverTheParentsBackground) {
  // The parent's background: a DC in the host's client coordinates, filled with one colour.
  CClientDC screen(&host_);
  CDC parentDc;
  CBitmap parentBitmap;
  parentDc.CreateCompatibleDC(&screen);
  parentBitmap.CreateCompatibleBitmap(&screen, 480, 320);
  HGDIOBJ old = parentDc.SelectObject(static_cast<HGDIOBJ>(parentBitmap.GetSafeHandle()));
  parentDc.FillSolidRect(0, 0, 480, 320, RGB(200, 30, 30));
  {
    CImageSkinEdit plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(20, 80, 220, 104), &host_, 2003));
    plain.SetBkDC(&parentDc);
    plain.Invalidate();
    EXPECT_TRUE(Near(PixelAt(plain, 150, 12), RGB(200, 30, 30), 6));  // shows through, no picture
  }
  Gdiplus::Image* picture = LoadSkinPicture(L"Image/Normal/Parvel/输入框.png");
  {
    CImageSkinEdit edit;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 44), &host_, 2001));
    edit.SetBkDC(&parentDc);
    edit.SetBackgroundImage(picture, 8, 8);
    EXPECT_FALSE(edit.GetExStyle() & WS_EX_CLIENTEDGE);
    ASSERT_NE(edit.CutPicture(), nullptr);
    EXPECT_EQ(edit.CutPicture()->GetWidth(), 200u);
    edit.MoveWindow(20, 20, 300, 30);
    ASSERT_NE(edit.CutPicture(), nullptr);
    EXPECT_EQ(edit.CutPicture()->GetWidth(), 300u);
    EXPECT_EQ(edit.CutPicture()->GetHeight(), 30u);
    edit.SetTextMargin(6, 8, -1, -1);
    edit.SetWindowText(L"二〇二六");
    pw::PaintPending();
    EXPECT_FALSE(Near(PixelAt(edit, 150, 15), kHostBackground, 8));  // the paper field
    ASSERT_TRUE(pw::SaveWindowPng(host_, Artifact("edit-picture.png")));
  }
  delete picture;
  parentDc.SelectObject(old);
}

TEST_F(SkinEditTest, TheHoverBorderComesAndGoesWithThePointer) {
  // The picture under the text covers the edit's outer pixels again once the border goes.
  std::unique_ptr<Gdiplus::Image> picture(LoadSkinPicture(L"Image/Normal/Parvel/输入框.png"));
  CImageSkinEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 44), &host_, 2001));
  edit.SetBackgroundImage(picture.get(), 8, 8);
  edit.SetBorderColor(RGB(255, 200, 0));
  edit.EnableHoverBorder(TRUE);
  EXPECT_FALSE(edit.IsBorderDrawn());
  HoverOver(edit, 50, 10);
  EXPECT_TRUE(edit.IsBorderDrawn());
  EXPECT_TRUE(Near(PixelAt(edit, 100, 0), RGB(255, 200, 0), 4));
  pw::InjectMouseMove(ScreenPoint(host_, 400, 300));
  Pump();
  EXPECT_FALSE(edit.IsBorderDrawn());
  EXPECT_FALSE(Near(PixelAt(edit, 100, 0), RGB(255, 200, 0), 4));
}

TEST_F(SkinEditTest, CommandsReachTheLinkedWindow) {
  CImageSkinEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(20, 20, 220, 44), &host_, 2001));
  HWND linked = Make({0, 0, 10, 10}, host_, WS_CHILD, 2010);
  CWnd linkedWnd;
  linkedWnd.Attach(linked);
  edit.LinkCommand(&linkedWnd);
  edit.SendMessage(WM_COMMAND, MAKEWPARAM(57634, 0), 0);
  Pump();
  auto got = Messages(linked, {WM_COMMAND});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(LOWORD(got[0].wParam), 57634);
  linkedWnd.Detach();
}

TEST_F(SkinEditTest, TheInPlaceEditorReportsFocusAndEnter) {
  CWinApp app(L"almanac");
  std::vector<UINT> notices;
  host_.onMessage = [&](UINT msg, WPARAM, LPARAM, bool*) -> LRESULT {
    if (msg == UM_EDIT_BEGIN || msg == UM_EDIT_END) notices.push_back(msg);
    return 0;
  };
  CEditEx edit;
  ASSERT_TRUE(edit.CreateEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 210, 44), &host_, 2021));
  Click(edit, 20, 10);
  EXPECT_EQ(notices, std::vector<UINT>{UM_EDIT_BEGIN});
  pw::InjectText(L"春节");
  pw::InjectKeyPress(VK_ESCAPE);
  Pump();
  EXPECT_EQ(notices.size(), 1u);  // Escape is no end
  pw::InjectKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(notices, (std::vector<UINT>{UM_EDIT_BEGIN, UM_EDIT_END}));
  EXPECT_EQ(::GetFocus(), edit.m_hWnd);  // the focus stays
  EXPECT_EQ(Text(edit), L"春节");
  Click(host_, 400, 300);
  ::SetFocus(host_);
  Pump();
  EXPECT_EQ(notices,
            (std::vector<UINT>{UM_EDIT_BEGIN, UM_EDIT_END, UM_EDIT_END}));
  // The library's colours: white text on dark grey.
  EXPECT_TRUE(Near(PixelAt(edit, 180, 12), RGB(79, 79, 79), 4));
}

}  // namespace
