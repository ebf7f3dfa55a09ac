// The MFC-style classes: handlers, reflection, the PreTranslateMessage chain, run-time classes
// and self-deleting windows.
#include "platform/win/CWinApp.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// Drives CWnd objects with created, injected and sent messages and checks what small subclasses
// recorded. Recorder writes its handler calls as text into seen, so a test can check which handler
// ran and in what order. ReflectingChild counts the notifications it claims from its parent, and
// SelfDeleting reports its own end through a flag that the test owns. The tests then compare this
// recorded state with the handle maps, styles and geometry that the objects report.
class Recorder : public CWnd {
 public:
  std::vector<std::string> seen;
  CPoint lastDown;
  BOOL swallowEscape = FALSE;

  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && swallowEscape) {
      seen.push_back("pretranslate escape");
      // TRUE ends the translation chain, so the key is never dispatched and no OnKeyDown sees it.
      return TRUE;
    }
    return FALSE;
  }

 protected:
  int OnCreate(LPCREATESTRUCT cs) override {
    seen.push_back("create");
    // A result of -1 from this handler would make window creation fail, so the base class's answer
    // is passed on.
    return CWnd::OnCreate(cs);
  }
  void OnSize(UINT, int cx, int cy) override { seen.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
  void OnLButtonDown(UINT, CPoint pt) override {
    lastDown = pt;
    seen.push_back("down");
  }
  void OnTimer(UINT_PTR id) override { seen.push_back("timer " + std::to_string(id)); }
  void OnKeyDown(UINT ch, UINT, UINT) override { seen.push_back("key " + std::to_string(ch)); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The base class goes first because it offers the notification to the child control. TRUE
    // means the child consumed it, so only unclaimed commands are recorded below.
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    seen.push_back("command " + std::to_string(LOWORD(wParam)) + " code " + std::to_string(HIWORD(wParam)));
    return TRUE;
  }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_USER + 5) return static_cast<LRESULT>(wParam * 3);
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

// A control that handles its own click notifications (reflected by its parent) for code 1 only.
class ReflectingChild : public CWnd {
 public:
  int reflected = 0;

 protected:
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (msg == WM_COMMAND && HIWORD(wParam) == 1) {
      ++reflected;
      // TRUE marks the notification as consumed, which keeps it out of the parent's record; other
      // codes fall through to the base class.
      return TRUE;
    }
    return CWnd::OnChildNotify(msg, wParam, lParam, result);
  }
};

class SelfDeleting : public CWnd {
 public:
  explicit SelfDeleting(bool* deleted) : deleted_(deleted) {}
  // Writes through the pointer during destruction, so the flag must outlive the object.
  ~SelfDeleting() override { *deleted_ = true; }

 protected:
  // Runs as the last call on the object once its window is gone. Instances must therefore come
  // from new, and no member may be touched afterwards.
  void PostNcDestroy() override { delete this; }

 private:
  bool* deleted_;
};

class AfxWindowTest : public WinTest {};

TEST_F(AfxWindowTest, HandlersReceiveTheirMessages) {
  Recorder w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, L"rec", WS_POPUP | WS_VISIBLE, 10, 10, 100, 60, nullptr, nullptr));
  EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
  EXPECT_EQ(w.seen.at(0), "create");
  EXPECT_EQ(w.seen.at(1), "size 100x60");
  pw::InjectClick(Pt(15, 20));
  w.SetTimer(4, 100, nullptr);
  pw::AdvanceTime(100);
  // Handlers get client coordinates: the click at (15, 20) less the window origin (10, 10) gives
  // (5, 10).
  EXPECT_EQ(w.lastDown, CPoint(5, 10));
  EXPECT_EQ(w.seen.back(), "timer 4");
  EXPECT_EQ(w.SendMessage(WM_USER + 5, 7), 21);
  w.DestroyWindow();
  EXPECT_EQ(w.m_hWnd, nullptr);
}

