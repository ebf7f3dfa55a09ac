// The button, static and edit controls driven by mouse and keyboard input.
#include "platform/gdi/Gdi.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Screen.h"
#include "platform/win/StdControls.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// The parent's client area starts at the screen's origin, so a control's rectangle and the points
// clicked in it use the same numbers. Tests that need a second top-level window place it beyond
// the parent's 300 pixels.
class StandardControlTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    parent_ = Make({0, 0, 300, 200});
  }
  // The rectangle holds corners, not a size. For a child window the menu parameter carries the
  // control's id, which is what Notes later looks for.
  HWND Control(const wchar_t* cls, DWORD style, RECT r, int id, const wchar_t* text = L"") {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent_, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                           nullptr);
  }
  // Narrows the fixture's log to the notifications that one control sent to the shared parent.
  std::vector<WORD> Notes(int id) const { return WinTest::Notes(parent_, id); }
  HWND parent_;
};

// A click is decided on release: the button takes the mouse on the press, follows the pointer
// while it is held, and notifies the parent if the release falls inside it.
TEST_F(StandardControlTest, PushButtonClicksOnlyWhenReleasedInside) {
  HWND b = Control(L"Button", BS_PUSHBUTTON, {10, 10, 90, 40}, 7, L"OK");
  ClearLog();
  pw::InjectClick(Pt(20, 20));
  Pump();
  EXPECT_EQ(Notes(7), (std::vector<WORD>{BN_CLICKED}));
  EXPECT_EQ(GetFocus(), b);
  // Pressed inside, released outside: no click, and the pressed look goes away.
  ClearLog();
  pw::InjectMouseMove(Pt(20, 20));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, Pt(20, 20));
  Pump();
  EXPECT_TRUE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // The pointer is now outside the button, yet the button must still hear of the move to drop its
  // pressed look. Mouse capture brings it there.
  pw::InjectMouseMove(Pt(150, 150));
  Pump();
  EXPECT_FALSE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(150, 150));
  Pump();
  EXPECT_TRUE(Notes(7).empty());
  // A press that ends without a click must give the capture back as well, or later mouse input
  // would keep going to this button.
  EXPECT_EQ(GetCapture(), nullptr);
  // The space bar clicks the focused button.
  pw::InjectKeyPress(VK_SPACE);
  Pump();
  EXPECT_EQ(Notes(7), (std::vector<WORD>{BN_CLICKED}));
}

