// Owner-drawn list boxes: a moved selection redraws the two items with ODA_SELECT and a focus
// change the selected item with ODA_FOCUS; a full paint draws each item with ODA_DRAWENTIRE and
// its state.
#include "platform/win/StdControls.h"
#include "support/WinFixture.h"

using namespace wintest;

namespace {

// One WM_DRAWITEM as the parent received it. The defaulted comparison lets a test compare whole
// sequences, so an extra or missing redraw fails it too.
struct Drawn {
  UINT item;
  UINT action;
  UINT state;
  bool operator==(const Drawn&) const = default;
};

class OwnerDrawActions : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    parent_ = Make({0, 0, 200, 200});
    // Installed before the list box exists, because a list with LBS_OWNERDRAWFIXED asks for its
    // item height while it is being created. Four items of 20 fill 80 of the 100 pixels, so a full
    // paint reaches them all.
    On(parent_, [this](HWND, UINT m, WPARAM, LPARAM l, bool* handled) -> LRESULT {
      if (m == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 20;
        *handled = true;
        return TRUE;
      }
      if (m != WM_DRAWITEM) return 0;
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      // Only the selected and focus bits are kept, so other state bits cannot upset the
      // comparisons.
      drawn_.push_back({dis->itemID, dis->itemAction, dis->itemState & (ODS_SELECTED | ODS_FOCUS)});
      *handled = true;
      return TRUE;
    });
    list_ = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, 10, 10, 150, 100,
                            parent_, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    // Without LBS_HASSTRINGS the list stores lParam as item data and does not read it as a string,
    // so plain numbers will do.
    for (int i = 0; i < 4; ++i) SendMessageW(list_, LB_ADDSTRING, 0, static_cast<LPARAM>(100 + i));
    Pump();
    drawn_.clear();
  }
  // Empties the record as it returns it, so each expectation sees only the redraws since the
  // previous one.
  std::vector<Drawn> Take() {
    auto out = drawn_;
    drawn_.clear();
    return out;
  }
  HWND parent_ = nullptr, list_ = nullptr;
  std::vector<Drawn> drawn_;
};

TEST_F(OwnerDrawActions, SelectionAndFocusMovesRedrawOnlyTheItemsConcerned) {
  SendMessageW(list_, LB_SETCURSEL, 1, 0);
  EXPECT_EQ(Take(), (std::vector<Drawn>{{1, ODA_SELECT, ODS_SELECTED}}));
  SetFocus(list_);
  EXPECT_EQ(Take(), (std::vector<Drawn>{{1, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}}));
  SendMessageW(list_, WM_KEYDOWN, VK_DOWN, 0);
  // The item losing the selection is drawn first, with neither bit set, then the one gaining it.
  EXPECT_EQ(Take(), (std::vector<Drawn>{{1, ODA_SELECT, 0}, {2, ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));
  // One notification for two selection changes: the key press reports its change to the parent,
  // LB_SETCURSEL does not.
  EXPECT_EQ(Notes(parent_, 5), std::vector<WORD>{LBN_SELCHANGE});
  SetFocus(parent_);
  EXPECT_EQ(Take(), (std::vector<Drawn>{{2, ODA_FOCUS, ODS_SELECTED}}));
  InvalidateRect(list_, nullptr, TRUE);
  Pump();
  EXPECT_EQ(Take(), (std::vector<Drawn>{{0, ODA_DRAWENTIRE, 0}, {1, ODA_DRAWENTIRE, 0}, {2, ODA_DRAWENTIRE, ODS_SELECTED},
                                        {3, ODA_DRAWENTIRE, 0}}));
}

}  // namespace
