// Multi-line edits made without ES_AUTOHSCROLL wrap their lines to the format rectangle; single-line
// edits report horizontal scrolling with EN_HSCROLL.
#include <filesystem>

#include "platform/gdi/Gdi.h"
#include "platform/win/Screen.h"
#include "platform/win/StdControls.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

class EditWrapTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    parent_ = Make({0, 0, 400, 300});
  }
  HWND Edit(DWORD style, int width, int height = 200, int id = 40) {
    return CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent_,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
  }
  // The first index of every row, found by walking down from the text's start with the keyboard.
  std::vector<int> RowStarts(HWND e) {
    SetFocus(e);
    SendMessageW(e, EM_SETSEL, 0, 0);
    std::vector<int> starts{0};
    for (int i = 1; i < 100; ++i) {
      pw::InjectKeyPress(VK_DOWN);
      Pump();
      DWORD from = 0, to = 0;
      SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
      if (static_cast<int>(to) == starts.back()) break;
      starts.push_back(static_cast<int>(to));
    }
    return starts;
  }
  int TextWidth(HWND e, const std::wstring& s) {
    HDC dc = GetDC(e);
    SIZE size{};
    GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &size);
    ReleaseDC(e, dc);
    return size.cx;
  }
  HWND parent_;
};

TEST_F(EditWrapTest, RowsBreakAtWordsOrCharactersAndFitTheWidth) {
  struct Case {
    const char* name;
    std::wstring text;
    bool breaksAtSpaces;  // every row after the first starts after a space
  };
  const Case cases[] = {
      {"words", L"alpha beta gamma delta epsilon zeta eta theta", true},
      {"CJK without spaces", L"宜嫁娶祭祀祈福求嗣开光出行解除伐木拆卸修造动土上梁", false},
      {"one long word", L"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", false},
  };
  for (const Case& c : cases) {
    HWND e = Edit(ES_MULTILINE | ES_AUTOVSCROLL, 100);
    SetWindowTextW(e, c.text.c_str());
    RECT fr;
    SendMessageW(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fr));
    const std::vector<int> starts = RowStarts(e);
    EXPECT_GT(starts.size(), 1u) << c.name;
    EXPECT_EQ(static_cast<LRESULT>(starts.size()), SendMessageW(e, EM_GETLINECOUNT, 0, 0)) << c.name;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const int end = i + 1 < starts.size() ? starts[i + 1] : static_cast<int>(c.text.size());
      std::wstring row = c.text.substr(static_cast<std::size_t>(starts[i]), static_cast<std::size_t>(end - starts[i]));
      while (!row.empty() && row.back() == L' ') row.pop_back();
      EXPECT_LE(TextWidth(e, row), fr.right - fr.left) << c.name << " row " << i;
      if (i > 0 && c.breaksAtSpaces) {
        EXPECT_EQ(c.text[static_cast<std::size_t>(starts[i]) - 1], L' ') << c.name;
      }
    }
    DestroyWindow(e);
  }
}

