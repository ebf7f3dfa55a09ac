// The two index lists in a demo dialog, as a plug-in uses them: the dialog gives them their entry,
// title and panel pictures and entries, and keeps their click notifications; the lists are driven
// with the mouse; the hover look keeps an entry's icon and badge over its bar.
#include <vector>

#include "ControlsFixture.h"
#include "controls/CEngComIndexCtrl.h"
#include "controls/CExButtonIndexCtrl.h"
#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/CDialog.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int IDD_INDEX_DEMO = 9930;
enum : int { IDC_PLAIN_INDEX = 9931, IDC_FRAMED_INDEX };

constexpr platform::win::DialogTemplate kIndexDemo{
    IDD_INDEX_DEMO, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 280, 290, L"索引列表演示", L"宋体", 9, nullptr, 0};

constexpr const wchar_t* kEntryNormal = L"Image/Normal/IndexList/条目-1.png";
constexpr const wchar_t* kEntryHover = L"Image/Normal/IndexList/条目-2.png";
constexpr const wchar_t* kEntryPressed = L"Image/Normal/IndexList/条目-3.png";
constexpr const wchar_t* kIcons = L"Image/Normal/IndexList/图标/";
constexpr const wchar_t* kTexts[] = {L"黄历", L"吉日", L"节气", L"节日", L"生肖",
                                     L"星座", L"解梦", L"测字", L"八字", L"风水"};
constexpr int kEntryHeight = 36;
constexpr COLORREF kText = RGB(97, 39, 1);
constexpr COLORREF kDisabledText = RGB(183, 139, 95);
constexpr COLORREF kSelectedText = RGB(150, 0, 20);

struct Click {
  int id;
  int index;
  UINT code;  // UM_INDEX_CLICK, or the WM_NOTIFY code
  bool operator==(const Click&) const = default;
};

// The plain list with ten entries at (10, 10); the framed list with five at (200, 10).
class IndexDemo : public CDialog {
 public:
  IndexDemo() : CDialog(IDD_INDEX_DEMO) {}

  CExButtonIndexCtrl plain;
  CEngComIndexCtrl framed;
  std::vector<Click> clicks;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    plain.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 190, 380), this, IDC_PLAIN_INDEX);
    plain.SetItemPicPath(kEntryNormal, kEntryHover, kEntryPressed);
    plain.SetIndexFilePath(kIcons);
    for (const wchar_t* text : kTexts) plain.AddItemButton(text);

    framed.Create(WS_CHILD | WS_VISIBLE, CRect(200, 10, 410, 425), this, IDC_FRAMED_INDEX);
    framed.SetTitlePath(L"Image/Normal/IndexList/标题-1.png", L"Image/Normal/IndexList/标题-2.png",
                        L"Image/Normal/IndexList/标题-3.png");
    framed.SetTitlePicPath(L"Image/Normal/IndexList/面板.png");
    framed.SetItemPicPath(kEntryNormal, kEntryHover, kEntryPressed);
    framed.SetIndexFilePath(kIcons);
    framed.SetTitleText(L"索引");
    for (int i = 0; i < 5; ++i) framed.AddItemButton(kTexts[i]);
    return TRUE;
  }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == UM_INDEX_CLICK) {
      clicks.push_back({static_cast<int>(lParam), static_cast<int>(wParam), UM_INDEX_CLICK});
      return 0;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->code != INDEX_NOTIFY_CLICK) return CDialog::OnNotify(wParam, lParam, result);
    EXPECT_EQ(hdr->hwndFrom, framed.GetSafeHwnd());
    clicks.push_back({static_cast<int>(hdr->idFrom), static_cast<int>(wParam), hdr->code});
    return TRUE;
  }
};

class IndexListTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    pw::RegisterDialogTemplate(&kIndexDemo);
    ASSERT_TRUE(demo_.Create(IDD_INDEX_DEMO, &host_));
    demo_.SetWindowPos(nullptr, 150, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pw::PaintPending();
  }
  void TearDown() override {
    demo_.DestroyWindow();
    ControlsTest::TearDown();
  }

  // Presses (and releases, with up) at a client point of a list, a second after the last press.
  void Press(CWnd& list, CPoint at, bool up = true) {
    clock_->Set(clock_->NowMs() + 1000);
    const POINT p = ScreenPoint(list, at.x, at.y);
    pw::InjectMouseMove(p);
    pw::InjectMouseButton(pw::MouseButton::kLeft, true, p);
    Pump();
    if (!up) return;
    pw::InjectMouseButton(pw::MouseButton::kLeft, false, p);
    Pump();
  }
  // How many pixels of a rectangle of a window come within a tolerance of a colour.
  static int CountNear(CWnd& wnd, const CRect& r, COLORREF colour, int tolerance = 12) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += Near(PixelAt(wnd, x, y), colour, tolerance) ? 1 : 0;
    return n;
  }
  // The text part of a plain list entry (right of the 40-pixel icon column, left of the badge).
  static CRect PlainText(int index) { return CRect(40, index * kEntryHeight, 120, (index + 1) * kEntryHeight); }
  // Where a plain list entry's icon (at 15, 10) and badge (at 120, 8) lie, at their pictures' sizes.
  static CRect IconRect(int index) {
    return PictureRect(CStringW(kIcons) + kTexts[index] + L".png", 15, index * kEntryHeight + 10);
  }
  static CRect BadgeRect(int index) {
    return PictureRect(L"Image/Normal/ZeRurid/new.png", 120, index * kEntryHeight + 8);
  }
  static CRect PictureRect(const CStringW& name, int x, int y) {
    Gdiplus::Image* picture = LoadSkinPicture(name);
    const CRect r(x, y, x + skindraw::Width(picture), y + skindraw::Height(picture));
    delete picture;
    return r;
  }

  IndexDemo demo_;
};

