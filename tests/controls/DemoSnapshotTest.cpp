// A demo dialog holding every control of the library's first Parts in its states, saved as
// build/test-artifacts/controls/demo.png to look at; and each control shown, hovered, painted and
// closed without leaving a GDI object behind.
#include <memory>

#include "ControlsFixture.h"
#include "controls/CSkinButton.h"
#include "controls/CSkinCheckButton.h"
#include "controls/CSkinPicStatic.h"
#include "controls/CSkinRadioButton.h"
#include "controls/CSkinStatic.h"
#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/CDialog.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_DEMO = 9900;
// Each group's ids must stay consecutive and in this order, because OnInitDialog subclasses the
// items by adding an index to the group's first id.
enum : int {
  IDC_BTN_NORMAL = 9901, IDC_BTN_HOVER, IDC_BTN_PRESSED, IDC_BTN_DISABLED,
  IDC_CHECK_OFF, IDC_CHECK_ON, IDC_CHECK_DISABLED,
  IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C,
  IDC_LABEL, IDC_PICTURE
};

// The order of the items is also the Tab order that the focus test relies on. WS_GROUP on the
// first radio opens the group and WS_GROUP on the label closes it, so checking one of the three
// radios clears only the other two. Positions and sizes are in dialog units, not pixels.
constexpr platform::win::DialogItem kDemoItems[] = {
    {L"Button", IDC_BTN_NORMAL, 8, 8, 48, 16, WS_VISIBLE | WS_TABSTOP, L"普通"},
    {L"Button", IDC_BTN_HOVER, 62, 8, 48, 16, WS_VISIBLE | WS_TABSTOP, L"悬停"},
    {L"Button", IDC_BTN_PRESSED, 116, 8, 48, 16, WS_VISIBLE | WS_TABSTOP, L"按下"},
    {L"Button", IDC_BTN_DISABLED, 170, 8, 48, 16, WS_VISIBLE | WS_TABSTOP, L"禁用"},
    {L"Button", IDC_CHECK_OFF, 8, 34, 70, 12, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, L"记住密码"},
    {L"Button", IDC_CHECK_ON, 80, 34, 70, 12, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, L"自动登录"},
    {L"Button", IDC_CHECK_DISABLED, 152, 34, 70, 12, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, L"开机启动"},
    {L"Button", IDC_RADIO_A, 8, 52, 70, 12, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, L"公历"},
    {L"Button", IDC_RADIO_B, 80, 52, 70, 12, WS_VISIBLE | BS_AUTORADIOBUTTON, L"农历"},
    {L"Button", IDC_RADIO_C, 152, 52, 70, 12, WS_VISIBLE | BS_AUTORADIOBUTTON, L"闰月"},
    {L"Static", IDC_LABEL, 8, 72, 150, 10, WS_VISIBLE | WS_GROUP, L"静态文字：二〇二六年腊月"},
    {L"Static", IDC_PICTURE, 170, 70, 48, 14, WS_VISIBLE, L""},
};
constexpr platform::win::DialogTemplate kDemo{
    IDD_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 228, 92, L"控件演示", L"宋体", 9, kDemoItems, std::size(kDemoItems)};

// The controls are members that attach to the windows made from the template, so the dialog object
// has to outlive its window. Each test destroys the window before the object goes out of scope.
class DemoDialog : public CDialog {
 public:
  DemoDialog() : CDialog(IDD_DEMO) {}
  // The dialog owns the picture that OnInitDialog loads. If the dialog was never created, the
  // pointer is still null and deleting it does nothing.
  ~DemoDialog() override { delete background_; }

  CEngComButton buttons[4];
  CEngComCheckButton checks[3];
  CEngComRadioButton radios[3];
  CEngComStatic label;
  CEngComPicStatic picture;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    background_ = LoadSkinPicture(L"skin/BG3.jpg");
    // Index i matches the enum order, so buttons[0] to buttons[3] are the normal, hover, pressed
    // and disabled ones the tests address by number.
    for (int i = 0; i < 4; ++i) buttons[i].SubclassDlgItem(IDC_BTN_NORMAL + i, this);
    for (int i = 0; i < 3; ++i) {
      checks[i].SubclassDlgItem(IDC_CHECK_OFF + i, this);
      checks[i].SetTextPosition(kTextLeft);
      radios[i].SubclassDlgItem(IDC_RADIO_A + i, this);
    }
    label.SubclassDlgItem(IDC_LABEL, this);
    picture.SubclassDlgItem(IDC_PICTURE, this);
    return TRUE;
  }
  BOOL OnEraseBkgnd(CDC* dc) override {
    RECT r;
    GetClientRect(&r);
    Gdiplus::Graphics g(dc->GetSafeHdc());
    skindraw::Tile(g, background_, 0, 0, r.right, r.bottom);
    // Returning TRUE tells the system that the background is done, so the default erase does not
    // paint over the tiles.
    return TRUE;
  }

 private:
  Gdiplus::Image* background_ = nullptr;
};

class DemoSnapshotTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Creating a DemoDialog looks the template up by its id, so it has to be registered before any
    // test body runs. kDemo has static lifetime, so its address stays valid.
    pw::RegisterDialogTemplate(&kDemo);
  }
};

