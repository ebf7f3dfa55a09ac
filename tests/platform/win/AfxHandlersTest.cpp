// The CWnd handlers of font, text, icon, printing, menu pop-ups, non-client creation and right
// presses, program activation and the session's end: each message reaches its override with its
// arguments decoded, and the base version keeps the default behaviour. (Narrow texts here are GBK,
// as the sources are compiled.)
#include <signal.h>

#include "platform/base/SystemInfo.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/CMenu.h"
#include "platform/win/CWnd.h"
#include "platform/win/Resources.h"
#include "platform/win/SessionEnd.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

// Logs each message as one line of text in seen, decoded arguments included, so a test can compare
// a whole sequence at once. Overrides that call the base or Default() also keep the standard
// processing; the others end the message here.
class Handlers : public CWnd {
 public:
  std::vector<std::string> seen;
  BOOL agreeToEnd = TRUE;

 protected:
  BOOL OnNcCreate(LPCREATESTRUCT cs) override {
    seen.push_back("nccreate " + platform::WideToGbk(cs->lpszName));
    return CWnd::OnNcCreate(cs);
  }
  // Only the handle is kept, not the CFont, so the caller's font has to outlive its use by the
  // window. OnGetFont hands the same handle back, which makes the pair work without the base
  // class.
  void OnSetFont(CFont* font, BOOL redraw) override {
    seen.push_back(std::string("setfont ") + (font && font->GetSafeHandle() ? "font" : "none") + (redraw ? " redraw" : ""));
    font_ = font ? HFONT(*font) : nullptr;
  }
  HFONT OnGetFont() override { return font_; }
  BOOL OnSetText(LPCWSTR text) override {
    seen.push_back("settext " + platform::WideToGbk(text));
    return CWnd::OnSetText(text);
  }
  HICON OnSetIcon(BOOL big, HICON icon) override {
    seen.push_back(big ? "seticon big" : "seticon small");
    return CWnd::OnSetIcon(big, icon);
  }
  void OnPrint(CDC*, UINT flags) override {
    seen.push_back("print " + std::to_string(flags));
    // Passes WM_PRINT on to the default processing, which answers PRF_CLIENT by sending
    // WM_PRINTCLIENT with the same DC. Without this call OnPrintClient would not run and
    // "printclient dc" would be absent after "print 4".
    Default();
  }
  void OnPrintClient(CDC* dc, UINT) override { seen.push_back(dc && dc->GetSafeHdc() ? "printclient dc" : "printclient"); }
  void OnInitMenuPopup(CMenu* popup, UINT index, BOOL system) override {
    seen.push_back("initmenupopup " + std::to_string(index) + (system ? " system" : "") + (popup ? " menu" : ""));
  }
  void OnUnInitMenuPopup(CMenu* popup, UINT) override { seen.push_back(popup ? "uninitmenupopup menu" : "uninitmenupopup"); }
  void OnNcRButtonDown(UINT hit, CPoint screen) override {
    seen.push_back("ncrdown " + std::to_string(hit) + " " + std::to_string(screen.x) + "," + std::to_string(screen.y));
  }
  void OnActivateApp(BOOL active, DWORD) override { seen.push_back(active ? "activateapp on" : "activateapp off"); }
  BOOL OnQueryEndSession() override {
    seen.push_back("queryendsession");
    return agreeToEnd;
  }
  void OnEndSession(BOOL ending) override { seen.push_back(ending ? "endsession" : "endsession cancelled"); }

 private:
  HFONT font_ = nullptr;
};

class AfxHandlers : public WinTest {};