TEST_F(EditWrapTest, AutoHScrollAndLineBreaksDecideTheRows) {
  const std::wstring words = L"alpha beta gamma delta epsilon zeta eta theta";
  struct Case {
    const char* name;
    DWORD style;
    std::wstring text;
    LRESULT rows;
  };
  const Case cases[] = {
      {"no wrap with ES_AUTOHSCROLL", ES_MULTILINE | ES_AUTOHSCROLL, words, 1},
      {"explicit breaks only", ES_MULTILINE | ES_AUTOHSCROLL, L"ab\r\n\r\ncd", 3},
      {"short lines need no wrap", ES_MULTILINE, L"ab\r\ncd", 2},
      {"empty", ES_MULTILINE, L"", 1},
  };
  for (const Case& c : cases) {
    HWND e = Edit(c.style, 100);
    SetWindowTextW(e, c.text.c_str());
    EXPECT_EQ(SendMessageW(e, EM_GETLINECOUNT, 0, 0), c.rows) << c.name;
    DestroyWindow(e);
  }
  // A wider edit wraps the same text into fewer rows.
  HWND e = Edit(ES_MULTILINE, 100);
  SetWindowTextW(e, words.c_str());
  const LRESULT narrow = SendMessageW(e, EM_GETLINECOUNT, 0, 0);
  SetWindowPos(e, nullptr, 0, 0, 380, 200, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_LT(SendMessageW(e, EM_GETLINECOUNT, 0, 0), narrow);
}

TEST_F(EditWrapTest, TypingPastTheEdgeContinuesOnTheNextRow) {
  HWND e = Edit(ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER, 120, 60);
  SetFocus(e);
  pw::InjectText(L"今日宜祭祀 祈福 求嗣 开光 出行");
  Pump();
  EXPECT_GE(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 2);
  POINT first;
  SendMessageW(e, EM_SETSEL, 0, 0);
  pw::PaintPending();
  GetCaretPos(&first);
  SendMessageW(e, EM_SETSEL, 100, 100);
  pw::PaintPending();
  POINT last;
  GetCaretPos(&last);
  EXPECT_GT(last.y, first.y);  // the caret went down with the text
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(parent_, std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "platform" / "win" /
                                             "edit-word-wrap.png"));
}

TEST_F(EditWrapTest, AVerticalBarFollowsAndMovesTheRows) {
  HWND e = Edit(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 150, 100, 42);
  std::wstring text;
  for (int i = 0; i < 20; ++i) text += (i ? L"\r\n" : L"") + std::to_wstring(i);
  SetWindowTextW(e, text.c_str());
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(e, SB_VERT, &si);
  EXPECT_EQ(si.nMax, 19);
  const int shown = static_cast<int>(si.nPage);
  ASSERT_GT(shown, 1);
  ASSERT_LT(shown, 20);
  EXPECT_EQ(si.nPos, 0);
  ClearLog();
  struct Case {
    const char* name;
    UINT msg;
    WPARAM code;
    int want;
  };
  const Case cases[] = {
      {"line down", WM_VSCROLL, SB_LINEDOWN, 1},
      {"page down", WM_VSCROLL, SB_PAGEDOWN, 1 + shown},
      {"bottom", WM_VSCROLL, SB_BOTTOM, 20 - shown},
      {"wheel up", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 20 - shown - 3},
      {"thumb", WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 2},
  };
  for (const Case& c : cases) {
    SendMessageW(e, c.msg, c.code, 0);
    EXPECT_EQ(GetScrollPos(e, SB_VERT), c.want) << c.name;
  }
  auto notes = Notes(parent_, 42);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), EN_VSCROLL), 5);
  // A click on the bar's down arrow scrolls one row; the caret going to the end shows the last page.
  RECT wr;
  GetWindowRect(e, &wr);
  pw::InjectClick(Pt(wr.right - 4, wr.bottom - 4));
  Pump();
  EXPECT_EQ(GetScrollPos(e, SB_VERT), 3);
  SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(text.size()), static_cast<LPARAM>(text.size()));
  EXPECT_EQ(GetScrollPos(e, SB_VERT), 20 - shown);
}

TEST_F(EditWrapTest, SingleLineEditsReportHorizontalScrolling) {
  HWND e = Edit(ES_AUTOHSCROLL, 60, 22, 41);
  SetFocus(e);
  ClearLog();
  pw::InjectText(L"ab");
  Pump();
  auto notes = Notes(parent_, 41);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), EN_HSCROLL), 0);  // still fits: nothing slid
  pw::InjectText(L"cdefghijklmnopqrstuvwxyz");
  Pump();
  notes = Notes(parent_, 41);
  EXPECT_GE(std::count(notes.begin(), notes.end(), EN_HSCROLL), 1);
  ClearLog();
  pw::InjectKeyPress(VK_HOME);
  Pump();
  notes = Notes(parent_, 41);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), EN_HSCROLL), 1);  // back to the start
}

}  // namespace
