// Dialogs from templates: dialog units, the modal loop (nested, hidden main dialog), the
// keyboard interface (Enter, Escape, Tab order, radio groups) and modeless EndDialog.
#include <atomic>
#include <thread>

#include "platform/win/CDialog.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Monitors.h"
#include "support/BoundedWait.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

constexpr UINT UM_WORKER = WM_USER + 40;

// Focusable log windows stand in for controls here; the standard controls have tests of their own.
const pw::DialogItem kItems[] = {
    {kLogClass, 1001, 5, 11, 50, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP, L"a"},
    {kLogClass, 1002, 5, 30, 50, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP, L"radio1"},
    {kLogClass, 1003, 5, 45, 50, 14, WS_VISIBLE, L"radio2"},
    {kLogClass, 1004, 5, 60, 50, 14, WS_VISIBLE | WS_DISABLED, L"radio3 (disabled)"},
    {kLogClass, 1005, 5, 75, 50, 14, WS_VISIBLE, L"radio4"},
    {kLogClass, 1006, 60, 11, 50, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP, L"b"},
    {kLogClass, 1007, 60, 30, 50, 14, WS_TABSTOP, L"hidden"},
};
const pw::DialogTemplate kTemplate{700, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 120, 100, L"test", L"宋体", 9,
                                   kItems, std::size(kItems)};
// A host like the program's: 74 x 35 dialog units, one button, hidden and sized to 0 at start.
const pw::DialogItem kHostItems[] = {{kLogClass, 1004, 5, 11, 50, 14, WS_VISIBLE | WS_TABSTOP, L"Button1"}};
const pw::DialogTemplate kHost{701, WS_POPUP | WS_VISIBLE | DS_SETFONT | WS_SYSMENU, 0, 0, 0, 74, 35, L"", L"宋体",
                               9, kHostItems, std::size(kHostItems)};
// A modal dialog as the program's are: not visible in its template, centred.
const pw::DialogTemplate kCentred{703, WS_POPUP | DS_SETFONT | DS_CENTER, 0, 0, 0, 100, 60, L"centred", L"宋体", 9,
                                  nullptr, 0};
// A modal dialog whose template gives it no place of its own.
const pw::DialogTemplate kUnplaced{704, WS_POPUP | DS_SETFONT, 0, 0, 0, 100, 60, L"unplaced", L"宋体", 9, nullptr, 0};
const pw::DialogTemplate kSmall{702, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 10, 10, 40, 20, L"small", L"MS Shell Dlg",
                                8, nullptr, 0};

class TestDialog : public CDialog {
 public:
  explicit TestDialog(UINT id, CWnd* parent = nullptr) : CDialog(id, parent) {}
  std::vector<std::string> seen;
  std::function<void(TestDialog&)> onInit;
  bool setsFocus = false;  // OnInitDialog placed the focus itself

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    seen.push_back("init");
    if (onInit) onInit(*this);
    return setsFocus ? FALSE : TRUE;
  }
  void OnOK() override {
    seen.push_back("ok");
    CDialog::OnOK();
  }
  int focusAtCancel = 0;
  void OnCancel() override {
    focusAtCancel = ::GetDlgCtrlID(::GetFocus());
    seen.push_back("cancel");
    CDialog::OnCancel();
  }
  std::function<LRESULT(UINT, WPARAM, LPARAM)> onMessage;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (onMessage && msg >= WM_USER) return onMessage(msg, wParam, lParam);
    return CDialog::WindowProc(msg, wParam, lParam);
  }
};

class DialogTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    pw::RegisterDialogTemplate(&kTemplate);
    pw::RegisterDialogTemplate(&kHost);
    pw::RegisterDialogTemplate(&kSmall);
    pw::RegisterDialogTemplate(&kCentred);
    pw::RegisterDialogTemplate(&kUnplaced);
  }
  HWND FocusId() { return GetFocus(); }
};

TEST_F(DialogTest, DialogUnitsFollowTheDialogFont) {
  struct Case {
    const wchar_t* face;
    int points;
    LONG cx, cy;
  };
  const Case cases[] = {{L"宋体", 9, 6, 12}, {L"MS Shell Dlg", 8, 6, 13}, {nullptr, 0, 8, 16}};
  for (const auto& c : cases) {
    const SIZE base = pw::DialogBaseUnits(c.face, c.points);
    EXPECT_EQ(base.cx, c.cx);
    EXPECT_EQ(base.cy, c.cy);
  }
  // Rounded as MulDiv rounds: 35 * 12 / 8 = 52.5 -> 53, 11 * 12 / 8 = 16.5 -> 17.
  const RECT px = pw::DialogUnitsToPixels(RECT{5, 11, 55, 25}, SIZE{6, 12});
  EXPECT_EQ(px.left, 8);
  EXPECT_EQ(px.top, 17);
  EXPECT_EQ(px.right, 83);
  EXPECT_EQ(px.bottom, 38);
  TestDialog host(701);
  host.onInit = [](TestDialog& d) {
    RECT client;
    d.GetClientRect(&client);
    EXPECT_EQ(client.right, 111);
    EXPECT_EQ(client.bottom, 53);
    RECT button;
    d.GetDlgItem(1004)->GetWindowRect(&button);
    d.ScreenToClient(&button);
    EXPECT_EQ(button.left, 8);
    EXPECT_EQ(button.top, 17);
    EXPECT_EQ(button.right - button.left, 75);
    EXPECT_EQ(button.bottom - button.top, 21);
    d.EndDialog(3);
  };
  EXPECT_EQ(host.DoModal(), 3);
}

