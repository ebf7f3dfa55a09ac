// The picture tab strips in a demo dialog, as a plug-in uses them: the dialog makes its own page
// windows and hands them to the strip, switches pages by clicking tabs, scrolls a long row with the
// scroll buttons, closes pages with the close box and hears the clicks through WM_NOTIFY and
// UM_TAB_CLICK. The pages stay the dialog's: removing them or the strip never deletes them.
#include <memory>
#include <vector>

#include "ControlsFixture.h"
#include "controls/CEngComTabCtrl.h"
#include "controls/CTabCtrlEx.h"
#include "platform/win/CDialog.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WindowDc.h"

using namespace controlstest;
namespace pw = platform::win;

// Outside the anonymous namespace: their run-time class information is reached only by name.
// A page the strip makes from its class and template, counted so that tests see it deleted.
class TabDemoOwnedPage : public CDialog {
  DECLARE_DYNCREATE(TabDemoOwnedPage)

 public:
  TabDemoOwnedPage() { ++alive; }
  ~TabDemoOwnedPage() override { --alive; }
  static int alive;
};
int TabDemoOwnedPage::alive = 0;
IMPLEMENT_DYNCREATE(TabDemoOwnedPage, CDialog)

// A dialog class without a creator: the strip cannot make it by name.
class TabDemoNamelessPage : public CDialog {
  DECLARE_DYNAMIC(TabDemoNamelessPage)
};
IMPLEMENT_DYNAMIC(TabDemoNamelessPage, CDialog)

namespace {

constexpr int IDD_TAB_DEMO = 9920;
constexpr int IDD_TAB_PAGE = 9921;
constexpr int IDD_MISSING = 9929;
constexpr UINT kStripId = 9922;
constexpr UINT kLightStripId = 9923;
constexpr COLORREF kPageColours[] = {RGB(236, 222, 196), RGB(206, 226, 206), RGB(214, 214, 236), RGB(236, 206, 206),
                                     RGB(226, 226, 190), RGB(200, 230, 230), RGB(230, 200, 230), RGB(240, 240, 240)};
const wchar_t* const kCaptions[] = {L"甲子", L"乙丑", L"丙寅", L"丁卯", L"戊辰", L"己巳", L"庚午", L"辛未"};

constexpr platform::win::DialogTemplate kTabDemo{
    IDD_TAB_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 300, 150, L"标签页演示", L"宋体", 9, nullptr, 0};
constexpr platform::win::DialogItem kPageItems[] = {
    {L"Static", -1, 10, 10, 120, 12, WS_VISIBLE, L"由标签页自己建立的页面"},
};
constexpr platform::win::DialogTemplate kOwnedPage{
    IDD_TAB_PAGE, WS_CHILD | DS_SETFONT, 0, 0, 0, 150, 60, L"", L"宋体", 9, kPageItems, std::size(kPageItems)};

// A page the dialog makes and keeps: a plain coloured window with its name, hidden until a strip
// shows it.
class PageWnd : public CWnd {
 public:
  BOOL Make(CWnd* parent, COLORREF colour, const wchar_t* name) {
    colour_ = colour;
    return Create(nullptr, name, WS_CHILD, CRect(0, 0, 50, 50), parent, 0);
  }
  COLORREF colour_ = 0;

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, colour_);
    CStringW name;
    GetWindowText(name);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(60, 40, 20));
    r.DeflateRect(10, 10);
    dc.DrawText(name, &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
  }
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
};

struct Click {
  UINT msg;
  WPARAM position;
  UINT idFrom = 0;
  UINT code = 0;
};

// The demo dialog: a strip over most of it and eight pages of its own, added on request. It answers
// a click on the leading tab by selecting it, as a result list's owner would.
template <typename Strip>
class TabDemo : public CDialog {
 public:
  TabDemo() : CDialog(IDD_TAB_DEMO) {}

  Strip strip;
  PageWnd pages[8];
  std::vector<Click> clicks;
  CRect stripRect{10, 10, 10 + 180 + 5 * 96, 290};
  UINT stripId = kStripId;