// WS_GROUP marks the first control of a group, so r1, r2 and r3 belong together and the last radio
// button starts a group of its own.
TEST_F(StandardControlTest, CheckBoxesToggleAndAutoRadiosKeepOnePerGroup) {
  HWND check = Control(L"Button", BS_AUTOCHECKBOX, {10, 10, 100, 30}, 1, L"check");
  HWND r1 = Control(L"Button", BS_AUTORADIOBUTTON | WS_GROUP, {10, 40, 100, 60}, 2, L"r1");
  HWND r2 = Control(L"Button", BS_AUTORADIOBUTTON, {10, 70, 100, 90}, 3, L"r2");
  HWND r3 = Control(L"Button", BS_AUTORADIOBUTTON, {10, 100, 100, 120}, 4, L"r3");
  HWND other = Control(L"Button", BS_AUTORADIOBUTTON | WS_GROUP, {10, 130, 100, 150}, 5, L"other group");
  // Checked beforehand so that the end of the test can tell whether a choice in the first group
  // reached over into the second.
  SendMessageW(other, BM_SETCHECK, BST_CHECKED, 0);
  pw::InjectClick(Pt(15, 20));
  Pump();
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  pw::InjectClick(Pt(15, 20));
  Pump();
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  pw::InjectClick(Pt(15, 75));
  Pump();
  EXPECT_EQ(SendMessageW(r2, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  // BM_CLICK has to go through the same automatic handling as the mouse: r3 becomes checked and
  // r2, chosen by the click at y = 75, loses its mark.
  SendMessageW(r3, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(r2, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  EXPECT_EQ(SendMessageW(r3, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
  EXPECT_EQ(SendMessageW(r1, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
  EXPECT_EQ(SendMessageW(other, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));  // another group
  // The answer is a set of flags, so just the radio button bit is compared. Dialogs use it to tell
  // radio buttons from other controls.
  EXPECT_EQ(SendMessageW(r1, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON, static_cast<LRESULT>(DLGC_RADIOBUTTON));
}

// Keeps the state of each draw request and turns it into a colour, blue while selected and green
// otherwise, so a test can compare what was asked for with what reached the screen.
class OwnerButton : public CButton {
 public:
  std::vector<UINT> states;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    states.push_back(dis->itemState);
    HBRUSH b = CreateSolidBrush((dis->itemState & ODS_SELECTED) ? RGB(0, 0, 255) : RGB(0, 255, 0));
    FillRect(dis->hDC, &dis->rcItem, b);
    DeleteObject(b);
  }
};

// Adds no handler of its own: the draw request arrives at the parent, and the handling inherited
// from CWnd must pass it on to the button.
class ParentWnd : public CWnd {};

TEST_F(StandardControlTest, OwnerDrawnButtonsDrawThroughTheReflectedDrawItem) {
  ParentWnd parent;
  // With the parent at (400,0), the button covers 410..460 by 10..40 on the screen, and the point
  // (420,20) used below lies inside it.
  parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 400, 0, 100, 100, nullptr, nullptr);
  OwnerButton button;
  // The id is larger than 65535, so it would not fit the 16 bits that WM_COMMAND has for an id.
  ASSERT_TRUE(button.Create(L"", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 40), &parent, 3000002));
  pw::PaintPending();
  ASSERT_FALSE(button.states.empty());
  EXPECT_EQ(pw::ScreenPixel(Pt(420, 20)), RGB(0, 255, 0));
  pw::InjectMouseMove(Pt(420, 20));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, Pt(420, 20));
  Pump();
  // The last recorded state counts, since a single press may cause more than one draw.
  EXPECT_TRUE(button.states.back() & ODS_SELECTED);
  EXPECT_EQ(pw::ScreenPixel(Pt(420, 20)), RGB(0, 0, 255));
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(420, 20));
  Pump();
  EXPECT_FALSE(button.states.back() & ODS_SELECTED);
}

// Both statics are clicked once, and the parent's log tells them apart: a click that passes
// through shows up as a button press, one that is kept shows up as a notification.
TEST_F(StandardControlTest, StaticsAreTransparentToTheMouseUnlessTheyNotify) {
  Control(L"Static", SS_LEFT, {10, 10, 100, 30}, 11, L"plain");
  Control(L"Static", SS_NOTIFY, {10, 40, 100, 60}, 12, L"link");
  ClearLog();
  pw::InjectClick(Pt(20, 20));
  pw::InjectClick(Pt(20, 50));
  Pump();
  auto downs = Messages(parent_, {WM_LBUTTONDOWN});
  ASSERT_EQ(downs.size(), 1u);  // the plain static let the click through to its parent
  EXPECT_EQ(Notes(12), (std::vector<WORD>{STN_CLICKED}));
}

TEST_F(StandardControlTest, EditTypingSelectionLimitsAndNotifications) {
  HWND e = Control(L"Edit", ES_AUTOHSCROLL, {10, 10, 200, 30}, 20);
  SetFocus(e);
  ClearLog();
  pw::InjectText(L"年月12");
  Pump();
  EXPECT_EQ(TextOfWindow(e), L"年月12");
  EXPECT_EQ(Notes(20).size(), 8u);  // EN_UPDATE and EN_CHANGE per character
  // Left moves the caret from 4 to 3, and Shift+Home then selects back to the start. EM_GETSEL
  // reports the ends in ascending order, 0 and 3, although the caret is at 0.
  pw::InjectKeyPress(VK_LEFT);
  pw::InjectKey(VK_SHIFT, true);
  pw::InjectKeyPress(VK_HOME);
  pw::InjectKey(VK_SHIFT, false);
  Pump();
  DWORD from = 0, to = 0;
  SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 3u);
  SendMessageW(e, WM_COPY, 0, 0);
  // End drops the selection, so the paste adds the three copied characters after the existing four
  // instead of replacing any.
  pw::InjectKeyPress(VK_END);
  Pump();
  SendMessageW(e, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOfWindow(e), L"年月12年月1");
  pw::InjectKeyPress(VK_BACK);
  Pump();
  EXPECT_EQ(TextOfWindow(e), L"年月12年月");
  // The text holds six characters at this point. As the whole of it is selected, the replacement
  // may use all seven places; if the selected text still counted, there would be room for one
  // character.
  SendMessageW(e, EM_LIMITTEXT, 7, 0);
  SendMessageW(e, EM_SETSEL, 0, -1);
  SendMessageW(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"0123456789"));
  EXPECT_EQ(TextOfWindow(e), L"0123456");
  EXPECT_EQ(Notes(20).back(), EN_CHANGE);
  EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));
  // Text set by the program is not an edit by the user, so it clears the modified flag that the
  // replacement had set.
  SetWindowTextW(e, L"x");
  EXPECT_FALSE(SendMessageW(e, EM_GETMODIFY, 0, 0));
}

