// The process messenger between a host window and a registered window over WM_COPYDATA, with real
// windows on the offscreen back end; and the saved-login reader of the registry.
#include "core/CProcessSendMegMgr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "core/AstroContextHelpers.h"
#include "core/CAstroContext.h"
#include "core/CRegistry.h"
#include "core/ProgramFolderFixture.h"
#include "core/commands/CommandCodes.h"
#include "platform/base/CodePage.h"
#include "platform/win/Backend.h"
#include "platform/win/UiThread.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"

extern char** environ;

namespace {

// Set only for the second process of the round trip. It gives that process its host window's title
// and tells the tests which side they run on.
constexpr const char* kPeerTitle = "ALMANAC_MESSENGER_PEER";
constexpr const char* kPeerOut = "ALMANAC_MESSENGER_OUT";
// Window procedures are plain functions that cannot reach the fixture, so the codes received and
// the messenger are kept in globals that SetUp resets for each test.
std::vector<LPARAM> g_codes;
CProcessSendMegMgr* g_messenger = nullptr;

// Answers TRUE whatever OnCopyData returns, so the sender learns that the host window took the
// message, not that a view received it.
LRESULT HostProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_COPYDATA) {
    g_messenger->OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(l));
    return TRUE;
  }
  return DefWindowProcW(h, m, w, l);
}

// The message carries just the code in lParam; the text is fetched from the messenger.
LRESULT ViewProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == UM_PROCESS_COMMAND) {
    g_codes.push_back(l);
    if (const char* out = std::getenv(kPeerOut)) {  // the peer process writes down what arrived
      std::string text;
      g_messenger->GetReceivedText(text);
      // The file is opened and closed for each message, so the line is written before code 1 ends
      // the peer's message loop.
      std::ofstream(out, std::ios::app) << l << " " << text << "\n";
      if (l == 1) PostQuitMessage(0);
    }
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

// Plays both ends in one process. Send looks up the host window by title, HostProc passes the data
// to OnCopyData, and that forwards the code to the view registered under the name in the message.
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
      // The result is not checked, since SetUp runs once per test and a later test in the same
      // process finds the class names already registered.
      RegisterClassW(&wc);
    }
    const char* peerTitle = std::getenv(kPeerTitle);
    // The process id keeps the title apart from that of another test run on the same desktop,
    // because the target is found by title alone.
    title_ = peerTitle ? platform::Utf8ToWide(peerTitle) : L"宿主-" + std::to_wstring(getpid());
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
    // Aiming the messenger at this process's own host window makes Send loop back, so most tests
    // need no second process.
    g_messenger->SetTargetWindowTitle(title_);
    g_codes.clear();
  }
  // The windows go first, so no message can reach the procedures once the messenger is deleted.
  // The earlier context is put back because context_ dies with the fixture. g_messenger is stale
  // until the next SetUp.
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
  // Hands the bytes straight to OnCopyData without a window, as the sender's data would arrive.
  // The size covers exactly these bytes, with no closing zero added.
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
  EXPECT_EQ(g_messenger->Send(CMD_REFRESH_CALENDAR_VIEW, "refurbsh_cal", "CAlmanaWndView"), TRUE);
  // No message loop runs between Send and this check: the code has reached the view by the time
  // Send returns.
  EXPECT_EQ(g_codes, std::vector<LPARAM>{CMD_REFRESH_CALENDAR_VIEW});
  EXPECT_EQ(Received(), "refurbsh_cal");

  // A quote is escaped on the way and comes back; double-byte GBK text travels unchanged.
  EXPECT_EQ(g_messenger->Send(1, "say \"hi\" \xC4\xE3\xBA\xC3", "CAlmanaWndView"), TRUE);
  EXPECT_EQ(Received(), "say \"hi\" \xC4\xE3\xBA\xC3");

  g_messenger->SetTargetWindowTitle(L"no such window");
  // With no window of that title nothing is delivered, and the view's count stays at the two
  // earlier messages.
  EXPECT_EQ(g_messenger->Send(2, "lost", "CAlmanaWndView"), 0);
  EXPECT_EQ(g_codes.size(), 2u);
}

TEST_F(ProcessMessengerTest, MessagesThatAreNotForARegisteredWindowAreDropped) {
  // What follows the JSON object, here a newline, a zero byte and more text, does not spoil the
  // message.
  ASSERT_TRUE(Arrive(std::string("{\"strSend\":\"refurbsh_cal\",\"strWndName\":\"CAlmanaWndView\"}\n") + '\0' + "tail",
                     CMD_REFRESH_CALENDAR_VIEW));
  struct Case {
    const char* what;
    std::string bytes;
    std::string received;  // the received text afterwards
  };
  // The rows build on each other. A message that cannot be read keeps the earlier text, while a
  // readable one stores its text before the window is looked up, so "other" and "none" replace it
  // although both calls fail.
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
  // The first 20 bytes end inside the second key, at "st, which is no complete JSON. The buffer
  // itself holds a valid message, so reading on would make the call succeed.
  COPYDATASTRUCT cut{3, 20, full.data()};
  EXPECT_FALSE(g_messenger->OnCopyData(&cut));
  EXPECT_EQ(g_codes, std::vector<LPARAM>{CMD_REFRESH_CALENDAR_VIEW});
  EXPECT_FALSE(g_messenger->OnCopyData(nullptr));
}