TEST_F(IndexListTest, PlainListLaysItsEntriesOutFromTheTopWithBadgesAndADisabledEntry) {
  CExButtonIndexCtrl& list = demo_.plain;
  EXPECT_EQ(list.GetItemCount(), 10);
  EXPECT_EQ(list.GetListIndex(), -1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(list.ItemRect(i), CRect(0, i * 36, 170, (i + 1) * 36)) << i;
  EXPECT_EQ(list.CheckPosition(CPoint(5, 5)), 0);
  EXPECT_EQ(list.CheckPosition(CPoint(169, 359)), 9);
  EXPECT_EQ(list.CheckPosition(CPoint(175, 5)), -1);
  EXPECT_EQ(list.CheckPosition(CPoint(5, 361)), -1);

  // Texts in the normal colour, the disabled entry's in its faint colour.
  for (int i : {0, 5, 7, 9}) {
    const bool disabled = i == 7;
    EXPECT_GT(CountNear(list, PlainText(i), disabled ? kDisabledText : kText), 0) << i;
    if (disabled) {
      EXPECT_EQ(CountNear(list, PlainText(i), kText, 6), 0);
    }
  }
  // The badge at (120, 8) of entries 3 to 6 only: those entries differ there from entry 2.
  auto badgeSpot = [&](int i) { return PixelAt(list, 132, i * kEntryHeight + 14); };
  for (int i = 0; i < 10; ++i) {
    const bool badge = i >= 3 && i <= 6;
    EXPECT_EQ(badgeSpot(i) != badgeSpot(2), badge) << i;
  }
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("index-lists.png")));
}

TEST_F(IndexListTest, AClickSendsOneNotificationOnPressAndSelects) {
  Press(demo_.plain, CPoint(80, 2 * kEntryHeight + 10), false);
  EXPECT_EQ(demo_.clicks, (std::vector<Click>{{IDC_PLAIN_INDEX, 2, UM_INDEX_CLICK}}));
  EXPECT_EQ(CWnd::GetCapture(), &demo_.plain);
  pw::InjectMouseButton(pw::MouseButton::kLeft, false, ScreenPoint(demo_.plain, 80, 2 * kEntryHeight + 10));
  Pump();
  EXPECT_EQ(demo_.clicks.size(), 1u);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(demo_.plain.GetListIndex(), 2);
  EXPECT_GT(CountNear(demo_.plain, PlainText(2), kSelectedText), 0);

  demo_.clicks.clear();
  const CRect third = demo_.framed.ItemRect(3);
  Press(demo_.framed, third.CenterPoint());
  EXPECT_EQ(demo_.clicks, (std::vector<Click>{{IDC_FRAMED_INDEX, 3, INDEX_NOTIFY_CLICK}}));
  EXPECT_EQ(demo_.framed.GetListIndex(), 3);
  EXPECT_GT(CountNear(demo_.framed, third, kSelectedText), 0);

  // Between entries and outside them nothing is sent.
  demo_.clicks.clear();
  Press(demo_.framed, CPoint(third.CenterPoint().x, third.bottom + 4));
  Press(demo_.plain, CPoint(175, 10));
  EXPECT_TRUE(demo_.clicks.empty());
  EXPECT_EQ(demo_.framed.GetListIndex(), 3);
}