  void AddPages(int n) {
    for (int i = 0; i < n; ++i) strip.AddPage(&pages[i], kCaptions[i], L"");
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    MoveWindow(100, 100, stripRect.right + 10, stripRect.bottom + 10, FALSE);
    for (int i = 0; i < 8; ++i) pages[i].Make(this, kPageColours[i], kCaptions[i]);
    strip.Create(WS_CHILD | WS_VISIBLE, stripRect, this, stripId);
    return TRUE;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->hwndFrom != strip.GetSafeHwnd()) return CDialog::OnNotify(wParam, lParam, result);
    clicks.push_back({WM_NOTIFY, wParam, static_cast<UINT>(hdr->idFrom), hdr->code});
    if (static_cast<int>(wParam) == TabStripBase::kLeadingTab) strip.SetActivePage(TabStripBase::kLeadingTab);
    return TRUE;
  }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == UM_TAB_CLICK) {
      clicks.push_back({msg, wParam, 0, static_cast<UINT>(lParam)});
      return 0;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
  }
};

template <typename Strip>
class TabStripTestBase : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterDialogTemplate(&kTabDemo);
    pw::RegisterDialogTemplate(&kOwnedPage);
    demo_ = std::make_unique<TabDemo<Strip>>();
    ASSERT_TRUE(demo_->Create(IDD_TAB_DEMO, &host_));
    pw::PaintPending();
  }
  void TearDown() override {
    if (demo_->GetSafeHwnd()) demo_->DestroyWindow();
    demo_.reset();
    EXPECT_EQ(TabDemoOwnedPage::alive, 0);
    ControlsTest::TearDown();
  }

  Strip& S() { return demo_->strip; }
  // A click a second after the last one, so that no press becomes a double click.
  void ClickAt(CWnd& wnd, int x, int y) {
    clock_->Set(clock_->NowMs() + 1000);
    pw::InjectClick(ScreenPoint(wnd, x, y));
    Pump();
  }
  void ClickTab(int shownPosition) {
    const CRect tab = S().GetPageItem(static_cast<UINT>(S().FirstShown() + shownPosition))->m_rect;
    ClickAt(S(), tab.left + 20, tab.top + 15);
  }
  // The page's rectangle in the strip's client coordinates.
  CRect PageRect(int i) {
    CRect r;
    demo_->pages[i].GetWindowRect(&r);
    S().ScreenToClient(&r);
    return r;
  }
  bool OnPageArea(int i) { return PageRect(i) == S().PageArea() && demo_->pages[i].IsWindowVisible(); }
  CWnd* ActiveWindow() { return S().GetActivePage() ? S().GetActivePage()->m_pWnd : nullptr; }

  std::unique_ptr<TabDemo<Strip>> demo_;
};

using EngComTabTest = TabStripTestBase<CEngComTabCtrl>;
using TabCtrlExTest = TabStripTestBase<CTabCtrlEx>;

TEST_F(EngComTabTest, ClickingATabShowsItsPageOnThePageAreaAndTellsTheDialog) {
  demo_->AddPages(3);
  EXPECT_EQ(S().GetCurrentCount(), 3);
  EXPECT_EQ(S().GetActiveIndex(), 2);  // a new page becomes active
  EXPECT_EQ(S().PageArea(), CRect(1, 35, 660, 279));
  EXPECT_TRUE(OnPageArea(2));
  EXPECT_EQ(PageRect(0).TopLeft(), CPoint(-1000, -1000));

  ClickTab(0);
  EXPECT_EQ(S().GetActiveIndex(), 0);
  EXPECT_TRUE(OnPageArea(0));
  EXPECT_EQ(PageRect(2).TopLeft(), CPoint(-1000, -1000));
  ASSERT_EQ(demo_->clicks.size(), 1U);
  EXPECT_EQ(demo_->clicks[0].msg, static_cast<UINT>(WM_NOTIFY));
  EXPECT_EQ(demo_->clicks[0].position, 0U);
  EXPECT_EQ(demo_->clicks[0].idFrom, kStripId);
  EXPECT_EQ(demo_->clicks[0].code, TabStripBase::kTabClickCode);

  // The active tab wears the selected picture and its close box; the others the unselected one.
  const CRect active = S().GetPageItem(0)->m_rect, other = S().GetPageItem(1)->m_rect;
  EXPECT_FALSE(Near(PixelAt(S(), active.left + 4, 20), PixelAt(S(), other.left + 4, 20), 8));
  EXPECT_EQ(S().CloseBoxRect(), CRect(active.right - 20, 8, active.right - 8, 20));
  HoverOver(S(), other.left + 40, 15);
  ASSERT_TRUE(pw::SaveWindowPng(*demo_, Artifact("tab-strip.png")));
}

