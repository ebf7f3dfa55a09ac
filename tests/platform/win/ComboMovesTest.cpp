// A drop-down list combo box of many items (the years of a date picker) as a person uses it: the
// list opens as whole rows with the chosen item in view, the wheel scrolls an open list and steps
// a closed one, the paging keys, Home and End move the choice, and typing digits jumps to a year.
#include <string>

#include "platform/win/StdControls.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

constexpr int kId = 70;
constexpr int kFirstYear = 1900, kLastYear = 2100;
constexpr int kItemHeight = 16;
constexpr int kDroppedHeight = 190;  // not a whole number of rows below the field

class ComboMovesTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    parent_ = Make({0, 0, 400, 400});
    combo_ = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                             10, 10, 120, kDroppedHeight, parent_, reinterpret_cast<HMENU>(kId), nullptr, nullptr);
    for (int y = kFirstYear; y <= kLastYear; ++y)
      SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(y).c_str()));
    SendMessageW(combo_, CB_SETITEMHEIGHT, 0, kItemHeight);
    SendMessageW(combo_, CB_SETCURSEL, 2026 - kFirstYear, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo_, &info);
    list_ = info.hwndList;
    SetFocus(combo_);
    Pump();
    ClearLog();
  }
  int Year() const { return kFirstYear + static_cast<int>(SendMessageW(combo_, CB_GETCURSEL, 0, 0)); }
  int Top() const { return static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0)); }
  bool Dropped() const { return SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0) != 0; }
  void Open() {
    pw::AdvanceTime(1000);  // never a double click
    pw::InjectClick(Pt(30, 20));
    Pump();
    ASSERT_TRUE(Dropped());
  }
  int SelChanges() const {
    int n = 0;
    for (WORD code : Notes(parent_, kId)) n += code == CBN_SELCHANGE;
    return n;
  }
  HWND parent_ = nullptr, combo_ = nullptr, list_ = nullptr;
};

TEST_F(ComboMovesTest, TheListOpensAsWholeRowsWithTheChosenItemInView) {
  RECT field;
  GetWindowRect(combo_, &field);
  const int rows = (kDroppedHeight - (field.bottom - field.top) - 2) / kItemHeight;
  for (int year : {2026, kFirstYear, kLastYear}) {
    SCOPED_TRACE(year);
    SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(year - kFirstYear), 0);
    Open();
    RECT client;
    GetClientRect(list_, &client);
    EXPECT_EQ(client.bottom % kItemHeight, 0) << "a row cut at the bottom";
    EXPECT_EQ(client.bottom / kItemHeight, rows);
    const int sel = year - kFirstYear;
    EXPECT_LE(Top(), sel);
    EXPECT_LT(sel, Top() + rows);
    if (year == kLastYear) {
      EXPECT_EQ(Top(), kLastYear - kFirstYear + 1 - rows) << "the last page stays whole";
    }
    pw::InjectKeyPress(VK_ESCAPE);
    Pump();
  }
  // A short list takes only the rows it has.
  HWND few = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 200, 10, 80,
                             kDroppedHeight, parent_, nullptr, nullptr, nullptr);
  for (const wchar_t* s : {L"公历", L"农历"}) SendMessageW(few, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageW(few, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(few, &info);
  RECT client;
  GetClientRect(info.hwndList, &client);
  EXPECT_EQ(client.bottom, 2 * static_cast<int>(SendMessageW(few, CB_GETITEMHEIGHT, 0, 0)));
}

TEST_F(ComboMovesTest, TheWheelScrollsAnOpenListAndStepsAClosedOne) {
  pw::InjectMouseWheel(-WHEEL_DELTA, Pt(30, 20));  // closed: the next year
  Pump();
  EXPECT_EQ(Year(), 2027);
  pw::InjectMouseWheel(2 * WHEEL_DELTA, Pt(30, 20));
  Pump();
  EXPECT_EQ(Year(), 2025);
  EXPECT_EQ(SelChanges(), 2);
  Open();
  const int top = Top();
  RECT lr;
  GetWindowRect(list_, &lr);
  const POINT over{lr.left + 20, lr.top + 30};
  for (int i = 0; i < 5; ++i) pw::InjectMouseWheel(WHEEL_DELTA, over);  // back towards 1900
  Pump();
  EXPECT_TRUE(Dropped());
  EXPECT_EQ(Top(), top - 15);
  EXPECT_EQ(Year(), 2025) << "scrolling an open list chooses nothing";
  for (int i = 0; i < 100; ++i) pw::InjectMouseWheel(WHEEL_DELTA, over);
  Pump();
  EXPECT_EQ(Top(), 0);
  // A row reached by the wheel is chosen by a click.
  RECT row;
  SendMessageW(list_, LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&row));
  pw::InjectClick(POINT{lr.left + 20, lr.top + 1 + row.top + 4});
  Pump();
  EXPECT_FALSE(Dropped());
  EXPECT_EQ(Year(), 1905);
}

TEST_F(ComboMovesTest, PagingHomeAndEndMoveTheChoiceOpenOrClosed) {
  RECT field;
  GetWindowRect(combo_, &field);
  const int page = (kDroppedHeight - (field.bottom - field.top) - 2) / kItemHeight;
  const struct {
    UINT key;
    int year;
  } steps[] = {{VK_NEXT, 2026 + page}, {VK_PRIOR, 2026},     {VK_PRIOR, 2026 - page}, {VK_HOME, kFirstYear},
               {VK_PRIOR, kFirstYear}, {VK_END, kLastYear}, {VK_NEXT, kLastYear},    {VK_UP, kLastYear - 1}};
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "open" : "closed");
    SendMessageW(combo_, CB_SETCURSEL, 2026 - kFirstYear, 0);
    if (open) Open();
    for (const auto& s : steps) {
      pw::InjectKeyPress(s.key);
      Pump();
      EXPECT_EQ(Year(), s.year) << "key " << s.key;
      if (open) {
        const int sel = s.year - kFirstYear;
        EXPECT_LE(Top(), sel);
        EXPECT_LT(sel, Top() + page) << "the choice stays in view";
      }
    }
    EXPECT_EQ(Dropped(), open);
    pw::InjectKeyPress(VK_RETURN);
    Pump();
    EXPECT_FALSE(Dropped());
  }
}

TEST_F(ComboMovesTest, TypingDigitsJumpsToAYear) {
  const struct {
    const wchar_t* typed;
    int pauseBefore;  // ms
    int year;
  } steps[] = {
      {L"1", 0, 1900},    {L"9", 100, 1900},  {L"8", 100, 1980}, {L"5", 100, 1985},  // one prefix: 1985
      {L"2", 2000, 2000}, {L"0", 100, 2000},  {L"3", 100, 2030},                      // a pause starts anew
      {L"x", 100, 2030},                                                              // no item: no change
      {L"1", 100, 1900},                                                              // 2031 does not exist
  };
  for (const auto& s : steps) {
    pw::AdvanceTime(s.pauseBefore);
    pw::InjectText(s.typed);
    Pump();
    EXPECT_EQ(Year(), s.year) << "after " << static_cast<char>(s.typed[0]);
  }
  // In an open list the typed year comes into view.
  Open();
  pw::AdvanceTime(2000);
  pw::InjectText(L"2");
  pw::AdvanceTime(100);
  pw::InjectText(L"1");
  Pump();
  EXPECT_EQ(Year(), 2100);
  EXPECT_LE(Top(), 2100 - kFirstYear);
}

}  // namespace