TEST_F(IndexListTest, TheDisabledEntryCannotBeSelected) {
  demo_.plain.SetIndexItem(1);
  Press(demo_.plain, CPoint(80, 7 * kEntryHeight + 10));
  EXPECT_TRUE(demo_.clicks.empty());
  EXPECT_EQ(demo_.plain.GetListIndex(), 1);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(IndexListTest, FramedListStartsWithEntryZeroShownInItsPanel) {
  CEngComIndexCtrl& list = demo_.framed;
  EXPECT_EQ(list.GetListIndex(), 0);
  const CRect panel = list.PanelRect();
  EXPECT_EQ(panel, CRect(25, 30, 185, 180));  // centred in 210, under the 30-pixel title bar
  EXPECT_EQ(list.ItemRect(0), CRect(20, 190, 190, 226));
  EXPECT_EQ(list.ItemRect(1), CRect(20, 234, 190, 270));
  const CRect panelText(panel.left + 40, panel.top + 110, panel.right - 35, panel.bottom - 10);
  EXPECT_GT(CountNear(list, panelText, kText), 0);
  const COLORREF icon = PixelAt(list, panel.left + 52, panel.top + 22);

  // Without a selection the panel shows neither the icon nor the text.
  list.SetIndexItem(-1);
  EXPECT_EQ(CountNear(list, panelText, kText), 0);
  EXPECT_NE(PixelAt(list, panel.left + 52, panel.top + 22), icon);
  EXPECT_EQ(CountNear(list, list.ItemRect(0), kSelectedText), 0);
}

TEST_F(IndexListTest, HoverLookNeedsASecondMoveOverTheEntryAndEndsWhenThePointerLeaves) {
  CExButtonIndexCtrl& list = demo_.plain;
  const CPoint spot(150, 4 * kEntryHeight + 30);  // right of the text, under the badge
  const COLORREF normal = PixelAt(list, spot.x, spot.y);
  std::vector<COLORREF> normalLook;  // the list's left 200 x 400 pixels
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 200; ++x) normalLook.push_back(PixelAt(list, x, y));
  HoverOver(list, spot.x, spot.y);
  EXPECT_EQ(PixelAt(list, spot.x, spot.y), normal);  // the first move only marks the entry
  HoverOver(list, spot.x + 1, spot.y);
  const COLORREF hover = PixelAt(list, spot.x, spot.y);
  EXPECT_NE(hover, normal);
  EXPECT_TRUE(Near(hover, PictureOver(kEntryHover, spot.x + 1, 30, RGB(212, 165, 107)), 8));
  // The icon and the badge show over the hover bar as they do over the normal bar: their opaque
  // pixels read the same in both looks.
  for (const CRect& mark : {IconRect(4), BadgeRect(4)}) {
    int same = 0;
    for (int y = mark.top; y < mark.bottom; ++y)
      for (int x = mark.left; x < mark.right; ++x) same += PixelAt(list, x, y) == normalLook.at(y * 200 + x);
    EXPECT_GT(same, mark.Width() * mark.Height() / 3) << mark.left << "," << mark.top;
  }
  ASSERT_TRUE(pw::SaveWindowPng(demo_, Artifact("index-lists-hover.png")));
  pw::InjectMouseLeave();
  Pump();
  EXPECT_EQ(PixelAt(list, spot.x, spot.y), normal);

  // The framed list repaints the hover entry; off the entries it goes back to normal.
  CEngComIndexCtrl& framed = demo_.framed;
  const CRect second = framed.ItemRect(1);
  const CPoint at(second.left + 8, second.top + 18);
  const COLORREF framedNormal = PixelAt(framed, at.x, at.y);
  HoverOver(framed, at.x, at.y);
  HoverOver(framed, at.x + 1, at.y);
  EXPECT_NE(PixelAt(framed, at.x, at.y), framedNormal);
  HoverOver(framed, at.x, second.bottom + 4);
  EXPECT_EQ(PixelAt(framed, at.x, at.y), framedNormal);
}

TEST_F(IndexListTest, EntriesBeyondTwentyAndEmptyTextsAreRefused) {
  CExButtonIndexCtrl& list = demo_.plain;
  list.AddItemButton(L"");
  EXPECT_EQ(list.GetItemCount(), 10);
  for (int i = 10; i < 25; ++i) list.AddItemButton(L"条目" + CStringW(std::to_wstring(i).c_str()));
  EXPECT_EQ(list.GetItemCount(), IndexListBase::kMaxEntries);
  list.SetIndexItem(20);
  EXPECT_EQ(list.GetListIndex(), -1);
  list.SetIndexItem(19);
  EXPECT_EQ(list.GetListIndex(), 19);
  pw::PaintPending();
  EXPECT_EQ(list.ItemRect(19), CRect(0, 19 * 36, 170, 20 * 36));
}

TEST_F(IndexListTest, TheListsGiveBackTheirSurfacesAndFonts) {
  demo_.DestroyWindow();
  Pump();
  const auto before = platform::gdi::LiveGdiObjects();
  {
    IndexDemo other;
    ASSERT_TRUE(other.Create(IDD_INDEX_DEMO, &host_));
    pw::PaintPending();
    Press(other.plain, CPoint(80, 10));
    Press(other.framed, other.framed.ItemRect(2).CenterPoint());
    pw::PaintPending();
    other.DestroyWindow();
  }
  Pump();
  EXPECT_EQ(Describe(platform::gdi::LiveGdiObjects()), Describe(before));
}

TEST_F(IndexListTest, WithoutEntryPicturesNothingCanBeClicked) {
  CExButtonIndexCtrl bare;
  ASSERT_TRUE(bare.Create(WS_CHILD | WS_VISIBLE, CRect(420, 10, 460, 100), &demo_, IDC_PLAIN_INDEX + 10));
  bare.AddItemButton(L"黄历");
  bare.SetItemPicPath(L"", kEntryHover, kEntryPressed);  // no normal picture: not taken
  pw::PaintPending();
  EXPECT_EQ(bare.ItemRect(0), CRect());
  Press(bare, CPoint(5, 5));
  EXPECT_TRUE(demo_.clicks.empty());
  EXPECT_EQ(bare.GetListIndex(), -1);
}

}  // namespace
