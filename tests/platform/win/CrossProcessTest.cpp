// WM_COPYDATA between processes: a second process (this test program, re-run as a peer) owns a
// window; this process finds it by class and title and sends it data over the per-user socket.
#include <fcntl.h>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/win/CrossProcess.h"
#include "platform/win/CrossProcessFrame.h"
#include "support/BoundedWait.h"
#include "support/TestProcess.h"
#include "support/WinFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::win::detail;

constexpr const char* kPeerFlag = "ALMANAC_COPYDATA_PEER";
constexpr ULONG_PTR kHangCode = 0x4e4e;  // the peer's handler blocks for a while before answering
constexpr ULONG_PTR kQuitCode = 0x5151;  // the peer ends its message loop
// The peer sends "ping" to the window whose title the data names (in the sending process) while
// handling the message, and answers that window's result plus one.
constexpr ULONG_PTR kCallBackCode = 0x4343;

// What the peer answers for a copy-data record: a digest of every byte, the size and the code, so
// the sender can tell that all of it arrived unchanged.
LRESULT Digest(ULONG_PTR code, const void* data, DWORD size) {
  std::uint64_t h = 1469598103934665603ull ^ code;
  for (DWORD i = 0; i < size; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  h = (h ^ size) * 1099511628211ull;
  return static_cast<LRESULT>(h & 0x3fffffffffffffffull) | 1;
}

std::thread::id g_peerUiThread;

LRESULT PeerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m != WM_COPYDATA) return DefWindowProcW(h, m, w, l);
  if (std::this_thread::get_id() != g_peerUiThread || w != 0) return -1;
  const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
  if (cds->dwData == kQuitCode) {
    PostQuitMessage(0);
    return 1;
  }
  if (cds->dwData == kCallBackCode) {
    const std::string title(static_cast<const char*>(cds->lpData), cds->cbData);
    const std::wstring wide(title.begin(), title.end());
    HWND back = FindWindowW(nullptr, wide.c_str());
    COPYDATASTRUCT ping{11, 4, const_cast<char*>("ping")};
    return back ? SendMessageW(back, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&ping)) + 1 : -2;
  }
  if (cds->dwData == kHangCode) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  return Digest(cds->dwData, cds->lpData, cds->cbData);
}

TEST(CrossProcessPeer, ServesOneWindow) {
  const char* title = std::getenv(kPeerFlag);
  if (!title) GTEST_SKIP() << "runs inside the cross-process tests' second process";
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  ASSERT_TRUE(platform::win::UseBackend("offscreen"));
  platform::win::MarkUiThread();
  g_peerUiThread = std::this_thread::get_id();
  WNDCLASSW wc{};
  // Class and title are both unique to this peer, so that test runs side by side never meet.
  const std::wstring wide = platform::Utf8ToWide(title);
  const std::wstring cls = L"Class-" + wide;
  wc.lpfnWndProc = PeerProc;
  wc.lpszClassName = cls.c_str();
  RegisterClassW(&wc);
  HWND h = CreateWindowExW(0, cls.c_str(), wide.c_str(), WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
  DestroyWindow(h);
}

// The peer process: started on construction, asked to quit (or killed) on destruction.
class Peer {
 public:
  Peer() {
    static std::atomic<int> serial{0};
    // A title beyond ASCII, as the program's own window titles are.
    title_ = L"Movo每日-" + std::to_wstring(getpid()) + L"-" + std::to_wstring(serial++);
    pid_ = testsupport::StartTestProcess("CrossProcessPeer.ServesOneWindow",
                                         {std::string(kPeerFlag) + "=" + platform::WideToUtf8(title_)});
    // Ready once its window can be found; a peer that dies or never shows one leaves hwnd_ null.
    for (int i = 0; pid_ && i < 1000 && !hwnd_; ++i) {
      hwnd_ = FindWindowW(ClassName().c_str(), Title().c_str());
      if (!hwnd_) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  }

  ~Peer() {
    if (!pid_) return;
    if (hwnd_) {
      COPYDATASTRUCT quit{kQuitCode, 0, nullptr};
      SendMessageW(hwnd_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&quit));
    }
    for (int i = 0; i < 250; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Kill();
  }

  void Kill() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

  HWND hwnd() const { return hwnd_; }
  pid_t pid() const { return pid_; }
  std::wstring Title() const { return title_; }
  std::wstring ClassName() const { return L"Class-" + Title(); }
  fs::path SocketPath() const { return platform::win::CrossProcessFolder() / (std::to_string(pid_) + ".sock"); }

 private:
  std::wstring title_;
  pid_t pid_ = 0;
  HWND hwnd_ = nullptr;
};

LRESULT SendCopy(HWND h, ULONG_PTR code, const std::vector<unsigned char>& bytes) {
  COPYDATASTRUCT cds{code, static_cast<DWORD>(bytes.size()),
                     bytes.empty() ? nullptr : const_cast<unsigned char*>(bytes.data())};
  return SendMessageW(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

LRESULT Expected(ULONG_PTR code, const std::vector<unsigned char>& bytes) {
  return Digest(code, bytes.data(), static_cast<DWORD>(bytes.size()));
}

std::vector<unsigned char> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Writes raw bytes to a listener, ends the sending side, and returns what came back before the
// listener closed the connection (nullopt when the connection could not be made).
std::optional<std::vector<unsigned char>> RawExchange(const fs::path& socketPath, const std::vector<unsigned char>& bytes) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return std::nullopt;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) break;  // the listener may close early on a header it refuses
    done += static_cast<std::size_t>(n);
  }
  shutdown(fd, SHUT_WR);
  std::vector<unsigned char> out;
  unsigned char buf[256];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) break;
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  close(fd);
  return out;
}

