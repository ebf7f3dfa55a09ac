// The person chooser in a demo dialog, as a plug-in uses it: the button with the chosen person's
// head picture and name, the pop-up list that fades in on the virtual clock, choosing a person and
// moving the owner mark by clicks, scrolling past ten people, deleting people and an empty list.
#include <array>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/CExButtonCheckCtrl.h"
#include "platform/base/Guid.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

using namespace controlstest;
namespace pw = platform::win;

namespace {

constexpr int kChooserId = 4100;
constexpr const wchar_t* kOwnerHead = L"Image/Normal/HeadImg/000-1.png";
constexpr const wchar_t* kOtherHead = L"Image/Normal/HeadImg/001-1.png";
constexpr COLORREF kButtonFill = RGB(212, 165, 107);

struct Sent {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class PersonChooserTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    host_.onMessage = [this](UINT msg, WPARAM wParam, LPARAM lParam, bool*) -> LRESULT {
      if (msg == UM_ITEM_DELETE || msg == UM_ITEM_CHOSEN || msg == UM_LIST_SELECT) sent_.push_back({msg, wParam, lParam});
      return 0;
    };
    ASSERT_TRUE(chooser_.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 200, 76), &host_, kChooserId));
    Pump();
  }
  void TearDown() override {
    chooser_.DestroyWindow();
    ControlsTest::TearDown();
  }

  // n people "甲-<i>" with ids 100 + i; the owner (if any) wears the owner's head picture.
  void AddPeople(int n, int owner) {
    people_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      PeopleInfo& p = people_[static_cast<std::size_t>(i)];
      p.ipeopleId = 100 + i;
      p.dGuid.Data1 = static_cast<std::uint32_t>(i + 1);
      p.sPersonName = "甲-" + std::to_string(i);
      p.bIsHost = (i == owner);
      p.sHeadImg = i == owner ? "000-1.png" : "001-1.png";
    }
    for (auto& p : people_) chooser_.AddStringItem(&p);
    chooser_.SetHostItem();
    Pump();
  }
  void OpenList() {
    const CRect arrow = chooser_.ArrowRect();
    pw::InjectClick(ScreenPoint(chooser_, arrow.CenterPoint().x, arrow.CenterPoint().y));
    Pump();
  }
  // Runs the fade to its end.
  void Fade() {
    for (int i = 0; i < 6; ++i) pw::AdvanceTime(CExCheckChildCtrl::kFadeStepMs);
    Pump();
  }
  CExCheckChildCtrl& List() { return chooser_.List(); }
  POINT RowPoint(int visibleRow, int x) {
    return ScreenPoint(List(), x, visibleRow * List().RowHeight() + List().RowHeight() / 2);
  }
  CRect ListRectInHost() {
    CRect r;
    List().GetWindowRect(&r);
    host_.ScreenToClient(&r);
    return r;
  }
  BYTE ListAlpha() {
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(List(), nullptr, &alpha, &flags);
    return alpha;
  }
  std::vector<Sent> SentOf(UINT msg) const {
    std::vector<Sent> out;
    for (auto& s : sent_)
      if (s.msg == msg) out.push_back(s);
    return out;
  }
  // A pixel of the head picture's background (the pictures differ in their colour) on the button,
  // and what that pixel shows for a head picture.
  COLORREF HeadPixel() { return PixelAt(chooser_, 8 + 6, 8 + 30); }
  static COLORREF HeadOf(const wchar_t* picture) { return PictureOver(picture, 6, 30, kButtonFill); }

  CExButtonCheckCtrl chooser_;
  std::vector<PeopleInfo> people_;
  std::vector<Sent> sent_;
};

TEST(PersonChooserNames, TheFirstDashIsDroppedAndThePartsJoined) {
  const std::array<std::pair<const wchar_t*, const wchar_t*>, 5> cases = {{
      {L"", L""}, {L"张三", L"张三"}, {L"张-三", L"张三"}, {L"a-b-c", L"ab-c"}, {L"-x", L"x"}}};
  for (auto& [in, out] : cases) EXPECT_EQ(CExCheckChildCtrl::GetNewNameString(in), out) << "name " << in;
}

