// A right click asks for WM_CONTEXTMENU; the edit answers with its own menu, whose commands copy,
// select and paste also in an edit that takes no typing.
#include "platform/win/Menu.h"
#include "platform/win/StdControls.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

WNDPROC g_editProc = nullptr;
// Like an edit whose owner switched typing off: characters never reach it.
LRESULT NoTyping(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CHAR) return 0;
  return CallWindowProcW(g_editProc, h, msg, wParam, lParam);
}

class EditContextMenuTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    parent_ = Make({0, 0, 300, 200});
  }
  HWND Edit(DWORD style, RECT r, int id, const wchar_t* text) {
    return CreateWindowExW(0, L"Edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, parent_,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
  }
  // Right click at p, then the menu keys.
  void MenuPick(POINT p, std::initializer_list<UINT> keys) {
    pw::InjectClick(p, pw::MouseButton::kRight);
    for (UINT k : keys) pw::InjectKeyPress(k);
    Pump();
  }
  HWND parent_;
};

TEST_F(EditContextMenuTest, CopyAndSelectAllWorkWhereTypingIsOff) {
  struct Case {
    const char* name;
    DWORD style;
    bool subclass;
  };
  const Case cases[] = {{"read-only", ES_READONLY, false}, {"characters swallowed", 0, true}};
  for (const Case& c : cases) {
    HWND source = Edit(ES_AUTOHSCROLL | c.style, {10, 10, 200, 32}, 50, L"甲子年丙寅月");
    if (c.subclass)
      g_editProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(source, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoTyping)));
    HWND target = Edit(ES_AUTOHSCROLL, {10, 50, 200, 72}, 51, L"");
    SendMessageW(source, EM_SETSEL, 0, 3);
    // undo, cut (both greyed in a read-only edit), copy
    MenuPick(Pt(20, 20), {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    SendMessageW(target, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOfWindow(target), L"甲子年") << c.name;
    EXPECT_EQ(TextOfWindow(source), L"甲子年丙寅月") << c.name;  // copying leaves the text
    MenuPick(Pt(20, 20), {VK_UP, VK_RETURN});  // the last item: select all
    DWORD from = 9, to = 0;
    SendMessageW(source, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u) << c.name;
    EXPECT_EQ(to, 6u) << c.name;
    DestroyWindow(source);
    DestroyWindow(target);
  }
}

TEST_F(EditContextMenuTest, PasteAndDeleteFromTheMenuChangeAnEditableEdit) {
  HWND e = Edit(ES_AUTOHSCROLL, {10, 10, 200, 32}, 52, L"宜祭祀");
  SendMessageW(e, EM_SETSEL, 0, 1);
  SendMessageW(e, WM_COPY, 0, 0);
  SendMessageW(e, EM_SETSEL, 3, 3);
  MenuPick(Pt(20, 20), {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});  // paste (undo comes first)
  EXPECT_EQ(TextOfWindow(e), L"宜祭祀宜");
  SendMessageW(e, EM_SETSEL, 1, 3);
  MenuPick(Pt(20, 20), {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});  // delete
  EXPECT_EQ(TextOfWindow(e), L"宜宜");
  // Escape closes the menu and changes nothing.
  MenuPick(Pt(20, 20), {VK_ESCAPE});
  EXPECT_EQ(TextOfWindow(e), L"宜宜");
}

TEST_F(EditContextMenuTest, AChildWithoutAMenuPassesTheRequestToItsParent) {
  HWND child = Make({20, 20, 120, 80}, parent_, WS_VISIBLE, 53);
  ClearLog();
  pw::InjectClick(Pt(40, 40), pw::MouseButton::kRight);
  Pump();
  const auto up = Messages(parent_, {WM_CONTEXTMENU});
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(reinterpret_cast<HWND>(up[0].wParam), child);
  EXPECT_EQ(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(up[0].lParam))), 40);  // screen point
  EXPECT_EQ(static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(up[0].lParam))), 40);
}

}  // namespace