// The number edit filters character by character: from "1a2-3" it drops the letter and the minus
// sign and keeps the digits around them.
TEST_F(StandardControlTest, NumberAndReadOnlyEditsRefuseWhatTheyMust) {
  HWND num = Control(L"Edit", ES_NUMBER, {10, 10, 200, 30}, 21);
  HWND ro = Control(L"Edit", ES_READONLY, {10, 40, 200, 60}, 22, L"fixed");
  SetFocus(num);
  pw::InjectText(L"1a2-3");
  Pump();
  EXPECT_EQ(TextOfWindow(num), L"123");
  SetFocus(ro);
  pw::InjectText(L"zz");
  pw::InjectKeyPress(VK_BACK);
  Pump();
  EXPECT_EQ(TextOfWindow(ro), L"fixed");
  // Refusing changes does not rule out selecting: the read-only edit still tells a dialog that its
  // text can be selected.
  EXPECT_TRUE(SendMessageW(ro, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL);
}

TEST_F(StandardControlTest, ClickPlacesTheCaretByTextWidth) {
  HWND e = Control(L"Edit", ES_AUTOHSCROLL, {10, 10, 200, 30}, 23, L"");
  SetWindowTextW(e, L"abcdef");
  pw::InjectClick(Pt(10 + 1 + 3, 20));  // just inside the first character's left half
  Pump();
  DWORD from = 0, to = 0;
  SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  // Either side of the first character is accepted, because its width depends on the font.
  EXPECT_LE(to, 1u);
  pw::InjectClick(Pt(190, 20));  // far right: after the last character
  Pump();
  SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(to, 6u);
}

TEST_F(StandardControlTest, MessageBoxAnswersWithTheButtonPressed) {
  // MessageBoxW does not return until the box is answered, so the key has to be waiting in the
  // input before the call.
  pw::InjectKeyPress(VK_RETURN);
  EXPECT_EQ(MessageBoxW(parent_, L"设置软件开机启动失败!", L"提示", MB_OK), IDOK);
  // Escape gives IDCANCEL here because this box has a Cancel button.
  pw::InjectKeyPress(VK_ESCAPE);
  EXPECT_EQ(MessageBoxW(parent_, L"continue?", L"", MB_YESNOCANCEL), IDCANCEL);
  // Tab moves the focus from Yes, the first button, to No, and the space bar then presses the
  // focused one.
  pw::InjectKeyPress(VK_TAB);
  pw::InjectKeyPress(VK_SPACE);
  EXPECT_EQ(MessageBoxW(parent_, L"continue?", L"", MB_YESNO), IDNO);
  // A message box disables its owner while it is open, so the owner must be enabled again after
  // the last one.
  EXPECT_TRUE(IsWindowEnabled(parent_));
}

TEST_F(StandardControlTest, NarrowMessageBoxShowsItsGbkTexts) {
  bool found = false;
  // Runs inside the message box's own loop, while the call below is still blocked. Messages other
  // than the test's own are left unhandled and take their usual way.
  On(parent_, [&](HWND, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    if (m != WM_USER + 77) return 0;
    *handled = true;
    // The box is looked up by its wide title, so it is found only if the narrow title was
    // converted correctly.
    HWND box = FindWindowW(nullptr, L"提示");
    found = box && TextOfWindow(box) == L"提示";
    if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
    return 0;
  });
  // Posted before the box exists, so that the box's loop is what delivers it.
  PostMessageW(parent_, WM_USER + 77, 0, 0);
  EXPECT_EQ(MessageBoxA(parent_, "设置软件开机启动失败!", "提示", MB_OK), IDOK);  // GBK literals
  EXPECT_TRUE(found);
}

TEST_F(StandardControlTest, ADialogOfStandardControlsLooksRight) {
  HWND b = Control(L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, {180, 150, 280, 180}, IDOK, L"确定");
  Control(L"Static", SS_LEFT, {10, 10, 280, 30}, 30, L"Static text 静态文本");
  HWND e = Control(L"Edit", WS_BORDER | ES_AUTOHSCROLL, {10, 40, 280, 62}, 31);
  Control(L"Button", BS_AUTOCHECKBOX, {10, 70, 200, 90}, 32, L"Check box");
  Control(L"Button", BS_GROUPBOX, {10, 95, 160, 140}, 33, L"Group");
  SetWindowTextW(e, L"Edit 编辑");
  // The check box's handle was not kept, so it is fetched by its id, 32.
  SendMessageW(GetDlgItem(parent_, 32), BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(b);
  pw::PaintPending();
  const std::filesystem::path file = std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "platform" / "win" / "controls.png";
  EXPECT_TRUE(pw::SaveWindowPng(parent_, file));
  // Five pixels from the left edge, the point lies within the button's face and away from its
  // centred label. The next check takes the outermost corner instead.
  EXPECT_EQ(pw::ScreenPixel(Pt(185, 170)), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(pw::ScreenPixel(Pt(180, 150)), GetSysColor(COLOR_WINDOWFRAME));  // default button frame
}

}  // namespace

namespace {

TEST_F(StandardControlTest, ScrollBarsKeepTheirRangeAndReportClicks) {
  HWND bar = Control(L"ScrollBar", SBS_VERT, {270, 0, 287, 200}, 40);
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 95, 0};
  // The largest position is 99 - 10 + 1 = 90, since the page has to fit in the range as well; the
  // 95 asked for is cut to that.
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 90);  // clamped to max - page + 1
  SCROLLINFO got{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &got);
  EXPECT_EQ(got.nPos, 90);
  EXPECT_EQ(got.nPage, 10u);
  ClearLog();
  pw::InjectClick(Pt(275, 5));    // the up arrow
  pw::InjectClick(Pt(275, 195));  // the down arrow
  // The parent just logs the scroll messages and sets no new position, so the thumb is still at
  // the end of the track and y = 40 lies above it.
  pw::InjectClick(Pt(275, 40));   // the track above the thumb
  Pump();
  std::vector<UINT> codes;
  for (auto& l : Messages(parent_, {WM_VSCROLL})) {
    EXPECT_EQ(reinterpret_cast<HWND>(l.lParam), bar);
    codes.push_back(LOWORD(l.wParam));
  }
  // Each click gives two messages: the part's code on the press and SB_ENDSCROLL once the button
  // is released.
  const std::vector<UINT> want = {SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEUP, SB_ENDSCROLL};
  EXPECT_EQ(codes, want);
  // A window's own scroll bar sits outside its client area and reports without a bar handle.
  HWND list = CreateWindowExW(0, kLogClass, L"", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 400, 300, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
  RECT client;
  GetClientRect(list, &client);
  EXPECT_EQ(client.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
  SetScrollRange(list, SB_VERT, 0, 50, TRUE);
  SetScrollPos(list, SB_VERT, 20, TRUE);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 20);
  ClearLog();
  // The window spans 400..500 by 300..400, so five pixels in from its lower right corner is the
  // down arrow.
  pw::InjectClick(Pt(495, 395));
  Pump();
  auto v = Messages(list, {WM_VSCROLL});
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(LOWORD(v[0].wParam), SB_LINEDOWN);
  EXPECT_EQ(v[0].lParam, 0);
}

}  // namespace

namespace {

TEST_F(StandardControlTest, DraggingAScrollThumbTracksThenReportsThePosition) {
  HWND bar = Control(L"ScrollBar", SBS_VERT, {270, 0, 287, 200}, 41);
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
  SetScrollInfo(bar, SB_CTL, &si, TRUE);
  // The bar's width also serves as the length of its arrows, so the thumb at position 0 starts
  // this far below the top.
  const int arrow = GetSystemMetrics(SM_CXVSCROLL);
  ClearLog();
  // The thumb starts just under the up arrow; drag it to the middle of the track.
  pw::InjectMouseMove(Pt(275, arrow + 2));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, Pt(275, arrow + 2));
  pw::InjectMouseMove(Pt(275, 100));
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(275, 100));
  Pump();
  std::vector<std::pair<UINT, int>> got;
  for (auto& l : Messages(parent_, {WM_VSCROLL})) got.emplace_back(LOWORD(l.wParam), HIWORD(l.wParam));
  // One move and one release make exactly three messages: the tracked position, the final position
  // and the end of scrolling.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].first, SB_THUMBTRACK);
  // The highest position is 100 - 10 + 1 = 91, so the middle of the track is near 46; three either
  // way leave room for rounding to pixels.
  EXPECT_NEAR(got[0].second, 46, 3);  // about half of the reachable 0..91
  EXPECT_EQ(got[1], (std::pair<UINT, int>{SB_THUMBPOSITION, got[0].second}));
  EXPECT_EQ(got[2].first, SB_ENDSCROLL);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace

namespace {

// What GetScrollBarInfo reports is where clicks land: one pixel inside each part gives that part's
// code, for a window's own bar and for a scroll bar control, at the thumb's ends of the track too.
TEST_F(StandardControlTest, ScrollBarInfoTellsWhereTheArrowsAndTheThumbAre) {
  HWND control = Control(L"ScrollBar", SBS_VERT, {270, 0, 287, 200}, 42);
  HWND window = CreateWindowExW(0, kLogClass, L"", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 400, 300, 100, 150, nullptr,
                                nullptr, nullptr, nullptr);
  HWND plain = Make({600, 300, 700, 400});
  SCROLLBARINFO none{sizeof none, {}, 0, 0, 0, 0, {}};
  // A window without the scroll bar style still gets an answer, with the bar marked invisible. An
  // object id that names no bar makes the call fail, as the 7 below does.
  ASSERT_TRUE(GetScrollBarInfo(plain, OBJID_VSCROLL, &none));
  EXPECT_EQ(none.rgstate[0], STATE_SYSTEM_INVISIBLE);
  EXPECT_FALSE(GetScrollBarInfo(plain, 7, &none));
  // A control reports to its parent but a window's own bar to the window itself, so each case
  // names whose log to read. Positions 0, 45 and 90 put the thumb at the start, the middle and the
  // end of the range 0..99 with a page of 10.
  const struct {
    const char* name;
    HWND h;
    LONG object;
    int bar;
    HWND notified;
    int pos;
  } bars[] = {{"control at the top", control, OBJID_CLIENT, SB_CTL, parent_, 0},
              {"control in the middle", control, OBJID_CLIENT, SB_CTL, parent_, 45},
              {"window at the end", window, OBJID_VSCROLL, SB_VERT, window, 90}};
  for (const auto& b : bars) {
    SCOPED_TRACE(b.name);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, b.pos, 0};
    SetScrollInfo(b.h, b.bar, &si, TRUE);
    SCROLLBARINFO info{sizeof info, {}, 0, 0, 0, 0, {}};
    ASSERT_TRUE(GetScrollBarInfo(b.h, b.object, &info));
    EXPECT_EQ(info.rgstate[0], 0u);
    const RECT& r = info.rcScrollBar;
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(info.dxyLineButton, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_LT(info.xyThumbTop, info.xyThumbBottom);
    const int x = r.left + 5;
    // The thumb's ends are measured from the bar's top. At position 0 no track lies above the
    // thumb, so the pixel after the up arrow is already the thumb, and the one before the thumb is
    // still the arrow. At 90 the same holds for the down arrow.
    const struct {
      int y;
      UINT code;
    } clicks[] = {{r.top, SB_LINEUP},
                  {r.top + info.dxyLineButton - 1, SB_LINEUP},
                  {r.top + info.dxyLineButton, b.pos > 0 ? SB_PAGEUP : SB_THUMBPOSITION},
                  {r.top + info.xyThumbTop - 1, b.pos > 0 ? SB_PAGEUP : SB_LINEUP},
                  {r.top + info.xyThumbTop, SB_THUMBPOSITION},  // a press on the thumb, not moved
                  {r.top + info.xyThumbBottom - 1, SB_THUMBPOSITION},
                  {r.top + info.xyThumbBottom, b.pos < 90 ? SB_PAGEDOWN : SB_LINEDOWN},
                  {r.bottom - info.dxyLineButton, SB_LINEDOWN},
                  {r.bottom - 1, SB_LINEDOWN}};
    // The receivers do not move the thumb in answer to a click, so the places read once stay right
    // for the whole list.
    for (const auto& c : clicks) {
      ClearLog();
      pw::AdvanceTime(1000);  // never a double click
      pw::InjectMouseMove(Pt(x, c.y));
      pw::InjectMouseButton(pw::MouseButton::kLeft, true, Pt(x, c.y));
      pw::InjectMouseButton(pw::MouseButton::kLeft, false, Pt(x, c.y));
      Pump();
      auto v = Messages(b.notified, {WM_VSCROLL});
      ASSERT_FALSE(v.empty()) << "at " << c.y - r.top;
      // Only the first message is compared; the end of scrolling follows it.
      EXPECT_EQ(LOWORD(v[0].wParam), c.code) << "at " << c.y - r.top;
    }
  }
}

}  // namespace

namespace {

TEST_F(StandardControlTest, MultiLineEditsMoveByLinesAndScrollToTheCaret) {
  HWND e = Control(L"Edit", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, {10, 10, 200, 60}, 24);
  SetFocus(e);
  EXPECT_TRUE(SendMessageW(e, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
  pw::InjectText(L"ab");
  pw::InjectKeyPress(VK_RETURN);
  pw::InjectText(L"cdef");
  Pump();
  EXPECT_EQ(TextOfWindow(e), L"ab\r\ncdef");
  EXPECT_EQ(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 2);
  DWORD from = 0, to = 0;
  pw::InjectKeyPress(VK_UP);  // from column 4 of line 1 to the end of the shorter line 0
  Pump();
  SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(to, 2u);
  // Shift keeps the anchor at 2 while Down enters the second line and End goes to its end. That is
  // offset 8: two letters, two for the line break and four more letters.
  pw::InjectKey(VK_SHIFT, true);
  pw::InjectKeyPress(VK_DOWN);
  pw::InjectKeyPress(VK_END);
  pw::InjectKey(VK_SHIFT, false);
  Pump();
  SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 2u);
  EXPECT_EQ(to, 8u);
  // Many lines: the caret's line stays in view, with EN_VSCROLL when the view moves.
  ClearLog();
  // The first Return replaces the text still selected from 2 to 8, leaving "ab" and eight new
  // lines, more than a control 50 pixels high can show.
  for (int i = 0; i < 8; ++i) {
    pw::InjectKeyPress(VK_RETURN);
    pw::InjectText(L"x");
  }
  Pump();
  auto notes = Notes(24);
  EXPECT_NE(std::find(notes.begin(), notes.end(), EN_VSCROLL), notes.end());
  POINT caret;
  EXPECT_TRUE(GetCaretPos(&caret));
  // Hiding succeeds only while this edit owns the caret. Hides are counted, so the call is paired
  // with a show.
  EXPECT_TRUE(HideCaret(e));
  EXPECT_TRUE(ShowCaret(e));
  SetFocus(parent_);
  EXPECT_FALSE(HideCaret(e));  // the caret went with the focus
}

}  // namespace