TEST_F(EngComTabTest, AnExistingCaptionOnlyActivatesItsPageAndCaptionsAreKeys) {
  demo_->AddPages(3);
  PageWnd stranger;
  ASSERT_TRUE(stranger.Make(demo_.get(), RGB(0, 0, 0), L"陌生"));
  TabStripBase::CPageItem* item = S().AddPage(&stranger, L"甲子", L"");
  EXPECT_EQ(item, S().GetPageItem(0));
  EXPECT_EQ(item->m_pWnd, &demo_->pages[0]);
  EXPECT_EQ(S().GetCurrentCount(), 3);
  EXPECT_EQ(S().GetActiveIndex(), 0);
  EXPECT_EQ(stranger.GetParent(), demo_.get());  // left where it was

  EXPECT_EQ(S().IsHavePage(L"乙丑"), 1);
  EXPECT_EQ(S().IsHavePage(L"乙"), -1);
  EXPECT_TRUE(S().ModifyPage(L"乙丑日", L"乙丑"));
  EXPECT_EQ(S().IsHavePage(L"乙丑"), -1);
  EXPECT_EQ(S().IsHavePage(L"乙丑日"), 1);
  EXPECT_FALSE(S().ModifyPage(L"x", L"没有"));
  EXPECT_EQ(S().GetActiveIndex(), 0);
  stranger.DestroyWindow();
}

TEST_F(EngComTabTest, RemovingPagesHandsTheCallersWindowsBackAndActivatesThePageBefore) {
  demo_->AddPages(4);
  ClickTab(2);
  CWnd* back = nullptr;
  ASSERT_TRUE(S().RemovePage(2, &back));
  EXPECT_EQ(back, &demo_->pages[2]);
  EXPECT_TRUE(demo_->pages[2].IsWindow());  // neither destroyed nor deleted
  EXPECT_EQ(PageRect(2).TopLeft(), CPoint(-1000, -1000));
  EXPECT_EQ(S().GetActiveIndex(), 1);
  EXPECT_EQ(ActiveWindow(), &demo_->pages[1]);
  // Only the active page is on the page area.
  EXPECT_TRUE(OnPageArea(1));
  for (int i : {0, 3}) EXPECT_EQ(PageRect(i).TopLeft(), CPoint(-1000, -1000)) << i;

  EXPECT_FALSE(S().RemovePage(3));
  EXPECT_FALSE(S().RemovePage(-1));
  EXPECT_FALSE(S().RemovePage(L"没有"));
  ASSERT_TRUE(S().RemovePage(0));  // the first: the new first becomes active
  EXPECT_EQ(ActiveWindow(), &demo_->pages[1]);
  ASSERT_TRUE(S().RemovePage(L"丁卯"));
  ASSERT_TRUE(S().RemovePage(0, &back));
  EXPECT_EQ(back, &demo_->pages[1]);
  EXPECT_EQ(S().GetCurrentCount(), 0);
  EXPECT_EQ(S().GetActiveIndex(), -1);
  for (PageWnd& page : demo_->pages) EXPECT_TRUE(page.IsWindow());
}

