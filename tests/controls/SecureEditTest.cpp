// The password edit and its on-screen keyboard in a demo dialog, as a plug-in places them: the
// keyboard button, the keyboard typing into the edit through clicks on its keys, shift and caps
// lock, rotation on every show, the masked cells, and selections that never stay.
#include <map>
#include <memory>
#include <set>

#include "ControlsFixture.h"
#include "controls/CEngComSecureEdit.h"
#include "controls/CSoftKeyBoard.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/win/CDialog.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_SECURE_DEMO = 9930;
constexpr int IDC_PASSWORD = 9931;
constexpr int IDC_MADE = 9932;
constexpr int IDC_MADE_BUTTON = 9933;
constexpr pw::DialogItem kSecureItems[] = {
    {L"Edit", IDC_PASSWORD, 10, 10, 120, 14, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | WS_BORDER, L""},
};
constexpr pw::DialogTemplate kSecureDemo{IDD_SECURE_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 200, 70,
                                         L"密码演示", L"宋体", 9, kSecureItems, std::size(kSecureItems)};

class SecureDemoDialog : public CDialog {
 public:
  SecureDemoDialog() : CDialog(IDD_SECURE_DEMO) {}
  CEngComSecureEdit password;
  CEngComSecureEdit made;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    password.SubclassDlgItem(IDC_PASSWORD, this);
    made.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(15, 60, 215, 84), this, IDC_MADE, IDC_MADE_BUTTON);
    return TRUE;
  }
};

class SecureEditTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterDialogTemplate(&kSecureDemo);
    ASSERT_TRUE(demo_.Create(IDD_SECURE_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pw::PaintPending();
  }
  void TearDown() override {
    demo_.DestroyWindow();
    ControlsTest::TearDown();
  }
  CSoftKeyBoard& Keyboard() { return *demo_.password.KeyboardButton().Keyboard(); }
  void ClickWnd(CWnd& wnd) {
    CRect r;
    wnd.GetClientRect(&r);
    pw::AdvanceTime(1000);
    pw::InjectClick(ScreenPoint(wnd, r.Width() / 2, r.Height() / 2));
    Pump();
  }
  void OpenKeyboard() {
    ClickWnd(demo_.password.KeyboardButton());
    ASSERT_TRUE(Keyboard().IsWindowVisible());
  }
  // Clicks the key that types ch in the keyboard's current state.
  void Press(int ch) {
    CSoftKeyBoard& kb = Keyboard();
    for (int id = CSoftKeyBoard::kFirstKeyId; id < CSoftKeyBoard::kFirstKeyId + CSoftKeyBoard::kKeyCount; ++id)
      if (kb.CharOf(id) == ch) {
        ClickWnd(*kb.Key(id).button);
        return;
      }
    ADD_FAILURE() << "no key types " << ch;
  }
  CStringW Shown(CWnd& edit) {
    CStringW text;
    edit.GetWindowText(text);
    return text;
  }
  SecureDemoDialog demo_;
};

TEST_F(SecureEditTest, TheKeyboardButtonSitsRightOfTheNarrowedEdit) {
  CEngComSecureEdit& made = demo_.made;
  CRect edit, button;
  made.GetWindowRect(&edit);
  demo_.ScreenToClient(&edit);
  EXPECT_EQ(edit, CRect(15, 60, 15 + 200 - 24, 84));
  ASSERT_TRUE(made.KeyboardButton().GetSafeHwnd());
  EXPECT_EQ(made.KeyboardButton().GetDlgCtrlID(), IDC_MADE_BUTTON);
  EXPECT_EQ(made.GetBnID(), static_cast<UINT>(IDC_MADE_BUTTON));
  made.KeyboardButton().GetWindowRect(&button);
  demo_.ScreenToClient(&button);
  EXPECT_EQ(button, CRect(215 - 22, 64, 215, 80));  // 小键盘-1.png is 22 x 16
  // The template edit gets its button with the subclassing id.
  EXPECT_EQ(demo_.password.KeyboardButton().GetDlgCtrlID(), static_cast<int>(CEngComSecureEdit::kSubclassButtonId));
  EXPECT_FALSE(demo_.password.GetStyle() & WS_BORDER);
  // An edit of no size gets no button.
  CEngComSecureEdit empty;
  EXPECT_FALSE(empty.Create(WS_CHILD, CRect(5, 5, 5, 5), &demo_, 9940, 9941));
  EXPECT_EQ(::GetDlgItem(demo_, 9941), nullptr);
}