TEST_F(AfxHandlers, EachMessageReachesItsOverrideDecoded) {
  Handlers w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, L"宿主", WS_POPUP, 10, 10, 100, 60, nullptr, nullptr));
  EXPECT_EQ(w.seen.front(), "nccreate 宿主");
  // Drops what creation logged, so the list compared at the end starts with the font.
  w.seen.clear();
  CFont font;
  font.CreatePointFont(90, L"宋体");
  w.SetFont(&font, TRUE);
  EXPECT_EQ(w.GetFont()->GetSafeHandle(), font.GetSafeHandle());
  w.SetWindowText(L"换肤");
  EXPECT_EQ(TextOfWindow(w), L"换肤");  // the base kept the text
  HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
  w.SendMessage(WM_SETICON, TRUE, reinterpret_cast<LPARAM>(icon));
  EXPECT_EQ(w.SendMessage(WM_GETICON, TRUE), reinterpret_cast<LRESULT>(icon));
  HDC dc = CreateCompatibleDC(nullptr);
  w.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc), 0x4 /* PRF_CLIENT */);
  DeleteDC(dc);
  HMENU menu = CreatePopupMenu();
  // The low word is the index, 2, and the high word the system menu flag, 0, so the entry reads
  // "initmenupopup 2 menu" without " system".
  w.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(2, 0));
  w.SendMessage(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  DestroyMenu(menu);
  // HTCAPTION is 2 and the position is packed as x in the low word and y in the high one, giving
  // "ncrdown 2 40,15".
  w.SendMessage(WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(40, 15));
  // The exact list also fixes the order and shows that reading the font, the text and the icon
  // back adds no entry.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"setfont font redraw", "settext 换肤", "seticon big", "print 4",
                                              "printclient dc", "initmenupopup 2 menu", "uninitmenupopup menu",
                                              "ncrdown 2 40,15"}));
  w.DestroyWindow();
}

TEST_F(AfxHandlers, ActivationComingAndLeavingTellsEveryTopLevelWindow) {
  Handlers a, b;
  ASSERT_TRUE(a.CreateEx(0, nullptr, L"a", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  ASSERT_TRUE(b.CreateEx(0, nullptr, L"b", WS_POPUP, 60, 0, 50, 50, nullptr, nullptr));
  // Leaves the program without an active window, so that showing a counts as activation coming
  // from outside and both windows hear of it.
  SetActiveWindow(nullptr);
  a.seen.clear();
  b.seen.clear();
  a.ShowWindow(SW_SHOW);
  EXPECT_EQ(a.seen, std::vector<std::string>{"activateapp on"});
  EXPECT_EQ(b.seen, std::vector<std::string>{"activateapp on"});
  b.ShowWindow(SW_SHOW);  // within the program: no news
  b.DestroyWindow();
  // Cleared after b is gone, so only what a's own destruction causes is compared.
  a.seen.clear();
  // With a gone the program has no window left to activate, hence "activateapp off". The object
  // outlives its window, so seen can still be read afterwards.
  a.DestroyWindow();
  EXPECT_EQ(a.seen, std::vector<std::string>{"activateapp off"});
}

TEST_F(AfxHandlers, ASigtermEndsTheSessionAndTheMessageLoop) {
  Handlers w;
  w.agreeToEnd = FALSE;  // the session ends anyway
  ASSERT_TRUE(w.CreateEx(0, nullptr, L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // Has to come before raise: the default action of SIGTERM would kill the test process.
  pw::EndSessionOnSigterm();
  w.seen.clear();
  raise(SIGTERM);
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT, which stops the loop before dispatching it, so msg still
  // holds the quit message for the check below.
  BOOL got = TRUE;
  while (got) got = GetMessageW(&msg, nullptr, 0, 0) && (DispatchMessageW(&msg), true);
  EXPECT_EQ(msg.message, WM_QUIT);
  // The refusal from OnQueryEndSession doesn't turn the second entry into "endsession cancelled":
  // OnEndSession is still called with TRUE.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"queryendsession", "endsession"}));
  w.DestroyWindow();
}

TEST(SystemInfo, ACurrentVersionAndAWorkingSetTrimOfTheOwnProcess) {
  OSVERSIONINFOW info{};
  // The size field is still 0 here, and the call is refused until it holds the size of the
  // structure.
  EXPECT_FALSE(GetVersionExW(&info));
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_GT(info.dwMajorVersion, 5u);
  // Passing -1 for both sizes asks for the working set to be trimmed instead of setting limits.
  EXPECT_TRUE(SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<std::size_t>(-1), static_cast<std::size_t>(-1)));
}

}  // namespace