TEST_F(EngComTabTest, RemoveAllHidesTheCallersPagesAndTheStripsEndLeavesThemAlive) {
  demo_->AddPages(3);
  S().RemoveAllPage();
  EXPECT_EQ(S().GetCurrentCount(), 0);
  EXPECT_EQ(S().GetActiveIndex(), -1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(demo_->pages[i].IsWindow());
    EXPECT_FALSE(demo_->pages[i].IsWindowVisible());
  }
  // Pages still in a strip when it goes are not deleted by it (they are the dialog's members: a
  // delete would be caught as a bad free).
  auto second = std::make_unique<CEngComTabCtrl>();
  ASSERT_TRUE(second->Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 400, 200), demo_.get(), kStripId + 10));
  for (int i = 0; i < 3; ++i) second->AddPage(&demo_->pages[i], kCaptions[i], L"");
  second.reset();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(demo_->pages[i].colour_, kPageColours[i]);
}

TEST_F(EngComTabTest, TheStripOwnsAndDeletesThePagesItMakesFromAClass) {
  EXPECT_EQ(S().AddPage(RUNTIME_CLASS(TabDemoNamelessPage), IDD_TAB_PAGE, L"无名", L""), 0);
  EXPECT_EQ(S().AddPage(RUNTIME_CLASS(TabDemoOwnedPage), IDD_MISSING, L"缺模板", L""), 0);
  EXPECT_EQ(S().AddPage(nullptr, IDD_TAB_PAGE, L"空", L""), 0);
  EXPECT_EQ(S().GetCurrentCount(), 0);
  EXPECT_EQ(TabDemoOwnedPage::alive, 0);

  demo_->AddPages(1);
  ASSERT_EQ(S().AddPage(RUNTIME_CLASS(TabDemoOwnedPage), IDD_TAB_PAGE, L"自建", L""), 1);
  EXPECT_EQ(TabDemoOwnedPage::alive, 1);
  EXPECT_EQ(S().AddPage(RUNTIME_CLASS(TabDemoOwnedPage), IDD_TAB_PAGE, L"自建", L""), 1);  // only activated
  EXPECT_EQ(TabDemoOwnedPage::alive, 1);
  CWnd* page = ActiveWindow();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetParent(), &S());
  CRect r;
  page->GetWindowRect(&r);
  S().ScreenToClient(&r);
  EXPECT_EQ(r, S().PageArea());

  CWnd* back = page;
  ASSERT_TRUE(S().RemovePage(1, &back));
  EXPECT_EQ(back, nullptr);
  EXPECT_EQ(TabDemoOwnedPage::alive, 0);
  // One left in the strip at its end is deleted with it (TearDown checks the count).
  ASSERT_EQ(S().AddPage(RUNTIME_CLASS(TabDemoOwnedPage), IDD_TAB_PAGE, L"自建", L""), 1);
}

TEST_F(EngComTabTest, ALongRowShowsItsEndAndTheScrollButtonsMoveItByOneTab) {
  demo_->AddPages(8);
  EXPECT_EQ(S().ShownCount(), 5);
  EXPECT_EQ(S().FirstShown(), 3);  // pages 3 to 7
  EXPECT_TRUE(S().LeftButton()->IsWindowEnabled());
  EXPECT_FALSE(S().RightButton()->IsWindowEnabled());
  CRect button;
  S().LeftButton()->GetWindowRect(&button);
  S().ScreenToClient(&button);
  EXPECT_EQ(button, CRect(660 - 55, 4, 660 - 34, 25));

  ClickAt(*S().LeftButton(), 10, 10);
  EXPECT_EQ(S().FirstShown(), 2);  // pages 2 to 6
  EXPECT_TRUE(S().LeftButton()->IsWindowEnabled());
  EXPECT_TRUE(S().RightButton()->IsWindowEnabled());
  EXPECT_EQ(S().GetPageItem(2)->m_rect, CRect(90, 0, 186, 30));
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(*demo_, Artifact("tab-strip-scrolled.png")));

  ClickTab(0);  // page 2: any layout but a scroll shows the end again
  EXPECT_EQ(S().GetActiveIndex(), 2);
  EXPECT_EQ(S().FirstShown(), 3);
  EXPECT_EQ(demo_->clicks.back().position, 0U);

  for (int i = 0; i < 4; ++i) ClickAt(*S().LeftButton(), 10, 10);
  EXPECT_EQ(S().FirstShown(), 0);
  EXPECT_FALSE(S().LeftButton()->IsWindowEnabled());
  EXPECT_TRUE(S().RightButton()->IsWindowEnabled());
  S().OnMoveLeft();
  EXPECT_EQ(S().FirstShown(), 0);
  for (int i = 0; i < 5; ++i) S().OnMoveRight();
  EXPECT_EQ(S().FirstShown(), 3);

  // A narrow strip shows every tab.
  S().MoveWindow(10, 10, 170, 200);
  EXPECT_EQ(S().ShownCount(), 8);
  EXPECT_EQ(S().FirstShown(), 0);
}