TEST_F(PersonChooserTest, OpensUnderTheButtonAndFadesInOverSixTicks) {
  AddPeople(4, 0);
  ASSERT_FALSE(List().IsWindowVisible());
  OpenList();
  ASSERT_EQ(SentOf(UM_ITEM_DELETE).size(), 1U);
  EXPECT_EQ(SentOf(UM_ITEM_DELETE)[0].wParam, 1U);
  EXPECT_EQ(SentOf(UM_ITEM_DELETE)[0].lParam, kChooserId);
  EXPECT_TRUE(List().IsWindowVisible());
  EXPECT_TRUE(List().GetActivate());
  const int rowHeight = List().RowHeight();
  EXPECT_EQ(rowHeight, 28);  // the row label picture's height
  EXPECT_EQ(ListRectInHost(), CRect(20, 76, 200, 76 + 4 * rowHeight));  // four rows, no bar
  EXPECT_FALSE(List().BarShown());

  const CRect r = ListRectInHost();
  const COLORREF faint = PixelAt(host_, r.left + 60, r.top + 40);
  std::vector<int> alphas{ListAlpha()};
  for (int tick = 0; tick < 7; ++tick) {
    pw::AdvanceTime(CExCheckChildCtrl::kFadeStepMs);
    alphas.push_back(ListAlpha());
  }
  EXPECT_EQ(alphas, (std::vector<int>{15, 55, 95, 135, 175, 215, 255, 255}));
  EXPECT_EQ(List().Alpha(), CExCheckChildCtrl::kRestAlpha);  // the next opening starts faint again

  // At first the dialog shows through the list; at the end the list covers it.
  const COLORREF opaque = PixelAt(host_, r.left + 60, r.top + 40);
  EXPECT_TRUE(Near(faint, kHostBackground, 30));
  EXPECT_FALSE(Near(opaque, kHostBackground, 60));
}

TEST_F(PersonChooserTest, ShowsTheOwnersHeadAndNameAndListsEveryPersonWithTheOwnerMark) {
  ASSERT_FALSE(Near(HeadOf(kOwnerHead), HeadOf(kOtherHead), 10)) << "the two head pictures must differ there";
  AddPeople(4, 2);
  EXPECT_EQ(List().SelectIndex(), 2);
  EXPECT_EQ(chooser_.Shown().sPersonName, "甲-2");
  EXPECT_TRUE(Near(HeadPixel(), HeadOf(kOwnerHead), 6));

  OpenList();
  Fade();
  // Only the owner's row carries the mark; the corner picture needs more than four rows.
  const int h = List().RowHeight();
  const COLORREF ownerMark = PixelAt(List(), 12, 2 * h + 12);
  const COLORREF plainMark = PixelAt(List(), 12, 1 * h + 12);
  EXPECT_FALSE(Near(ownerMark, plainMark, 20));
  // Names are drawn in their rows: some text-coloured pixel between x 35 and the right edge.
  auto inkIn = [&](int row) {
    int ink = 0;
    for (int x = 36; x < 120; ++x)
      for (int y = row * h + 6; y < row * h + h - 6; ++y)
        if (Near(PixelAt(List(), x, y), RGB(116, 65, 26), 40)) ++ink;
    return ink;
  };
  for (int row = 0; row < 4; ++row) EXPECT_GT(inkIn(row), 10) << "row " << row;

  HoverOver(List(), 90, 1 * h + h / 2);
  ASSERT_TRUE(pw::SaveScreenPng(Artifact("person-chooser-open.png"), CRect(100, 100, 400, 320)));
}

TEST_F(PersonChooserTest, ClickingANameChoosesThatPersonHidesTheListAndShowsThePerson) {
  AddPeople(4, 0);
  OpenList();
  Fade();
  pw::InjectClick(RowPoint(3, 90));
  Pump();
  ASSERT_EQ(SentOf(UM_ITEM_CHOSEN).size(), 1U);
  EXPECT_EQ(SentOf(UM_ITEM_CHOSEN)[0].wParam, 103U);
  EXPECT_EQ(SentOf(UM_ITEM_CHOSEN)[0].lParam, 0);  // the list's control id
  EXPECT_FALSE(List().IsWindowVisible());
  EXPECT_FALSE(chooser_.ListOpen());
  PeopleInfo chosen;
  ASSERT_TRUE(chooser_.GetSelectItem(&chosen));
  EXPECT_EQ(chosen.ipeopleId, 103);
  EXPECT_EQ(chooser_.Shown().sPersonName, "甲-3");
  EXPECT_TRUE(Near(HeadPixel(), HeadOf(kOtherHead), 6));
  PeopleInfo owner;
  ASSERT_TRUE(chooser_.GetHostPeopleInfo(&owner));
  EXPECT_EQ(owner.ipeopleId, 100);  // choosing does not move the owner
  ASSERT_TRUE(pw::SaveWindowPng(host_, Artifact("person-chooser-chosen.png")));
}

TEST_F(PersonChooserTest, ClickingTheMarkColumnMovesTheOwnerAndReportsBothIndexes) {
  AddPeople(4, 2);
  OpenList();
  Fade();
  pw::InjectClick(RowPoint(1, 10));
  Pump();
  ASSERT_EQ(SentOf(UM_LIST_SELECT).size(), 1U);
  EXPECT_EQ(SentOf(UM_LIST_SELECT)[0].wParam, 1U);
  EXPECT_EQ(SentOf(UM_LIST_SELECT)[0].lParam, 2);
  EXPECT_TRUE(people_[1].bIsHost);
  EXPECT_FALSE(people_[2].bIsHost);
  EXPECT_EQ(List().HostIndex(), 1);
  EXPECT_TRUE(List().IsWindowVisible());  // the list stays open for a choice
  EXPECT_TRUE(SentOf(UM_ITEM_CHOSEN).empty());
}

