// Skinned scroll bars on a target window: a list box in a demo dialog and a window of our own with
// ranges from 0 and elsewhere, empty ranges and ranges that cannot scroll; arrows, thumb drags,
// the bars following a target that scrolls by itself, both bars with their corner, and the target
// given back when the frame goes.
#include <memory>
#include <vector>

#include "ControlsFixture.h"
#include "controls/CSkinScrollWnd.h"
#include "platform/win/CDialog.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/Input.h"
#include "platform/win/ListStyles.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_SCROLL_DEMO = 9920;
constexpr int IDC_CITIES = 9921;
constexpr pw::DialogItem kScrollItems[] = {
    {L"ListBox", IDC_CITIES, 8, 8, 100, 80, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, L""},
};
constexpr pw::DialogTemplate kScrollDemo{IDD_SCROLL_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 200, 130, L"滚动条演示",
                                         L"宋体", 9, kScrollItems, std::size(kScrollItems)};

class ScrollDemoDialog : public CDialog {
 public:
  ScrollDemoDialog() : CDialog(IDD_SCROLL_DEMO) {}
  CListBox cities;
  CSkinScrollWnd* frame = nullptr;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    cities.SubclassDlgItem(IDC_CITIES, this);
    for (int i = 0; i < 100; ++i) cities.AddString((L"城市 " + std::to_wstring(i + 1)).c_str());
    // Ten rows showing, as a plug-in sizes its list.
    const int row = static_cast<int>(cities.SendMessage(LB_GETITEMHEIGHT, 0));
    CRect r;
    cities.GetWindowRect(&r);
    cities.SetWindowPos(nullptr, 0, 0, r.Width(), row * 10 + 2, SWP_NOMOVE | SWP_NOZORDER);
    frame = SkinWndScroll(&cities);
    return TRUE;
  }
};

// A window of our own that scrolls by the codes it gets, as applications do.
class ScrollTarget : public CWnd {
 public:
  static constexpr UINT kCloseYourself = WM_USER + 1;
  std::vector<std::pair<UINT, int>> vertical, horizontal;  // (code, position word)
  HWND parentAtDestroy = nullptr;

  BOOL Make(CWnd* parent, DWORD bars, DWORD exStyle = 0) {
    return CreateEx(exStyle, nullptr, L"", WS_CHILD | WS_VISIBLE | bars, 20, 20, 200, 150, parent->m_hWnd, nullptr);
  }
  void SetRange(int bar, int min, int max, UINT page, int pos) {
    SCROLLINFO si{sizeof si, SIF_ALL, min, max, page, pos, 0};
    SetScrollInfo(bar, &si, TRUE);
  }

 protected:
  void Apply(int bar, UINT code, UINT pos) {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(bar, &si);
    int next = si.nPos;
    if (code == SB_LINEUP) next -= 1;
    if (code == SB_LINEDOWN) next += 1;
    if (code == SB_PAGEUP) next -= static_cast<int>(si.nPage);
    if (code == SB_PAGEDOWN) next += static_cast<int>(si.nPage);
    if (code == SB_THUMBTRACK) next = static_cast<int>(pos);
    SetScrollPos(bar, next, TRUE);
    Invalidate();
  }
  void OnVScroll(UINT code, UINT pos, CScrollBar*) override {
    vertical.emplace_back(code, static_cast<int>(pos));
    Apply(SB_VERT, code, pos);
  }
  void OnHScroll(UINT code, UINT pos, CScrollBar*) override {
    horizontal.emplace_back(code, static_cast<int>(pos));
    Apply(SB_HORZ, code, pos);
  }
  void OnDestroy() override {
    parentAtDestroy = ::GetParent(m_hWnd);
    CWnd::OnDestroy();
  }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kCloseYourself) return DestroyWindow();
    return CWnd::WindowProc(msg, wParam, lParam);
  }
  BOOL OnEraseBkgnd(CDC* dc) override {
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(250, 244, 228));
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(8, 8, CStringW(L"目标窗口 ") + CStringW(std::to_wstring(GetScrollPos(SB_VERT)).c_str()));
    return TRUE;
  }
};

class SkinScrollWndTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterDialogTemplate(&kScrollDemo);
  }
  // Presses on a client point of a bar, moves by (dx, dy) and lets go.
  void Drag(CWnd& bar, CPoint from, CSize by) {
    pw::AdvanceTime(1000);
    pw::InjectMouseMove(ScreenPoint(bar, from.x, from.y));
    pw::InjectMouseButton(pw::MouseButton::kLeft, true, ScreenPoint(bar, from.x, from.y));
    pw::InjectMouseMove(ScreenPoint(bar, from.x + by.cx, from.y + by.cy));
    pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(bar, from.x + by.cx, from.y + by.cy));
    Pump();
  }
  void Click(CWnd& bar, CPoint at) {
    pw::AdvanceTime(1000);  // two quick clicks would be a double click
    pw::InjectClick(ScreenPoint(bar, at.x, at.y));
    Pump();
  }
  static int TopIndex(CListBox& list) { return static_cast<int>(list.SendMessage(LB_GETTOPINDEX)); }
  static int Pos(CScrollBar& bar) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    bar.GetScrollInfo(&si);
    return si.nPos;
  }
};

TEST_F(SkinScrollWndTest, AListBoxOfAHundredRowsShowsATenthThumbAndIsScrolledByTheBar) {
  ScrollDemoDialog demo;
  ASSERT_TRUE(demo.Create(IDD_SCROLL_DEMO, &host_));
  demo.SetWindowPos(nullptr, 620, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // clear of the host
  ASSERT_NE(demo.frame, nullptr);
  CSkinScrollWnd& frame = *demo.frame;
  EXPECT_EQ(frame.GetParent(), &demo);
  EXPECT_EQ(frame.GetDlgCtrlID(), IDC_CITIES);
  EXPECT_EQ(demo.cities.GetParent(), &frame.LimitWnd());
  EXPECT_TRUE(frame.GetStyle() & WS_BORDER);  // the border moved to the frame
  EXPECT_FALSE(demo.cities.GetStyle() & WS_BORDER);
  Pump();
  CSkinScrollBar& bar = frame.VertBar();
  ASSERT_TRUE(bar.IsWindowVisible());
  EXPECT_FALSE(frame.HorzBar().IsWindowVisible());
  EXPECT_EQ(frame.CornerMode(), 0);
  // Without a horizontal bar the limit window reaches the frame's bottom.
  CRect frameClient, limit, barRect;
  frame.GetClientRect(&frameClient);
  frame.LimitWnd().GetClientRect(&limit);
  EXPECT_EQ(limit.Height(), frameClient.Height());
  EXPECT_EQ(limit.Width(), frameClient.Width() - frame.Thickness());
  bar.GetClientRect(&barRect);
  pw::PaintPending();
  EXPECT_EQ(bar.ThumbRect().Height(), (barRect.Height() - 2 * bar.Thickness()) / 10);

  Click(bar, CPoint(8, barRect.bottom - 5));  // the down arrow
  EXPECT_EQ(TopIndex(demo.cities), 1);
  EXPECT_EQ(Pos(bar), 1);
  Click(bar, CPoint(8, barRect.bottom - bar.Thickness() - 3));  // below the thumb: a page
  EXPECT_EQ(TopIndex(demo.cities), 11);
  // The thumb dragged far past the bottom stops at the last page.
  pw::PaintPending();
  Drag(bar, bar.ThumbRect().CenterPoint(), CSize(0, 400));
  EXPECT_EQ(TopIndex(demo.cities), 90);
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(demo, Artifact("skin-scroll-listbox.png")));

  // The list box scrolled by its keys: the bar follows within half a second.
  demo.cities.SetFocus();
  pw::InjectKeyPress(VK_HOME);
  Pump();
  ASSERT_EQ(TopIndex(demo.cities), 0);
  pw::AdvanceTime(CSkinScrollWnd::kFollowMs);
  Pump();
  EXPECT_EQ(Pos(bar), 0);
  demo.DestroyWindow();
}