TEST_F(AfxWindowTest, NotificationsAreReflectedToTheChildFirst) {
  Recorder parent;
  parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr);
  ReflectingChild child;
  // The id does not fit in 16 bits, which is all that WM_COMMAND carries: 3000001 - 45 * 65536 =
  // 50881.
  child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 3000001);
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(3000001), 1), reinterpret_cast<LPARAM>(child.m_hWnd));
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(3000001), 2), reinterpret_cast<LPARAM>(child.m_hWnd));
  // Code 1 was claimed by the child; code 2 was not, so it is the one that reaches the parent's
  // record.
  EXPECT_EQ(child.reflected, 1);
  ASSERT_EQ(parent.seen.back(), "command 50881 code 2");  // the 16-bit id
}

TEST_F(AfxWindowTest, PreTranslateChainRunsFromTheTargetUpToItsParents) {
  CWinApp app;
  Recorder parent;
  parent.swallowEscape = TRUE;
  parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr);
  Recorder child;
  child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1);
  // Keys go to the focused window, so the child is the target and the parent sees Escape only
  // through the chain.
  child.SetFocus();
  pw::InjectKeyPress(VK_ESCAPE);
  pw::InjectKeyPress(VK_RETURN);
  Pump();
  EXPECT_EQ(parent.seen.back(), "pretranslate escape");
  EXPECT_EQ(child.seen.back(), "key 13");  // Return went through to the child
  EXPECT_EQ(std::count(child.seen.begin(), child.seen.end(), "key 27"), 0);
}

TEST_F(AfxWindowTest, TemporaryWrappersAndSubclassing) {
  HWND raw = Make({0, 0, 10, 10});
  CWnd* temp = CWnd::FromHandle(raw);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->m_hWnd, raw);
  // FromHandle made only a temporary wrapper, which the permanent map does not list.
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
  Recorder sub;
  ASSERT_TRUE(sub.SubclassWindow(raw));
  EXPECT_EQ(CWnd::FromHandle(raw), &sub);
  sub.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4));
  EXPECT_EQ(sub.lastDown, CPoint(3, 4));
  // The original procedure still gets what the object passes on.
  ClearLog();
  sub.SetWindowText(L"abc");
  EXPECT_EQ(Kinds(raw, {WM_SETTEXT}).size(), 1u);
  EXPECT_EQ(sub.UnsubclassWindow(), raw);
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
}

TEST_F(AfxWindowTest, PostNcDestroyMayDeleteTheObject) {
  bool deleted = false;
  auto* w = new SelfDeleting(&deleted);
  w->CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  // The handle is saved first because w dangles as soon as the window is destroyed.
  HWND h = w->m_hWnd;
  ::DestroyWindow(h);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST_F(AfxWindowTest, RunTimeClasses) {
  Recorder r;
  EXPECT_TRUE(r.IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_TRUE(r.IsKindOf(RUNTIME_CLASS(CObject)));
  CObject* made = RUNTIME_CLASS(CWnd)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CWnd");
  // CreateObject allocates on the heap and leaves ownership with the caller.
  delete made;
}

TEST_F(AfxWindowTest, StylesTextAndGeometryThroughTheObject) {
  Recorder w;
  w.CreateEx(WS_EX_APPWINDOW, nullptr, L"", WS_POPUP | WS_VISIBLE, 100, 100, 50, 40, nullptr, nullptr);
  w.ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
  // Masking with both bits shows that one was removed and the other added in the same call.
  EXPECT_EQ(w.GetExStyle() & (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW), WS_EX_TOOLWINDOW);
  w.SetWindowText("\xbc\xd7");  // GBK
  CStringW text;
  w.GetWindowText(text);
  EXPECT_EQ(text.str(), L"甲");
  CRect r(0, 0, 10, 10);
  w.ClientToScreen(&r);
  EXPECT_EQ(r.left, 100);
  // The two flags make the call ignore the zero position and size, so only the z-order changes.
  EXPECT_TRUE(w.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_TRUE(w.GetExStyle() & WS_EX_TOPMOST);
  w.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(w.GetExStyle() & WS_EX_TOPMOST);
}

}  // namespace