TEST_F(DialogTest, EnterAndEscapeBecomeOkAndCancel) {
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    TestDialog dlg(700);
    pw::InjectKeyPress(key);
    const INT_PTR r = dlg.DoModal();
    EXPECT_EQ(r, key == VK_RETURN ? IDOK : IDCANCEL);
    ASSERT_EQ(dlg.seen.size(), 2u);
    EXPECT_EQ(dlg.seen[1], key == VK_RETURN ? "ok" : "cancel");
    EXPECT_EQ(dlg.m_hWnd, nullptr);  // destroyed when DoModal returns
  }
}

std::vector<int>* g_focusSink;
LRESULT WatchFocus(int code, WPARAM w, LPARAM l) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
  if (cwp->message == WM_SETFOCUS && GetDlgCtrlID(cwp->hwnd) > 1000) g_focusSink->push_back(GetDlgCtrlID(cwp->hwnd));
  return CallNextHookEx(nullptr, code, w, l);
}

TEST_F(DialogTest, TabOrderFollowsTheTemplateSkippingHiddenAndDisabledControls) {
  std::vector<int> order;
  g_focusSink = &order;
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchFocus, nullptr, 0);
  TestDialog dlg(700);
  dlg.onInit = [&](TestDialog&) {
    pw::InjectKeyPress(VK_TAB);
    pw::InjectKeyPress(VK_TAB);
    pw::InjectKeyPress(VK_TAB);  // wraps around
    pw::InjectKey(VK_SHIFT, true);
    pw::InjectKeyPress(VK_TAB);
    pw::InjectKey(VK_SHIFT, false);
    pw::InjectKeyPress(VK_ESCAPE);
  };
  dlg.DoModal();
  UnhookWindowsHookEx(hook);
  // The first tab stop has the focus after OnInitDialog; 1007 is hidden.
  const std::vector<int> want = {1001, 1002, 1006, 1001, 1006};
  EXPECT_EQ(order, want);
}

TEST_F(DialogTest, ArrowKeysMoveWithinAGroupAndWrap) {
  TestDialog dlg(700);
  dlg.setsFocus = true;
  dlg.onInit = [&](TestDialog& d) {
    ::SetFocus(::GetDlgItem(d.m_hWnd, 1002));
    for (UINT k : {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_ESCAPE}) pw::InjectKeyPress(k);
  };
  // The group is 1002..1005 (1006 starts the next one) and 1004 is disabled:
  // 1002 -> 1003 -> 1005 -> 1002 (wrapped) -> 1005 (wrapped back).
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.focusAtCancel, 1005);
}

TEST_F(DialogTest, NestedModalLoopsDisableTheirOwnersAndUnwindInOrder) {
  TestDialog outer(700);
  std::vector<std::string> order;
  outer.onInit = [&](TestDialog& d) { d.PostMessage(UM_WORKER); };
  outer.onMessage = [&](UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg != UM_WORKER) return 0;
    TestDialog inner(702, &outer);
    inner.onInit = [&](TestDialog& in) {
      order.push_back(::IsWindowEnabled(outer.m_hWnd) ? "outer enabled" : "outer disabled");
      in.SetTimer(9, 50, nullptr);
      pw::AdvanceTime(60);  // timers run inside the nested loop too (posted to it below)
      pw::InjectKeyPress(VK_ESCAPE);
    };
    order.push_back("inner returned " + std::to_string(inner.DoModal()));
    order.push_back(::IsWindowEnabled(outer.m_hWnd) ? "outer enabled" : "outer disabled");
    outer.EndDialog(7);
    return 0;
  };
  EXPECT_EQ(outer.DoModal(), 7);
  const std::vector<std::string> want = {"outer disabled", "inner returned 2", "outer enabled"};
  EXPECT_EQ(order, want);
}