TEST_F(SkinScrollWndTest, ThumbDragsStopAtTheLastPageWhereverTheRangeStarts) {
  struct Case {
    int min, max;
    UINT page;
  };
  for (const Case& c : {Case{0, 99, 10}, Case{100, 199, 10}, Case{1000, 1999, 100}}) {
    SCOPED_TRACE(c.min);
    ScrollTarget target;
    ASSERT_TRUE(target.Make(&host_, WS_VSCROLL));
    target.SetRange(SB_VERT, c.min, c.max, c.page, c.min);
    CSkinScrollWnd* frame = SkinWndScroll(&target);
    ASSERT_NE(frame, nullptr);
    pw::AdvanceTime(CSkinScrollWnd::kFollowMs);
    pw::PaintPending();
    CSkinScrollBar& bar = frame->VertBar();
    EXPECT_EQ(bar.ThumbRect().top, bar.Thickness());
    Drag(bar, bar.ThumbRect().CenterPoint(), CSize(0, 500));
    ASSERT_FALSE(target.vertical.empty());
    const int last = c.max - static_cast<int>(c.page) + 1;
    EXPECT_EQ(target.vertical.back(), std::make_pair(SB_THUMBTRACK, last));
    for (const auto& [code, pos] : target.vertical) EXPECT_LE(pos, last);
    EXPECT_EQ(Pos(bar), last);
    pw::PaintPending();
    CRect barRect;
    bar.GetClientRect(&barRect);
    EXPECT_EQ(bar.ThumbRect().bottom, barRect.bottom - bar.Thickness());
    Drag(bar, bar.ThumbRect().CenterPoint(), CSize(0, -500));
    EXPECT_EQ(target.vertical.back(), std::make_pair(SB_THUMBTRACK, c.min));
    // A click on the up arrow at the top asks the target for a line; it stays at the minimum.
    Click(bar, CPoint(8, 5));
    EXPECT_EQ(target.vertical.back().first, SB_LINEUP);
    EXPECT_EQ(Pos(bar), c.min);
    target.DestroyWindow();
  }
}

TEST_F(SkinScrollWndTest, EmptyRangesAndRangesWithinAPageDrawNoThumbAndDivideByNothing) {
  struct Case {
    int min, max;
    UINT page;
  };
  for (const Case& c : {Case{5, 4, 0}, Case{0, 0, 0}, Case{100, 105, 10}, Case{0, 9, 10}}) {
    SCOPED_TRACE(c.min * 1000 + c.max);
    ScrollTarget target;
    ASSERT_TRUE(target.Make(&host_, WS_VSCROLL));
    target.SetRange(SB_VERT, c.min, c.max, c.page, c.min);
    CSkinScrollWnd* frame = SkinWndScroll(&target);
    ASSERT_NE(frame, nullptr);
    pw::AdvanceTime(CSkinScrollWnd::kFollowMs);
    pw::PaintPending();
    CSkinScrollBar& bar = frame->VertBar();
    const bool scrollable = c.max - c.min + 1 > static_cast<int>(c.page);
    EXPECT_EQ(bar.IsWindowEnabled() != FALSE, scrollable);
    if (c.max < c.min) {
      EXPECT_TRUE(bar.ThumbRect().IsRectEmpty());
    }
    // Scroll codes applied to the bar itself keep its position at the minimum.
    for (UINT code : {SB_LINEDOWN, SB_PAGEDOWN, SB_LINEUP, SB_PAGEUP}) {
      bar.VScroll(code, 0);
      EXPECT_EQ(Pos(bar), c.min) << code;
    }
    bar.VScroll(SB_THUMBTRACK, 50);
    EXPECT_EQ(Pos(bar), c.min);
    target.DestroyWindow();
  }
}

