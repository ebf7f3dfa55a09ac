// The X selection and the desktop's clipboard keys in the edit: a selection made with the pointer
// or the keys is offered as PRIMARY (never a password's), the middle button pastes PRIMARY where it
// is pressed, Shift+Insert pastes the clipboard, Ctrl+Insert copies and Shift+Delete cuts.
#include "platform/win/Clipboard.h"
#include "platform/win/StdControls.h"
#include "platform/win/WinKeys.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

class EditSelectionTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    parent_ = Make({0, 0, 400, 200});
  }
  HWND Edit(DWORD style, int top, const wchar_t* text) {
    return CreateWindowExW(0, L"Edit", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style, 10, top, 300, 24,
                           parent_, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(40 + top)), nullptr, nullptr);
  }
  void Chord(UINT held, UINT key) {
    pw::InjectKey(held, true);
    pw::InjectKeyPress(key);
    pw::InjectKey(held, false);
    Pump();
  }
  // The screen point of a character boundary of an edit (its left edge at x 1).
  POINT At(HWND e, const std::wstring& before) {
    HDC dc = GetDC(e);
    SIZE size{};
    GetTextExtentPoint32W(dc, before.c_str(), static_cast<int>(before.size()), &size);
    ReleaseDC(e, dc);
    POINT p{1 + size.cx, 12};
    ClientToScreen(e, &p);
    return p;
  }
  HWND parent_ = nullptr;
};

TEST_F(EditSelectionTest, ASelectionIsOfferedAsPrimaryAndTheMiddleButtonPastesIt) {
  HWND source = Edit(0, 10, L"宜祭祀祈福");
  HWND target = Edit(0, 50, L"今日忌");
  HWND secret = Edit(ES_PASSWORD, 90, L"hunter2");
  pw::SetPrimarySelectionText(L"");
  // Dragged out with the pointer.
  pw::InjectMouseMove(At(source, L"宜"));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, At(source, L"宜"));
  pw::InjectMouseMove(At(source, L"宜祭祀"));
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, At(source, L"宜祭祀"));
  Pump();
  EXPECT_EQ(pw::PrimarySelectionText(), L"祭祀");
  // Made with the keys.
  SendMessageW(source, EM_SETSEL, 5, 5);
  Chord(VK_SHIFT, VK_LEFT);
  EXPECT_EQ(pw::PrimarySelectionText(), L"福");
  // A password's selection is never offered.
  SendMessageW(secret, EM_SETSEL, 0, -1);
  EXPECT_EQ(pw::PrimarySelectionText(), L"福");
  // The middle button pastes where it is pressed, and the focus goes there.
  pw::SetPrimarySelectionText(L"嫁娶");
  pw::InjectClick(At(target, L"今日"), pw::MouseButton::kMiddle);
  Pump();
  EXPECT_EQ(TextOfWindow(target), L"今日嫁娶忌");
  EXPECT_EQ(GetFocus(), target);
  Chord(VK_CONTROL, 'Z');
  EXPECT_EQ(TextOfWindow(target), L"今日忌");
  // Only the first line goes into a single-line edit; a read-only one takes nothing.
  pw::SetPrimarySelectionText(L"出行\r\n动土");
  pw::InjectClick(At(target, L""), pw::MouseButton::kMiddle);
  Pump();
  EXPECT_EQ(TextOfWindow(target), L"出行今日忌");
  SendMessageW(source, EM_SETREADONLY, TRUE, 0);
  pw::InjectClick(At(source, L""), pw::MouseButton::kMiddle);
  Pump();
  EXPECT_EQ(TextOfWindow(source), L"宜祭祀祈福");
}

TEST_F(EditSelectionTest, ShiftInsertPastesCtrlInsertCopiesShiftDeleteCuts) {
  HWND e = Edit(0, 10, L"甲子年丙寅月");
  SetFocus(e);
  SendMessageW(e, EM_SETSEL, 0, 3);
  Chord(VK_CONTROL, VK_INSERT);
  EXPECT_EQ(pw::ClipboardText(), L"甲子年");
  EXPECT_EQ(TextOfWindow(e), L"甲子年丙寅月");
  SendMessageW(e, EM_SETSEL, 3, 6);
  Chord(VK_SHIFT, VK_DELETE);
  EXPECT_EQ(pw::ClipboardText(), L"丙寅月");
  EXPECT_EQ(TextOfWindow(e), L"甲子年");
  SendMessageW(e, EM_SETSEL, 0, 0);
  Chord(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(TextOfWindow(e), L"丙寅月甲子年");
  // Shift+Delete without a selection deletes the next character, as Delete does.
  SendMessageW(e, EM_SETSEL, 0, 0);
  Chord(VK_SHIFT, VK_DELETE);
  EXPECT_EQ(TextOfWindow(e), L"寅月甲子年");
  EXPECT_EQ(pw::ClipboardText(), L"丙寅月");
}

}  // namespace