void Put32At(std::vector<unsigned char>& frame, std::size_t at, std::uint32_t v) { std::memcpy(frame.data() + at, &v, 4); }

// A listening socket at path (any old one there removed) with the queue length; -1 on failure.
int ListenAt(const fs::path& path, int backlog) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  unlink(path.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, backlog) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

class CrossProcess : public wintest::WinTest {
 protected:
  void SetUp() override {
    if (std::getenv(kPeerFlag)) GTEST_SKIP();
    WinTest::SetUp();
    ASSERT_FALSE(platform::win::CrossProcessFolder().empty());
  }
  void TearDown() override {
    if (std::getenv(kPeerFlag)) return;
    platform::win::SetCrossProcessSendTimeout(5000);
    WinTest::TearDown();
  }
};

TEST_F(CrossProcess, CopyDataArrivesIntactOnTheOwningThreadAndItsResultComesBack) {
  Peer peer;
  ASSERT_NE(peer.hwnd(), nullptr) << "the peer process did not show its window";
  // Found by title alone (as a sender that knows only the title does), and by class alone.
  EXPECT_EQ(FindWindowW(nullptr, peer.Title().c_str()), peer.hwnd());
  EXPECT_EQ(FindWindowW(peer.ClassName().c_str(), nullptr), peer.hwnd());
  EXPECT_EQ(FindWindowW(L"NoSuchClass", peer.Title().c_str()), nullptr);
  EXPECT_FALSE(IsWindow(peer.hwnd()));  // not a window of this process

  std::vector<unsigned char> largest(kMaxCopyDataBytes);
  std::mt19937 random(7);
  for (auto& b : largest) b = static_cast<unsigned char>(random());
  const std::string json = "{\"strSend\":\"refurbsh_cal\",\"strWndName\":\"CAlmanaWndView\"}\n";
  std::vector<unsigned char> withZero = Bytes(json);
  withZero.push_back(0);
  const struct {
    const char* what;
    ULONG_PTR code;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"no bytes", 1, {}},
      {"JSON text with its terminating zero", 9936, withZero},
      {"GBK text", 3, Bytes("\xcc\xe1\xca\xbe")},
      {"zeros and high bytes", 0xffffffff12345678ull, {0, 0xff, 0, 0x80, 0x7f, 0}},
      {"the largest payload", 42, largest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SendCopy(peer.hwnd(), c.code, c.bytes), Expected(c.code, c.bytes));
  }
}

TEST_F(CrossProcess, SenderServesMessagesSentBackWhileItWaits) {
  Peer peer;
  ASSERT_NE(peer.hwnd(), nullptr);
  HWND mine = Make(RECT{0, 0, 40, 40});
  const std::string title = "CopyDataSender-" + std::to_string(getpid());
  SetWindowTextW(mine, std::wstring(title.begin(), title.end()).c_str());
  const auto uiThread = std::this_thread::get_id();
  On(mine, [&](HWND, UINT m, WPARAM, LPARAM l, bool* done) -> LRESULT {
    if (m != WM_COPYDATA) return 0;
    *done = true;
    if (std::this_thread::get_id() != uiThread) return -1;
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
    return Digest(cds->dwData, cds->lpData, cds->cbData);
  });
  EXPECT_EQ(SendCopy(peer.hwnd(), kCallBackCode, Bytes(title)), Expected(11, Bytes("ping")) + 1);
}

