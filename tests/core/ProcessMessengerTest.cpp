// The process messenger between a host window and a registered window over WM_COPYDATA, with real
// windows on the offscreen back end; and the saved-login reader of the registry.
#include "core/CProcessSendMegMgr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "core/AstroContextHelpers.h"
#include "core/CAstroContext.h"
#include "core/CRegistry.h"
#include "core/ProgramFolderFixture.h"
#include "platform/win/Backend.h"
#include "platform/win/UiThread.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"

namespace {

std::vector<LPARAM> g_codes;
CProcessSendMegMgr* g_messenger = nullptr;

LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_COPYDATA) {
    g_messenger->OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(l));
    return TRUE;
  }
  return DefWindowProcW(h, m, w, l);
}

LRESULT ViewProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == UM_PROCESS_COMMAND) {
    g_codes.push_back(l);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

class ProcessMessengerTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(platform::win::UseBackend("offscreen"));
    platform::win::MarkUiThread();
    using Proc = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
    const std::pair<const wchar_t*, Proc> classes[] = {{L"MessengerHost", HostProc}, {L"MessengerView", ViewProc}};
    for (const auto& [cls, proc] : classes) {
      WNDCLASSW wc{};
      wc.lpfnWndProc = proc;
      wc.lpszClassName = cls;
      RegisterClassW(&wc);
    }
    title_ = L"宿主-" + std::to_wstring(getpid());
    host_ = CreateWindowExW(0, L"MessengerHost", title_.c_str(), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr);
    view_ = CreateWindowExW(0, L"MessengerView", L"view", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(host_ && view_);
    previous_ = GetAppContext();
    SetAppContext(&context_);
    ASSERT_TRUE(context_.RegisterWnd(view_, L"CAlmanaWndView"));
    IProcessSendMegMgr* messenger = nullptr;
    ASSERT_EQ(context_.GetProcessSendMegMgr(&messenger), 1);
    g_messenger = static_cast<CProcessSendMegMgr*>(messenger);
    g_messenger->SetTargetWindowTitle(title_);
    g_codes.clear();
  }
  void TearDown() override {
    DestroyWindow(host_);
    DestroyWindow(view_);
    SetAppContext(previous_);
    DeleteProcessSendMegMgrSingleton();
    ProgramFolderTest::TearDown();
  }
  std::string Received() {
    std::string text;
    g_messenger->GetReceivedText(text);
    return text;
  }
  bool Arrive(const std::string& bytes, ULONG_PTR code = 7) {
    std::vector<char> data(bytes.begin(), bytes.end());
    COPYDATASTRUCT cds{code, static_cast<DWORD>(data.size()), data.data()};
    return g_messenger->OnCopyData(&cds);
  }

  CAstroContext context_;
  IAstroContext* previous_ = nullptr;
  std::wstring title_;
  HWND host_ = nullptr;
  HWND view_ = nullptr;
};

TEST_F(ProcessMessengerTest, TheRefreshNoticeReachesTheRegisteredView) {
  EXPECT_EQ(g_messenger->Send(9936, "refurbsh_cal", "CAlmanaWndView"), TRUE);
  EXPECT_EQ(g_codes, std::vector<LPARAM>{9936});
  EXPECT_EQ(Received(), "refurbsh_cal");

  // A quote is escaped on the way and comes back; double-byte GBK text travels unchanged.
  EXPECT_EQ(g_messenger->Send(1, "say \"hi\" \xC4\xE3\xBA\xC3", "CAlmanaWndView"), TRUE);
  EXPECT_EQ(Received(), "say \"hi\" \xC4\xE3\xBA\xC3");

  g_messenger->SetTargetWindowTitle(L"no such window");
  EXPECT_EQ(g_messenger->Send(2, "lost", "CAlmanaWndView"), 0);
  EXPECT_EQ(g_codes.size(), 2u);
}

TEST_F(ProcessMessengerTest, MessagesThatAreNotForARegisteredWindowAreDropped) {
  ASSERT_TRUE(Arrive(std::string("{\"strSend\":\"refurbsh_cal\",\"strWndName\":\"CAlmanaWndView\"}\n") + '\0' + "tail",
                     9936));
  struct Case {
    const char* what;
    std::string bytes;
    std::string received;  // the received text afterwards
  };
  const Case cases[] = {
      {"not JSON", "{\"strSend\":", "refurbsh_cal"},
      {"not an object", "[1,2]", "refurbsh_cal"},
      {"a number as the text", "{\"strSend\":5,\"strWndName\":\"CAlmanaWndView\"}", "refurbsh_cal"},
      {"an object as the window", "{\"strSend\":\"x\",\"strWndName\":{}}", "refurbsh_cal"},
      {"no window of that name", "{\"strSend\":\"other\",\"strWndName\":\"Nobody\"}", "other"},
      {"no window name", "{\"strSend\":\"none\"}", "none"},
      {"empty", "", "none"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Arrive(c.bytes)) << c.what;
    EXPECT_EQ(Received(), c.received) << c.what;
  }
  // Nothing past cbData is read: the size cuts this message short.
  std::string full = "{\"strSend\":\"cut\",\"strWndName\":\"CAlmanaWndView\"}";
  COPYDATASTRUCT cut{3, 20, full.data()};
  EXPECT_FALSE(g_messenger->OnCopyData(&cut));
  EXPECT_EQ(g_codes, std::vector<LPARAM>{9936});
  EXPECT_FALSE(g_messenger->OnCopyData(nullptr));
}

TEST_F(ProcessMessengerTest, SavedLoginsAreReadUpToTheBufferSize) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\KetraParvelCalendar", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  CRegistry registry;
  registry.m_hKey = key;
  std::wstring out = L"kept";
  EXPECT_FALSE(registry.ReadLoginBlob(out));
  EXPECT_EQ(out, L"kept");
  const std::string fits(4999, 'a');
  ASSERT_EQ(RegSetValueExA(key, "userinfo", 0, REG_SZ, reinterpret_cast<const BYTE*>(fits.c_str()), 5000),
            ERROR_SUCCESS);
  ASSERT_TRUE(registry.ReadLoginBlob(out));
  EXPECT_EQ(out, std::wstring(4999, L'a'));
  const std::string gbk = "\xC4\xE3\xBA\xC3";
  ASSERT_EQ(RegSetValueExA(key, "userinfo", 0, REG_SZ, reinterpret_cast<const BYTE*>(gbk.c_str()), 5),
            ERROR_SUCCESS);
  ASSERT_TRUE(registry.ReadLoginBlob(out));
  EXPECT_EQ(out, L"你好");
  const std::string tooLong(5000, 'b');
  ASSERT_EQ(RegSetValueExA(key, "userinfo", 0, REG_SZ, reinterpret_cast<const BYTE*>(tooLong.c_str()), 5001),
            ERROR_SUCCESS);
  EXPECT_FALSE(registry.ReadLoginBlob(out));
  EXPECT_EQ(out, L"你好");
}

}  // namespace