TEST_F(SecureEditTest, TheKeyboardTypesIntoTheEditWhichShowsOnlyStars) {
  OpenKeyboard();
  CSoftKeyBoard& kb = Keyboard();
  CRect edit, board;
  demo_.password.GetWindowRect(&edit);
  kb.GetWindowRect(&board);
  EXPECT_EQ(board.TopLeft(), CPoint(edit.left, edit.bottom));
  EXPECT_EQ(board.Size(), CSize(480, 140));
  EXPECT_TRUE(kb.GetExStyle() & WS_EX_TOPMOST);
  Press('k');
  Press('7');
  Press('=');
  EXPECT_EQ(Shown(demo_.password), L"***");
  EXPECT_EQ(demo_.password.GetPwd(), L"k7=");
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(kb, Artifact("soft-keyboard.png")));
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("secure-edit.png")));
  Press(8);
  Press(8);
  EXPECT_EQ(Shown(demo_.password), L"*");
  EXPECT_EQ(demo_.password.GetPwd(), L"k");
  // Confirm hides the keyboard; the button shows it again and a second click hides it.
  Press(1);
  EXPECT_FALSE(kb.IsWindowVisible());
  ClickWnd(demo_.password.KeyboardButton());
  EXPECT_TRUE(kb.IsWindowVisible());
  ClickWnd(demo_.password.KeyboardButton());
  EXPECT_FALSE(kb.IsWindowVisible());
}

TEST_F(SecureEditTest, ShiftAndCapsLockChooseWhatTheKeysType) {
  OpenKeyboard();
  CSoftKeyBoard& kb = Keyboard();
  Press(16);  // shift on
  EXPECT_TRUE(kb.IsShift());
  Press('@');  // the key of the digit 2
  Press('Q');
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(kb, Artifact("soft-keyboard-shift.png")));
  Press(16);
  Press(20);  // caps lock on, shift off: upper-case letters, plain symbols
  EXPECT_TRUE(kb.IsCapsLock());
  Press('W');
  Press('2');
  Press(16);  // both on: lower case
  Press('e');
  EXPECT_EQ(demo_.password.GetPwd(), L"@QW2e");
  // The key under the digit 2 still types 2 only when shift is off.
  int id2 = 0;
  for (int id = 17; id <= 27; ++id)
    if (kb.Key(id).normal == '2') id2 = id;
  ASSERT_NE(id2, 0);
  EXPECT_EQ(kb.Key(id2).shifted, '@');
  EXPECT_EQ(kb.CharOf(id2), '@');
}

TEST_F(SecureEditTest, EveryShowMovesTheCharactersOneKeyToTheLeftInEachRow) {
  CSoftKeyBoard& kb = Keyboard();
  auto chars = [&] {
    std::map<int, int> m;
    for (int id = 16; id <= 66; ++id) m[id] = kb.Key(id).normal;
    return m;
  };
  OpenKeyboard();
  const auto first = chars();
  ClickWnd(demo_.password.KeyboardButton());
  OpenKeyboard();
  const auto second = chars();
  for (auto [a, b] : {std::pair{17, 27}, {30, 39}, {41, 53}, {54, 66}}) {
    for (int id = a; id < b; ++id) EXPECT_EQ(second.at(id), first.at(id + 1)) << id;
    EXPECT_EQ(second.at(b), first.at(a));
  }
  EXPECT_EQ(second.at(16), 16);
  EXPECT_EQ(second.at(28), 8);
  // The buttons keep their places: the key now at id 17 sits where id 17 sat.
  CRect place;
  kb.Key(17).button->GetWindowRect(&place);
  kb.ScreenToClient(&place);
  EXPECT_EQ(place.TopLeft(), CPoint(61, 7));
  EXPECT_EQ(kb.Key(17).button->GetDlgCtrlID(), 17);
  // All 26 letters are on the keyboard once.
  std::set<int> letters;
  for (int id = 41; id <= 66; ++id) letters.insert(kb.Key(id).normal);
  EXPECT_EQ(letters.size(), 26u);
}