TEST_F(EngComTabTest, TheCloseBoxRemovesItsPageAndThePageBeforeBecomesActive) {
  demo_->AddPages(3);
  ClickTab(1);
  pw::PaintPending();
  const CRect close = S().CloseBoxRect();
  ASSERT_FALSE(close.IsRectEmpty());
  HoverOver(S(), close.CenterPoint().x, close.CenterPoint().y);
  ASSERT_TRUE(pw::SaveWindowPng(*demo_, Artifact("tab-strip-close-hover.png")));
  demo_->clicks.clear();
  ClickAt(S(), close.CenterPoint().x, close.CenterPoint().y);
  EXPECT_EQ(S().GetCurrentCount(), 2);
  EXPECT_EQ(S().IsHavePage(L"乙丑"), -1);
  EXPECT_EQ(S().GetActiveIndex(), 0);
  EXPECT_TRUE(OnPageArea(0));
  EXPECT_TRUE(demo_->pages[1].IsWindow());
  ASSERT_EQ(demo_->clicks.size(), 1U);
  EXPECT_EQ(demo_->clicks[0].position, 1U);

  // Closing the last page leaves no active page.
  ClickTab(1);
  S().RemovePage(0);
  pw::PaintPending();
  const CRect lastClose = S().CloseBoxRect();
  ClickAt(S(), lastClose.CenterPoint().x, lastClose.CenterPoint().y);
  EXPECT_EQ(S().GetCurrentCount(), 0);
  EXPECT_EQ(S().GetActiveIndex(), -1);
  pw::PaintPending();
  EXPECT_TRUE(S().CloseBoxRect().IsRectEmpty());
}

TEST_F(EngComTabTest, TheLeadingTabStandsForNoPage) {
  demo_->AddPages(2);
  const CPoint lead(30, 29);  // below the caption, where only the selected picture reaches
  const COLORREF unselected = PixelAt(S(), lead.x, lead.y);
  EXPECT_FALSE(S().LeadingTabSelected());
  ClickAt(S(), 46, 15);  // the dialog answers -2 by selecting the leading tab
  ASSERT_EQ(demo_->clicks.size(), 1U);
  EXPECT_EQ(static_cast<int>(demo_->clicks[0].position), TabStripBase::kLeadingTab);
  EXPECT_EQ(S().GetActiveIndex(), TabStripBase::kLeadingTab);
  EXPECT_TRUE(S().LeadingTabSelected());
  EXPECT_EQ(PageRect(1).TopLeft(), CPoint(-1000, -1000));
  EXPECT_EQ(S().GetActivePage(), nullptr);
  EXPECT_NE(PixelAt(S(), lead.x, lead.y), unselected);
  EXPECT_TRUE(S().CloseBoxRect().IsRectEmpty());
  ASSERT_TRUE(pw::SaveWindowPng(*demo_, Artifact("tab-strip-leading.png")));

  ClickTab(0);
  EXPECT_FALSE(S().LeadingTabSelected());
  EXPECT_TRUE(OnPageArea(0));
}

// A strip whose tab pictures are missing from the skin.
class BareTabStrip : public CEngComTabCtrl {
 public:
  BareTabStrip() {
    static constexpr const wchar_t* kMissing[] = {L"Image/Normal/无/1.png", L"Image/Normal/无/2.png",
                                                   L"Image/Normal/无/3.png", L"Image/Normal/无/4.png",
                                                   L"Image/Normal/无/5.png", L"Image/Normal/无/6.png"};
    LoadPictures(kMissing, 30);
  }
};