TEST_F(PersonChooserTest, TwelvePeopleShowTenRowsAndScrollByKeysWheelAndBar) {
  AddPeople(12, 0);
  OpenList();
  Fade();
  const int h = List().RowHeight();
  EXPECT_EQ(ListRectInHost().Height(), 10 * h);
  EXPECT_TRUE(List().BarShown());
  CRect client;
  List().GetClientRect(&client);
  EXPECT_LT(client.Width(), 180);  // the bar takes the right edge

  pw::InjectKeyPress(VK_END);
  Pump();
  EXPECT_EQ(List().TopIndex(), 2);
  pw::InjectKeyPress(VK_UP);
  Pump();
  EXPECT_EQ(List().TopIndex(), 1);
  pw::InjectKeyPress(VK_HOME);
  Pump();
  EXPECT_EQ(List().TopIndex(), 0);
  pw::InjectMouseWheel(-WHEEL_DELTA, RowPoint(4, 90));
  Pump();
  EXPECT_EQ(List().TopIndex(), 1);
  List().SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
  EXPECT_EQ(List().TopIndex(), 2);
  ASSERT_TRUE(pw::SaveScreenPng(Artifact("person-chooser-scrolled.png"), CRect(100, 100, 400, 480)));

  // The first visible row is now person 2: choosing it reports that person.
  pw::InjectClick(RowPoint(0, 90));
  Pump();
  ASSERT_EQ(SentOf(UM_ITEM_CHOSEN).size(), 1U);
  EXPECT_EQ(SentOf(UM_ITEM_CHOSEN)[0].wParam, 102U);
}

TEST_F(PersonChooserTest, LosingActivationHidesTheList) {
  AddPeople(3, 0);
  OpenList();
  Fade();
  ASSERT_TRUE(List().IsWindowVisible());
  host_.SetActiveWindow();
  Pump();
  EXPECT_FALSE(List().IsWindowVisible());
  EXPECT_FALSE(List().GetActivate());
}

TEST_F(PersonChooserTest, DeletingTheOwnerIsRefusedAndDeletingAnotherSelectsTheOwner) {
  AddPeople(5, 1);
  ASSERT_TRUE(chooser_.SetSelectItem(3));
  PeopleInfo stranger;
  stranger.dGuid.Data1 = 99;
  EXPECT_FALSE(chooser_.DeleteItem(&stranger));
  EXPECT_FALSE(chooser_.DeleteItem(&people_[1]));
  EXPECT_TRUE(chooser_.DeleteItem(&people_[3]));
  EXPECT_EQ(List().RowCount(), 4);
  EXPECT_EQ(List().SelectIndex(), 1);
  EXPECT_EQ(chooser_.Shown().ipeopleId, 101);
  EXPECT_FALSE(chooser_.SetSelectItem(4));
  EXPECT_FALSE(chooser_.SetHostItem(-1));
}

TEST_F(PersonChooserTest, DeletingFromAListWithoutAnOwnerLeavesNothingSelected) {
  std::vector<PeopleInfo> people(3);
  for (std::size_t i = 0; i < people.size(); ++i) {
    people[i].dGuid.Data1 = static_cast<std::uint32_t>(i + 1);
    people[i].sPersonName = "乙";
    chooser_.AddStringItem(&people[i]);
  }
  ASSERT_TRUE(chooser_.SetSelectItem(2));
  EXPECT_TRUE(chooser_.DeleteItem(&people[1]));
  PeopleInfo out;
  EXPECT_FALSE(chooser_.GetSelectItem(&out));
  EXPECT_EQ(chooser_.Shown().sPersonName, "");
}

TEST_F(PersonChooserTest, AnEmptyListOpensWithNoRowsAndReportsNothingChosen) {
  chooser_.InvalidateAll();
  Pump();
  // No person: the default head picture, no name.
  EXPECT_TRUE(Near(HeadPixel(), HeadOf(kOwnerHead), 6));
  EXPECT_FALSE(chooser_.SetHostItem());
  EXPECT_FALSE(chooser_.SetSelectItem(0));
  PeopleInfo out;
  EXPECT_FALSE(chooser_.GetSelectItem(&out));
  EXPECT_FALSE(chooser_.GetHostPeopleInfo(&out));
  OpenList();
  Fade();
  EXPECT_EQ(SentOf(UM_ITEM_DELETE).size(), 1U);
  EXPECT_EQ(ListRectInHost().Height(), 0);
  pw::InjectClick(ScreenPoint(chooser_, 60, 10));  // elsewhere on the button: the list closes
  Pump();
  EXPECT_FALSE(List().IsWindowVisible());
  EXPECT_TRUE(SentOf(UM_ITEM_CHOSEN).empty());
  ASSERT_TRUE(pw::SaveWindowPng(host_, Artifact("person-chooser-empty.png")));
}

}  // namespace