TEST_F(SecureEditTest, CellsAreMaskedByTheirPositionsKey) {
  CEngComSecureEdit& edit = demo_.made;
  edit.SetPwd(L"abcdefghijklmnopq");  // 17 characters: the key wraps
  EXPECT_EQ(Shown(edit), CStringW(L'*', 17));
  edit.SetFocus();
  edit.SetSel(0, 0);
  edit.InsertOneChar(L"Z");
  const CStringW expected = L"Zabcdefghijklmnopq";
  ASSERT_EQ(edit.CellCount(), 18);
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(edit.CellValue(i), static_cast<std::uint16_t>(expected[i] ^ edit.KeyValue(i))) << i;
  EXPECT_EQ(edit.GetPwd(), expected);
  // Two edits draw different keys from the system's random source.
  bool differ = false;
  for (int i = 0; i < 16; ++i) differ |= edit.KeyValue(i) != demo_.password.KeyValue(i);
  EXPECT_TRUE(differ);
  edit.SetPwd(L"");
  EXPECT_EQ(edit.CellCount(), 0);
  EXPECT_EQ(edit.GetPwd(), L"");
  edit.SetPwd(L"好的");
  EXPECT_EQ(Shown(edit), L"**");
  EXPECT_EQ(edit.GetPwd(), L"好的");
}

TEST_F(SecureEditTest, TypedTextIsKeptMaskedShiftHomeEmptiesAndSelectionsNeverStay) {
  CEngComSecureEdit& edit = demo_.password;
  edit.SetFocus();
  pw::InjectText(L"se");
  pw::InjectText(L"cret");
  Pump();
  EXPECT_EQ(Shown(edit), L"******");
  EXPECT_EQ(edit.GetPwd(), L"secret");
  // The caret moves back two places: a character typed there goes in between.
  pw::InjectKeyPress(VK_LEFT);
  pw::InjectKeyPress(VK_LEFT);
  pw::InjectText(L"X");
  Pump();
  EXPECT_EQ(edit.GetPwd(), L"secrXet");
  pw::InjectKeyPress(VK_BACK);
  Pump();
  EXPECT_EQ(edit.GetPwd(), L"secret");
  // A drag over the text leaves no selection.
  CRect r;
  edit.GetClientRect(&r);
  pw::InjectMouseMove(ScreenPoint(edit, 2, r.Height() / 2));
  pw::InjectMouseButton(pw::MouseButton::kLeft, true, ScreenPoint(edit, 2, r.Height() / 2));
  pw::InjectMouseMove(ScreenPoint(edit, r.Width() - 4, r.Height() / 2));
  Pump();
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, end);
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(edit, r.Width() - 4, r.Height() / 2));
  Pump();
  edit.GetSel(start, end);
  EXPECT_EQ(start, end);
  // Shift+End empties the password.
  pw::InjectKey(VK_SHIFT, true);
  pw::InjectKeyPress(VK_END);
  pw::InjectKey(VK_SHIFT, false);
  Pump();
  EXPECT_EQ(Shown(edit), L"");
  EXPECT_EQ(edit.GetPwd(), L"");
  EXPECT_EQ(edit.CellCount(), 0);
}

TEST_F(SecureEditTest, EditsAndKeyboardsGiveBackEveryGdiObject) {
  demo_.DestroyWindow();
  Pump();
  const auto before = platform::gdi::LiveGdiObjects();
  {
    SecureDemoDialog other;
    ASSERT_TRUE(other.Create(IDD_SECURE_DEMO, &host_));
    other.password.SetPwd(L"abc");
    pw::PaintPending();
    other.DestroyWindow();
  }
  Pump();
  EXPECT_EQ(Describe(platform::gdi::LiveGdiObjects()), Describe(before));
}

}  // namespace
