// The edit of the message box's library: typing is refused while it is not editable, and its text
// can still be set, selected and read.
#include "ControlsFixture.h"
#include "controls/CExEdit.h"
#include "platform/win/Input.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

class ExEditTest : public ControlsTest {};

TEST_F(ExEditTest, TypingReachesTheTextOnlyWhileEditable) {
  CExEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 30), &host_, 1501));
  edit.SetFocus();
  pw::InjectText(L"甲乙");
  Pump();
  EXPECT_EQ(wintest::TextOfWindow(edit), L"甲乙");
  edit.SetEnable(FALSE);
  pw::InjectText(L"丙");
  Pump();
  EXPECT_EQ(wintest::TextOfWindow(edit), L"甲乙");
  edit.SetWindowText(L"只读文字");
  edit.SetSel(0, -1);
  EXPECT_EQ(edit.GetSel(), MAKELONG(0, 4));
  edit.SetEnable(TRUE);
  edit.SetSel(4, 4);
  pw::InjectText(L"！");
  Pump();
  EXPECT_EQ(wintest::TextOfWindow(edit), L"只读文字！");
}

}  // namespace