TEST_F(CrossProcess, OversizedPayloadIsRefusedAndTheReceiverGoesOn) {
  Peer peer;
  ASSERT_NE(peer.hwnd(), nullptr);
  std::vector<unsigned char> tooLarge(kMaxCopyDataBytes + 1, 'x');
  EXPECT_EQ(SendCopy(peer.hwnd(), 5, tooLarge), 0);
  // Other messages cannot cross: their parameters mean nothing in the other process.
  EXPECT_EQ(SendMessageW(peer.hwnd(), WM_USER + 900, 0, 9936), 0);
  EXPECT_EQ(SendCopy(peer.hwnd(), 5, Bytes("ok")), Expected(5, Bytes("ok")));
}

TEST_F(CrossProcess, HungReceiverDoesNotHangTheSender) {
  Peer peer;
  ASSERT_NE(peer.hwnd(), nullptr);
  platform::win::SetCrossProcessSendTimeout(200);
  EXPECT_EQ(SendCopy(peer.hwnd(), kHangCode, Bytes("wait")), 0);
  // Its process still answers searches while that window's thread is busy.
  platform::win::SetCrossProcessSendTimeout(1000);
  EXPECT_EQ(FindWindowW(nullptr, peer.Title().c_str()), peer.hwnd());
  platform::win::SetCrossProcessSendTimeout(5000);
  // Once its handler returns, the receiver answers again.
  EXPECT_EQ(SendCopy(peer.hwnd(), 8, Bytes("after")), Expected(8, Bytes("after")));
}

TEST_F(CrossProcess, MalformedFramesAreDroppedWithoutAReply) {
  Peer peer;
  ASSERT_NE(peer.hwnd(), nullptr);
  const auto remote = reinterpret_cast<std::uintptr_t>(peer.hwnd()) & 0xffffffffu;
  const auto good = EncodeCopyData(remote, 4, "abcd", 4);
  auto badMagic = good;
  badMagic[0] ^= 0xff;
  auto replyKind = good;
  Put32At(replyKind, 4, 3);
  auto unknownKind = good;
  Put32At(unknownKind, 4, 9);
  auto overBound = good;
  Put32At(overBound, 8, kMaxFrameBody + 1);
  auto sizeTooLarge = good;  // the payload size says more than the frame holds
  Put32At(sizeTooLarge, kFrameHeaderSize + 16, 100);
  auto sizeTooSmall = good;
  Put32At(sizeTooSmall, kFrameHeaderSize + 16, 1);
  auto truncated = good;
  truncated.resize(good.size() - 2);
  auto findOverrun = EncodeFind(FindRequest{std::string("CopyDataPeer"), std::nullopt});
  Put32At(findOverrun, kFrameHeaderSize + 4, 0xfffffff0u);
  auto findFlags = EncodeFind(FindRequest{std::nullopt, std::nullopt});
  Put32At(findFlags, kFrameHeaderSize, 0x80);
  const struct {
    const char* what;
    std::vector<unsigned char> frame;
  } cases[] = {
      {"wrong magic", badMagic},
      {"a reply sent as a request", replyKind},
      {"unknown kind", unknownKind},
      {"length beyond the bound", overBound},
      {"payload size larger than the frame", sizeTooLarge},
      {"payload size smaller than the frame", sizeTooSmall},
      {"frame cut short", truncated},
      {"header only, cut short", {good.begin(), good.begin() + 5}},
      {"find text overrunning the frame", findOverrun},
      {"find with unknown flags", findFlags},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto reply = RawExchange(peer.SocketPath(), c.frame);
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->empty());
  }
  // A well-formed frame to a handle the peer does not have is answered with 0.
  const auto noWindow = RawExchange(peer.SocketPath(), EncodeCopyData(remote + 4000, 4, "abcd", 4));
  ASSERT_TRUE(noWindow.has_value());
  EXPECT_EQ(*noWindow, EncodeReply(0));
  // And the peer still serves well-formed requests.
  EXPECT_EQ(RawExchange(peer.SocketPath(), good), EncodeReply(Digest(4, "abcd", 4)));
  EXPECT_EQ(SendCopy(peer.hwnd(), 4, Bytes("abcd")), Expected(4, Bytes("abcd")));
}

