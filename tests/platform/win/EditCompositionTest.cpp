// The input method's composition in the edit: drawn at the caret, underlined, with its own cursor,
// never part of the text; it ends where the input method ends it, and when the focus moves on (what
// was committed stays, and the word goes into no other field); a read-only edit takes none.
#include <vector>

#include "platform/win/Imm.h"
#include "platform/win/Screen.h"
#include "platform/win/StdControls.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

class EditCompositionTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    parent_ = Make({0, 0, 400, 200});
  }
  HWND Edit(int top, DWORD style = 0, int width = 300) {
    return CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style, 10, top, width, 24,
                           parent_, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(40 + top)), nullptr, nullptr);
  }
  // The edit's pixels as the screen shows them.
  std::vector<COLORREF> Pixels(HWND e) {
    pw::PaintPending();
    RECT r;
    GetWindowRect(e, &r);
    std::vector<COLORREF> out;
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) out.push_back(pw::ScreenPixel(POINT{x, y}));
    return out;
  }
  static int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }
  int Width(HWND e, const std::wstring& text) {
    HDC dc = GetDC(e);
    SendMessageW(e, WM_GETFONT, 0, 0);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ReleaseDC(e, dc);
    return size.cx;
  }
  std::wstring Composition(HWND e) {
    HIMC himc = ImmGetContext(e);
    wchar_t buffer[64] = {};
    const LONG bytes = ImmGetCompositionStringW(himc, GCS_COMPSTR, buffer, sizeof buffer);
    ImmReleaseContext(e, himc);
    return std::wstring(buffer, static_cast<std::size_t>(bytes) / sizeof(wchar_t));
  }
  int CaretX() {
    pw::PaintPending();  // the edit puts its caret where it draws it
    POINT p{};
    GetCaretPos(&p);
    return p.x;
  }
  HWND parent_ = nullptr;
};

TEST_F(EditCompositionTest, TheCompositionIsDrawnAtTheCaretUnderlinedWithItsOwnCursor) {
  HWND e = Edit(10);
  SetWindowTextW(e, L"李明");
  SetFocus(e);
  SendMessageW(e, EM_SETSEL, 1, 1);
  const auto plain = Pixels(e);
  const int before = CaretX();
  pw::InjectComposition(L"zhang", 5, 0, 0);
  const auto composing = Pixels(e);
  EXPECT_GT(Differing(plain, composing), 40) << "the composition is not drawn";
  EXPECT_EQ(TextOfWindow(e), L"李明") << "a composition is no part of the text";
  EXPECT_EQ(CaretX() - before, Width(e, L"zhang")) << "the cursor stands after the composition";
  // The underline: a row below the text inked across the composition's width.
  RECT r;
  GetWindowRect(e, &r);
  const int width = r.right - r.left;
  int underlined = 0;
  for (int y = 0; y < r.bottom - r.top; ++y) {
    int run = 0;
    for (int x = before; x < before + Width(e, L"zhang"); ++x)
      run += composing[static_cast<std::size_t>(y * width + x + 1)] == GetSysColor(COLOR_WINDOWTEXT);
    underlined = std::max(underlined, run);
  }
  EXPECT_GE(underlined, Width(e, L"zhang") - 2) << "no underline under the composition";
  // The input method's cursor inside the word; then its end leaves the text as it was.
  pw::InjectComposition(L"zhang", 2, 0, 0);
  EXPECT_EQ(CaretX() - before, Width(e, L"zh"));
  pw::InjectComposition(L"", 0, 0, 0);
  EXPECT_EQ(Composition(e), L"");
  EXPECT_EQ(Differing(plain, Pixels(e)), 0);
  // The committed word comes as characters, at the caret.
  pw::InjectText(L"张");
  Pump();
  EXPECT_EQ(TextOfWindow(e), L"李张明");
}

TEST_F(EditCompositionTest, MovingTheFocusEndsTheCompositionAndKeepsWhatWasCommitted) {
  HWND surname = Edit(10), given = Edit(50);
  SetFocus(surname);
  pw::InjectText(L"王");
  Pump();
  pw::InjectComposition(L"xiao", 4, 0, 0);
  EXPECT_EQ(Composition(surname), L"xiao");
  SetFocus(given);
  EXPECT_EQ(Composition(surname), L"");
  EXPECT_EQ(TextOfWindow(surname), L"王");
  // The input method had not heard of the move yet: its word goes into no field, until it says
  // it dropped it.
  pw::InjectComposition(L"xiaom", 5, 0, 0);
  EXPECT_EQ(Composition(given), L"");
  pw::InjectComposition(L"", 0, 0, 0);
  pw::InjectComposition(L"ming", 4, 0, 0);
  EXPECT_EQ(Composition(given), L"ming");
  // A click in the field ends it there too.
  RECT r;
  GetWindowRect(given, &r);
  pw::InjectClick(POINT{r.left + 5, r.top + 10});
  Pump();
  EXPECT_EQ(Composition(given), L"");
}

TEST_F(EditCompositionTest, AReadOnlyEditTakesNoCompositionAndALongOneKeepsItsCursorInView) {
  HWND readOnly = Edit(10, ES_READONLY);
  SetFocus(readOnly);
  pw::InjectComposition(L"zhang", 5, 0, 0);
  EXPECT_EQ(Composition(readOnly), L"");
  HWND narrow = Edit(50, 0, 60);
  SetFocus(narrow);
  SetWindowTextW(narrow, L"黄道吉日");
  SendMessageW(narrow, EM_SETSEL, 4, 4);
  pw::InjectComposition(L"zhongguonongliriliyiji", 22, 0, 22);
  pw::PaintPending();
  RECT client;
  GetClientRect(narrow, &client);
  EXPECT_GE(CaretX(), 0);
  EXPECT_LT(CaretX(), client.right) << "the composition's cursor slid out of the field";
}

}  // namespace