TEST_F(DialogTest, HiddenZeroSizeMainDialogRunsTheProgramLoopAndServesWorkers) {
  CWinApp app(L"almanac");
  TestDialog host(701);
  app.m_pMainWnd = &host;
  std::atomic<LRESULT> reply{0};
  std::thread worker;
  std::vector<std::string> order;
  host.onInit = [&](TestDialog& d) {
    d.SetWindowPos(reinterpret_cast<const CWnd*>(HWND_TOPMOST), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    d.MoveWindow(0, 0, 0, 0);
    d.ShowWindow(SW_HIDE);
    d.ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
    HWND h = d.m_hWnd;
    worker = std::thread([h, &reply] { reply = ::SendMessageW(h, UM_WORKER, 20, 0); });
  };
  host.onMessage = [&](UINT msg, WPARAM w, LPARAM) -> LRESULT {
    if (msg != UM_WORKER) return 0;
    // As on the original platform the template's WS_VISIBLE shows the dialog after
    // OnInitDialog; at size 0 it shows nothing.
    RECT r;
    host.GetWindowRect(&r);
    order.push_back("size " + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
    // A modal box on top of the hidden main dialog, answered by Return.
    TestDialog box(702, &host);
    pw::InjectKeyPress(VK_RETURN);
    order.push_back("box " + std::to_string(box.DoModal()));
    host.EndDialog(IDCANCEL);
    return static_cast<LRESULT>(w + 1);
  };
  {
    testwait::Watchdog guard("the hidden dialog ended from the worker's message");
    EXPECT_EQ(host.DoModal(), IDCANCEL);
    worker.join();
  }
  EXPECT_EQ(reply.load(), 21);
  const std::vector<std::string> want = {"size 0x0", "box 1"};
  EXPECT_EQ(order, want);
}

TEST_F(DialogTest, AModalDialogShowsInTheMiddleOfTheWorkAreaOverAHiddenTinyOwner) {
  TestDialog host(701);
  ASSERT_TRUE(host.Create(701));
  host.MoveWindow(0, 0, 1, 1);
  host.ShowWindow(SW_HIDE);
  TestDialog dlg(703, &host);
  bool shown = false;
  RECT placed{};
  dlg.onInit = [&](TestDialog& d) { d.PostMessage(UM_WORKER, 0, 0); };
  dlg.onMessage = [&](UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg != UM_WORKER) return 0;
    shown = dlg.IsWindowVisible() != FALSE;
    dlg.GetWindowRect(&placed);
    dlg.EndDialog(IDOK);
    return 0;
  };
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(shown);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR(placed.left + placed.right, work.left + work.right, 1) << placed.left;
  EXPECT_NEAR(placed.top + placed.bottom, work.top + work.bottom, 1) << placed.top;
  host.DestroyWindow();
}

bool Inside(const RECT& r, const RECT& area) {
  return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

// Each modal dialog lies inside the work area of its owner's monitor, centred on the owner where
// that fits; a monitor's panel (the strip its work area leaves out) is never covered.
TEST_F(DialogTest, AModalDialogLiesInsideTheWorkAreaCentredOnItsOwnerWhereThatFits) {
  const RECT work1{0, 0, 1920, 1040}, work2{1920, 30, 3200, 1024};
  pw::SetMonitors({{RECT{0, 0, 1920, 1080}, work1, true}, {RECT{1920, 0, 3200, 1024}, work2, false}});
  struct Case {
    const char* name;
    RECT owner;
    RECT area;
    bool centred;  // on the owner
  };
  const Case cases[] = {
      {"middle", RECT{600, 300, 1000, 700}, work1, true},
      {"right edge", RECT{1700, 200, 1920, 500}, work1, false},
      {"over the panel", RECT{200, 990, 500, 1080}, work1, false},
      {"second monitor's top left", RECT{1920, 0, 2000, 60}, work2, false},
  };
  for (int id : {703, 704}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (id == 703 ? " centred" : " unplaced"));
      HWND owner = Make(c.owner);
      RECT placed{};
      TestDialog dlg(id, CWnd::FromHandle(owner));
      dlg.onInit = [&](TestDialog& d) { d.PostMessage(UM_WORKER, 0, 0); };
      dlg.onMessage = [&](UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg != UM_WORKER) return 0;
        dlg.GetWindowRect(&placed);
        dlg.EndDialog(IDOK);
        return 0;
      };
      EXPECT_EQ(dlg.DoModal(), IDOK);
      EXPECT_TRUE(Inside(placed, c.area)) << placed.left << "," << placed.top << " " << placed.right << ","
                                          << placed.bottom;
      if (c.centred) {
        EXPECT_NEAR(placed.left + placed.right, c.owner.left + c.owner.right, 1);
        EXPECT_NEAR(placed.top + placed.bottom, c.owner.top + c.owner.bottom, 1);
      }
      DestroyWindow(owner);
    }
  }
}

TEST_F(DialogTest, ModelessEndDialogOnlyHides) {
  TestDialog pop(702);
  ASSERT_TRUE(pop.Create(702));
  EXPECT_TRUE(pop.IsWindowVisible());
  pop.EndDialog(IDCANCEL);
  EXPECT_TRUE(::IsWindow(pop.m_hWnd));
  EXPECT_FALSE(pop.IsWindowVisible());
  pop.ShowWindow(SW_SHOW);
  EXPECT_TRUE(pop.IsWindowVisible());
  pop.DestroyWindow();
}

TEST_F(DialogTest, MissingTemplateFailsDoModal) {
  TestDialog none(9999);
  EXPECT_EQ(none.DoModal(), -1);
}

}  // namespace