TEST_F(CrossProcess, AnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  std::atomic<int> handled{0};
  HWND h = Make(RECT{0, 0, 40, 40});
  On(h, [&](HWND, UINT m, WPARAM, LPARAM, bool* done) -> LRESULT {
    if (m != WM_COPYDATA) return 0;
    ++handled;
    *done = true;
    return 77;
  });
  const fs::path path = platform::win::CrossProcessFolder() / (std::to_string(getpid()) + ".sock");
  ASSERT_TRUE(fs::exists(path));
  const auto frame = EncodeCopyData(reinterpret_cast<std::uintptr_t>(h), 1, "hi", 2);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  // The child takes another user's identity for the socket's peer check, yet keeps root's file
  // access so that only that check (not the folder's permissions) can turn it away.
  const pid_t child = fork();
  if (child == 0) {
    if (setresuid(65534, 65534, 0) != 0) _exit(3);
    setfsuid(0);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(2);
    if (send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) < 0) _exit(0);
    pollfd p{fd, POLLIN, 0};
    unsigned char buf[64];
    if (poll(&p, 1, 5000) <= 0) _exit(4);
    _exit(recv(fd, buf, sizeof buf, 0) > 0 ? 1 : 0);
  }
  ASSERT_GT(child, 0);
  int status = -1;
  // Served meanwhile, so that a wrongly accepted request would reach the window and be answered.
  PumpUntil([&] { return waitpid(child, &status, WNOHANG) == child; });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: answered, 2: could not connect, 3: no identity change, 4: no close";
  EXPECT_EQ(handled.load(), 0);
  // The same frame from this user is delivered.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
  std::vector<unsigned char> reply(kFrameHeaderSize + 8);
  std::size_t got = 0;
  PumpUntil([&] {
    const ssize_t n = recv(fd, reply.data() + got, reply.size() - got, MSG_DONTWAIT);
    if (n > 0) got += static_cast<std::size_t>(n);
    return got == reply.size() || n == 0;
  });
  close(fd);
  EXPECT_EQ(reply, EncodeReply(77));
  EXPECT_EQ(handled.load(), 1);
}

TEST_F(CrossProcess, ListenerPosingAsAnotherProcessIsNotBelieved) {
  // A socket named for process 1 but served by this process: the name lies about its owner.
  const fs::path fake = platform::win::CrossProcessFolder() / "1.sock";
  const int fd = ListenAt(fake, 4);
  ASSERT_GE(fd, 0);
  // It would claim to have every window asked for.
  std::thread impostor([fd] {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return;
    const int conn = accept(fd, nullptr, nullptr);
    unsigned char head[kFrameHeaderSize];
    if (recv(conn, head, sizeof head, MSG_WAITALL) > 0) {
      const auto reply = EncodeReply(0x10010);
      send(conn, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    close(conn);
  });
  EXPECT_EQ(FindWindowW(nullptr, L"any title at all"), nullptr);
  testwait::JoinWithin(impostor, "the impostor's answer");
  close(fd);
  unlink(fake.c_str());
}

TEST_F(CrossProcess, AListenerThatStoppedAcceptingCostsOnlyTheTimeOut) {
  // A socket under a live process's number whose queue is full: nobody accepts any more.
  const fs::path stuck = platform::win::CrossProcessFolder() / (std::to_string(getppid()) + ".sock");
  const int fd = ListenAt(stuck, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, stuck.c_str(), sizeof addr.sun_path - 1);
  std::vector<int> queued;
  for (;;) {
    const int c = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      close(c);
      break;
    }
    queued.push_back(c);
    ASSERT_LT(queued.size(), 64u);
  }
  platform::win::SetCrossProcessSendTimeout(200);
  std::atomic<bool> answered{false};
  std::thread finder([&] {
    EXPECT_EQ(FindWindowW(L"CopyDataNoSuchClass", nullptr), nullptr);
    answered = true;
  });
  for (int i = 0; i < 500 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(answered);
  // Let a finder still waiting go, then clean up.
  close(fd);
  testwait::JoinWithin(finder, "the finder's search");
  for (int c : queued) close(c);
  unlink(stuck.c_str());
}

TEST_F(CrossProcess, SocketsOfDeadProcessesAreCleanedUp) {
  // A socket left behind by a process that is gone.
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_GT(dead, 0);
  waitpid(dead, nullptr, 0);
  const fs::path stale = platform::win::CrossProcessFolder() / (std::to_string(dead) + ".sock");
  {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, stale.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(fd);
  }
  EXPECT_EQ(FindWindowW(L"CopyDataNoSuchClass", L"nobody has this title"), nullptr);
  EXPECT_FALSE(fs::exists(stale));

  // A peer killed without a chance to clean up: its window is gone for senders too.
  Peer peer;
  ASSERT_NE(peer.hwnd(), nullptr);
  const HWND old = peer.hwnd();
  const fs::path socketPath = peer.SocketPath();
  const std::wstring title = peer.Title();
  peer.Kill();
  EXPECT_EQ(SendCopy(old, 1, Bytes("late")), 0);
  EXPECT_EQ(FindWindowW(nullptr, title.c_str()), nullptr);
  EXPECT_FALSE(fs::exists(socketPath));
}

}  // namespace