using BareTabTest = TabStripTestBase<BareTabStrip>;

TEST_F(BareTabTest, WithoutTabPicturesTabsTakeAFallbackWidthAndStillSwitch) {
  demo_->AddPages(8);
  const int fallback = S().GetPageItem(7)->m_rect.right - S().GetPageItem(7)->m_rect.left;
  EXPECT_GT(fallback, 0);
  EXPECT_EQ(S().ShownCount(), (660 - 180) / fallback);
  ClickTab(1);
  EXPECT_EQ(S().GetActiveIndex(), S().FirstShown() + 1);
  EXPECT_TRUE(OnPageArea(S().GetActiveIndex()));
}

TEST_F(TabCtrlExTest, APressPostsItsShownPositionAndSwitchesPagesHidingTheOthers) {
  CDC back;
  CBitmap backBitmap;
  {
    CClientDC like(demo_.get());
    back.CreateCompatibleDC(&like);
    backBitmap.CreateCompatibleBitmap(&like, 700, 300);
  }
  HGDIOBJ old = back.SelectObject(static_cast<HGDIOBJ>(backBitmap.GetSafeHandle()));
  back.FillSolidRect(CRect(0, 0, 700, 300), RGB(90, 60, 40));
  S().SetBackDc(&back);

  demo_->AddPages(8);
  EXPECT_EQ(S().StripHeight(), 35);
  EXPECT_EQ(S().PageArea(), CRect(1, 36, 660, 279));
  EXPECT_FALSE(S().LeftButton()->IsWindowVisible());
  EXPECT_TRUE(S().LeftButton()->IsWindowEnabled());  // the layout still enables the hidden buttons
  EXPECT_TRUE(OnPageArea(7));
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(demo_->pages[i].IsWindowVisible()) << i;

  S().OnMoveLeft();
  ASSERT_EQ(S().FirstShown(), 2);
  EXPECT_EQ(S().GetPageItem(2)->m_rect, CRect(5, 0, 101, 35));
  ClickTab(0);
  ASSERT_GE(demo_->clicks.size(), 2U);
  EXPECT_EQ(demo_->clicks[0].msg, UM_TAB_CLICK);
  EXPECT_EQ(demo_->clicks[0].position, 0U);  // the leftmost shown tab, though the row is scrolled
  EXPECT_EQ(demo_->clicks[0].code, 0U);
  EXPECT_EQ(demo_->clicks[1].msg, static_cast<UINT>(WM_NOTIFY));
  EXPECT_EQ(S().GetActiveIndex(), 2);
  EXPECT_TRUE(OnPageArea(2));
  EXPECT_FALSE(demo_->pages[7].IsWindowVisible());
  EXPECT_TRUE(S().CloseBoxRect().IsRectEmpty());  // no close box on this strip

  // The parent's background shows beside the tabs; the active tab's caption is bold.
  EXPECT_TRUE(Near(PixelAt(S(), 600, 10), RGB(90, 60, 40)));
  ClickTab(1);
  EXPECT_EQ(S().GetActiveIndex(), 4);
  pw::PaintPending();
  ASSERT_TRUE(pw::SaveWindowPng(*demo_, Artifact("tab-strip-light.png")));

  S().SetActivePage(TabStripBase::kLeadingTab);
  EXPECT_EQ(S().GetActiveIndex(), TabStripBase::kLeadingTab);
  for (PageWnd& page : demo_->pages) EXPECT_FALSE(page.IsWindowVisible());

  CWnd* handed = nullptr;
  ASSERT_TRUE(S().RemovePage(L"辛未", &handed));
  EXPECT_EQ(handed, &demo_->pages[7]);
  EXPECT_FALSE(demo_->pages[7].IsWindowVisible());
  S().SetBackDc(nullptr);
  S().DestroyWindow();
  back.SelectObject(old);
}

}  // namespace