TEST_F(DemoSnapshotTest, EveryControlInItsStates) {
  DemoDialog demo;
  ASSERT_TRUE(demo.Create(IDD_DEMO, &host_));
  // Moves the dialog only; SWP_NOSIZE makes the zero width and height ignored.
  demo.SetWindowPos(nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  demo.buttons[3].EnableWindow(FALSE);
  demo.buttons[2].SendMessage(BM_SETSTATE, TRUE);  // held down
  demo.checks[1].SetCheck(1);
  demo.checks[2].SetCheck(1);
  demo.checks[2].EnableWindow(FALSE);
  demo.radios[1].SendMessage(BM_SETCHECK, BST_CHECKED);
  demo.radios[2].EnableWindow(FALSE);
  demo.label.SetTextColor(RGB(0xF6, 0xE3, 0xB4));
  // The pointer is placed last, after the other states are set, and stays on the button for both
  // the picture and the pixel checks.
  HoverOver(demo.buttons[1], 10, 10);
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo, Artifact("demo.png")));
  // The hovered and the pressed buttons show their own pictures.
  CRect r;
  demo.buttons[1].GetClientRect(&r);
  // The pixel lies at half width, 3 pixels below the top edge, to compare the button pictures
  // rather than the captions. Near fails as soon as one colour channel differs by more than 6.
  EXPECT_FALSE(Near(PixelAt(demo.buttons[0], r.Width() / 2, 3), PixelAt(demo.buttons[1], r.Width() / 2, 3), 6));
  EXPECT_FALSE(Near(PixelAt(demo.buttons[0], r.Width() / 2, 3), PixelAt(demo.buttons[2], r.Width() / 2, 3), 6));
  EXPECT_FALSE(Near(PixelAt(demo.buttons[0], r.Width() / 2, 3), PixelAt(demo.buttons[3], r.Width() / 2, 3), 6));
  demo.DestroyWindow();
}

TEST_F(DemoSnapshotTest, TabMovesTheFocusInTemplateOrderAndTheButtonReachedShowsItsHoverLook) {
  CWinApp app(L"almanac");  // the program's message filter: the dialog's keyboard interface
  DemoDialog demo;
  ASSERT_TRUE(demo.Create(IDD_DEMO, &host_));
  demo.buttons[0].SetFocus();
  // Taken while the focus is still on the first button, as the reference for the second button's
  // look before and after the focus visits it.
  const COLORREF normal = PixelAt(demo.buttons[1], 48, 3);
  pw::InjectKeyPress(VK_TAB);
  Pump();
  EXPECT_EQ(CWnd::GetFocus(), &demo.buttons[1]);
  EXPECT_FALSE(Near(PixelAt(demo.buttons[1], 48, 3), normal, 6));  // the hover picture
  pw::InjectKeyPress(VK_TAB);
  Pump();
  EXPECT_EQ(CWnd::GetFocus(), &demo.buttons[2]);
  // Once the focus has moved on, the button must return to its normal picture; the tolerance is
  // tighter here because the same picture is expected, not a different one.
  EXPECT_TRUE(Near(PixelAt(demo.buttons[1], 48, 3), normal, 2));
  demo.DestroyWindow();
}

TEST_F(DemoSnapshotTest, EachControlReleasesItsGdiObjects) {
  // Each maker builds one control with the options that give it more to draw or hold, such as a
  // tooltip, a transparent background or an underline. They all return a CWnd pointer, so one loop
  // can put every control through the same steps.
  const std::vector<std::function<std::unique_ptr<CWnd>(CWnd*)>> makers = {
      [](CWnd* p) {
        auto b = std::make_unique<CEngComButton>();
        b->Create(L"确定", WS_CHILD | WS_VISIBLE, CRect(10, 10, 82, 34), p, 1);
        b->SetToolTip(L"提示");
        return b;
      },
      [](CWnd* p) {
        auto b = std::make_unique<CEngComButton>();
        b->Create(L"透明", WS_CHILD | WS_VISIBLE, CRect(10, 10, 82, 34), p, 1);
        b->QuiteTransparent(true);
        b->SetOverBk(L"Image/Normal/Parvel/右侧选中底版.png");
        b->SetAutoSize(0);
        return b;
      },
      [](CWnd* p) {
        auto c = std::make_unique<CEngComCheckButton>();
        c->Create(L"记住", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), p, 1);
        c->SetUnderLine(true);
        return c;
      },
      [](CWnd* p) {
        auto c = std::make_unique<CEngComRadioButton>();
        c->Create(L"公历", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), p, 1);
        return c;
      },
      [](CWnd* p) {
        auto s = std::make_unique<CEngComStatic>();
        s->Create(L"文字", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), p);
        return s;
      },
      [](CWnd* p) {
        auto s = std::make_unique<CEngComPicStatic>();
        s->Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 74, 30), p);
        return s;
      },
  };
  for (std::size_t i = 0; i < makers.size(); ++i) {
    // Pending painting is finished first, so objects used for it do not fall between the two
    // counts.
    pw::PaintPending();
    const auto before = platform::gdi::LiveGdiObjects();
    {
      // The inner block ends the control's lifetime before the second count, so objects freed only
      // in the destructor are released by then too.
      std::unique_ptr<CWnd> control = makers[i](&host_);
      HoverOver(*control, 5, 5);
      pw::InjectMouseButton(pw::MouseButton::kLeft, true, ScreenPoint(*control, 5, 5));
      pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(*control, 5, 5));
      Pump();
      // The point is inside the 480 by 320 host but outside every control above, so the control
      // also goes through losing the pointer before it is destroyed.
      pw::InjectMouseMove(ScreenPoint(host_, 400, 300));
      Pump();
      pw::PaintPending();
      control->DestroyWindow();
    }
    // Messages left over from the destruction are handled before counting, and the host repaints
    // the area the control covered.
    Pump();
    pw::PaintPending();
    const auto after = platform::gdi::LiveGdiObjects();
    // The whole set of counts is compared, so one leaked pen or font fails the test, and the
    // message names the control by its index in makers.
    EXPECT_EQ(after, before) << "control " << i << ": " << Describe(before) << " before, " << Describe(after) << " after";
  }
}

}  // namespace