TEST_F(SkinScrollWndTest, ABarClampsItsOwnPositionToTheRangeAndItsLastPage) {
  CSkinScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 10, 27, 200), &host_, 5));
  SCROLLINFO si{sizeof si, SIF_ALL, 100, 199, 10, 150, 0};
  bar.SetScrollInfo(&si, TRUE);
  for (int i = 0; i < 6; ++i) bar.VScroll(SB_PAGEDOWN, 0);
  EXPECT_EQ(Pos(bar), 190);
  bar.VScroll(SB_THUMBTRACK, 120);
  EXPECT_EQ(Pos(bar), 120);
  for (int i = 0; i < 30; ++i) bar.VScroll(SB_LINEUP, 0);
  EXPECT_EQ(Pos(bar), 100);
  // The information is the bar's own: stored as given, not limited.
  SCROLLINFO odd{sizeof odd, SIF_POS, 0, 0, 0, 500, 0};
  bar.SetScrollInfo(&odd, TRUE);
  EXPECT_EQ(Pos(bar), 500);
  pw::PaintPending();
  EXPECT_EQ(bar.ThumbRect().bottom, 190 - 17);  // drawn at the end, not beyond
  bar.DestroyWindow();
}

TEST_F(SkinScrollWndTest, BothBarsMeetInACornerAndTheHorizontalBarScrollsSideways) {
  for (DWORD ex : {0u, static_cast<unsigned>(WS_EX_LEFTSCROLLBAR)}) {
    SCOPED_TRACE(ex);
    ScrollTarget target;
    ASSERT_TRUE(target.Make(&host_, WS_VSCROLL | WS_HSCROLL, ex));
    target.SetRange(SB_VERT, 0, 49, 10, 20);
    target.SetRange(SB_HORZ, 0, 299, 100, 0);
    CSkinScrollWnd* frame = SkinWndScroll(&target);
    ASSERT_NE(frame, nullptr);
    pw::AdvanceTime(CSkinScrollWnd::kFollowMs);
    Pump();
    pw::PaintPending();
    const bool left = ex != 0;
    EXPECT_EQ(frame->CornerMode(), left ? 1 : 2);
    CRect frameRect, vert, horz, limit;
    frame->GetWindowRect(&frameRect);
    frame->VertBar().GetWindowRect(&vert);
    frame->HorzBar().GetWindowRect(&horz);
    frame->LimitWnd().GetWindowRect(&limit);
    const int t = frame->Thickness();
    EXPECT_EQ(vert.Width(), t);
    EXPECT_EQ(horz.Height(), t);
    EXPECT_EQ(horz.bottom, frameRect.bottom);
    EXPECT_EQ(limit.bottom, frameRect.bottom - t);
    if (left) {
      EXPECT_EQ(vert.left, frameRect.left);
      EXPECT_EQ(limit.left, frameRect.left + t);
    } else {
      EXPECT_EQ(vert.right, frameRect.right);
      EXPECT_EQ(limit.right, frameRect.right - t);
    }
    CSkinScrollBar& h = frame->HorzBar();
    EXPECT_FALSE(h.IsVertical());
    CRect hClient;
    h.GetClientRect(&hClient);
    Click(h, CPoint(hClient.right - 5, 8));  // the right arrow
    EXPECT_EQ(target.horizontal.back().first, SB_LINEDOWN);
    EXPECT_EQ(target.GetScrollPos(SB_HORZ), 1);
    pw::PaintPending();
    Drag(h, h.ThumbRect().CenterPoint(), CSize(600, 0));
    EXPECT_EQ(target.horizontal.back(), std::make_pair(SB_THUMBTRACK, 200));
    pw::PaintPending();
    if (!left) {
      ASSERT_TRUE(pw::SaveWindowPng(host_, Artifact("skin-scroll-both.png")));
    }
    target.DestroyWindow();
  }
}