// The second process of the round trip: its host window and registered view serve until code 1.
TEST_F(ProcessMessengerTest, PeerServesUntilTold) {
  if (!std::getenv(kPeerTitle)) GTEST_SKIP() << "runs inside the round trip's second process";
  // The kernel kills this process when its parent goes away, so a round trip that fails halfway
  // leaves no peer waiting for a message.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The loop ends when GetMessageW returns 0, on the quit message that ViewProc posts for code 1.
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
}

TEST_F(ProcessMessengerTest, ARoundTripToAnotherProcess) {
  if (std::getenv(kPeerTitle)) GTEST_SKIP();
  const std::wstring peerTitle = title_ + L"-peer";
  const std::string out = (temp_.Path() / "arrived.txt").string();
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kPeerTitle) + "=" + platform::WideToUtf8(peerTitle));
  env.push_back(std::string(kPeerOut) + "=" + out);
  // The pointers are taken once env is complete, because growing the vector could move the strings
  // they point into.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // The peer is this same test program, started again with a filter that picks the one serving
  // test.
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe");
  std::string filter = "--gtest_filter=ProcessMessengerTest.PeerServesUntilTold";
  char* argv[] = {const_cast<char*>(exe.c_str()), filter.data(), nullptr};
  pid_t pid = 0;
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // Descriptor 1 is standard output, so the peer's test report does not mix with this one.
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  ASSERT_EQ(spawned, 0);
  HWND peer = nullptr;
  // Waits up to 500 times 20 ms, about 10 seconds, for the peer's host window to appear.
  for (int i = 0; i < 500 && peer == nullptr; ++i) {
    peer = FindWindowW(nullptr, peerTitle.c_str());
    if (peer == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_NE(peer, nullptr);
  g_messenger->SetTargetWindowTitle(peerTitle);
  EXPECT_EQ(g_messenger->Send(CMD_REFRESH_CALENDAR_VIEW, "refurbsh_cal", "CAlmanaWndView"), TRUE);
  EXPECT_EQ(g_messenger->Send(5, "stray", "Nobody"), TRUE);  // answered, forwarded nowhere
  // Code 1 must come last, as it ends the peer.
  EXPECT_EQ(g_messenger->Send(1, "\xC4\xE3\xBA\xC3", "CAlmanaWndView"), TRUE);
  int status = 0;
  // Once the peer has exited its file is complete; reading earlier could miss the last line.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  std::stringstream arrived;
  arrived << std::ifstream(out).rdbuf();
  EXPECT_EQ(arrived.str(), "9936 refurbsh_cal\n1 \xC4\xE3\xBA\xC3\n");
  EXPECT_TRUE(g_codes.empty());  // nothing reached this process's view
}

TEST_F(ProcessMessengerTest, SavedLoginsAreReadUpToTheBufferSize) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\KetraParvelCalendar", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  CRegistry registry;
  registry.m_hKey = key;
  std::wstring out = L"kept";
  // The value does not exist yet: the read fails and leaves the caller's string alone.
  EXPECT_FALSE(registry.ReadLoginBlob(out));
  EXPECT_EQ(out, L"kept");
  // With its closing zero this makes 5000 bytes, the largest value that is still read.
  const std::string fits(4999, 'a');
  ASSERT_EQ(RegSetValueExA(key, "userinfo", 0, REG_SZ, reinterpret_cast<const BYTE*>(fits.c_str()), 5000),
            ERROR_SUCCESS);
  ASSERT_TRUE(registry.ReadLoginBlob(out));
  EXPECT_EQ(out, std::wstring(4999, L'a'));
  // Four bytes of GBK and the closing zero give size 5; they come back as two wide characters.
  const std::string gbk = "\xC4\xE3\xBA\xC3";
  ASSERT_EQ(RegSetValueExA(key, "userinfo", 0, REG_SZ, reinterpret_cast<const BYTE*>(gbk.c_str()), 5),
            ERROR_SUCCESS);
  ASSERT_TRUE(registry.ReadLoginBlob(out));
  EXPECT_EQ(out, L"你好");
  // One byte more, 5001 with the zero, is refused, and the text of the previous read stays.
  const std::string tooLong(5000, 'b');
  ASSERT_EQ(RegSetValueExA(key, "userinfo", 0, REG_SZ, reinterpret_cast<const BYTE*>(tooLong.c_str()), 5001),
            ERROR_SUCCESS);
  EXPECT_FALSE(registry.ReadLoginBlob(out));
  EXPECT_EQ(out, L"你好");
}

}  // namespace