TEST_F(SkinScrollWndTest, TheTargetIsGivenBackWhenUnskinnedOrDestroyed) {
  ScrollTarget target;
  ASSERT_TRUE(target.Make(&host_, WS_VSCROLL | WS_BORDER));
  target.SetRange(SB_VERT, 0, 99, 10, 0);
  CRect before;
  target.GetWindowRect(&before);
  const LONG_PTR proc = GetWindowLongPtrW(target, GWLP_WNDPROC);
  CSkinScrollWnd* frame = SkinWndScroll(&target);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(SkinWndScroll(&target), nullptr);  // one frame per target
  const HWND frameWnd = frame->m_hWnd;
  EXPECT_NE(GetWindowLongPtrW(target, GWLP_WNDPROC), proc);
  EXPECT_TRUE(UnskinWndScroll(&target));
  EXPECT_FALSE(::IsWindow(frameWnd));
  EXPECT_EQ(GetWindowLongPtrW(target, GWLP_WNDPROC), proc);
  EXPECT_EQ(GetWindowLongPtrW(target, GWLP_USERDATA), 0);
  EXPECT_EQ(target.GetParent(), &host_);
  CRect after;
  target.GetWindowRect(&after);
  EXPECT_EQ(after, before);
  EXPECT_FALSE(target.GetStyle() & WS_BORDER);  // the border stays with the frame that went
  EXPECT_TRUE(UnskinWndScroll(&target));        // nothing to give back

  // Destroying a skinned target puts it back under its parent before it goes, and the frame goes.
  frame = SkinWndScroll(&target);
  ASSERT_NE(frame, nullptr);
  const HWND secondFrame = frame->m_hWnd;
  const HWND targetWnd = target.m_hWnd;
  target.DestroyWindow();
  EXPECT_EQ(target.parentAtDestroy, host_.m_hWnd);
  EXPECT_FALSE(::IsWindow(targetWnd));
  EXPECT_FALSE(::IsWindow(secondFrame));

  // A target that destroys itself while handling a message takes its frame along.
  ScrollTarget closing;
  ASSERT_TRUE(closing.Make(&host_, WS_VSCROLL));
  CSkinScrollWnd* closingFrame = SkinWndScroll(&closing);
  ASSERT_NE(closingFrame, nullptr);
  const HWND closingFrameWnd = closingFrame->m_hWnd;
  closing.SendMessage(ScrollTarget::kCloseYourself);
  EXPECT_FALSE(::IsWindow(closingFrameWnd));

  // A frame that goes with its parent lets the target go with it.
  ScrollTarget inner;
  CWnd holder;
  ASSERT_TRUE(holder.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, host_.m_hWnd, nullptr));
  ASSERT_TRUE(inner.Make(&holder, WS_VSCROLL));
  ASSERT_NE(SkinWndScroll(&inner), nullptr);
  holder.DestroyWindow();
  EXPECT_FALSE(::IsWindow(inner.m_hWnd));
}

TEST_F(SkinScrollWndTest, SkinnedBarsGiveBackEveryGdiObject) {
  Pump();
  pw::PaintPending();
  const auto before = platform::gdi::LiveGdiObjects();
  {
    ScrollTarget target;
    ASSERT_TRUE(target.Make(&host_, WS_VSCROLL | WS_HSCROLL));
    target.SetRange(SB_VERT, 0, 99, 10, 0);
    target.SetRange(SB_HORZ, 0, 99, 10, 0);
    CSkinScrollWnd* frame = SkinWndScroll(&target);
    ASSERT_NE(frame, nullptr);
    pw::AdvanceTime(CSkinScrollWnd::kFollowMs);
    pw::PaintPending();
    Drag(frame->VertBar(), frame->VertBar().ThumbRect().CenterPoint(), CSize(0, 30));
    pw::PaintPending();
    target.DestroyWindow();
  }
  Pump();
  pw::PaintPending();
  const auto after = platform::gdi::LiveGdiObjects();
  EXPECT_EQ(after, before) << Describe(before) << " before, " << Describe(after) << " after";
}

}  // namespace
