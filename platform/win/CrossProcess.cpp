// The socket listener that delivers other processes' requests to this process's windows, and the
// client side that finds and sends to windows of other processes.
#include "platform/win/CrossProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/base/PrivateFolder.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/ThreadStart.h"
#include "platform/win/CrossProcessFrame.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinUser.h"

namespace fs = std::filesystem;

namespace platform::win {

namespace {

using detail::FrameKind;
using Clock = std::chrono::steady_clock;

std::atomic<DWORD> g_sendTimeoutMs{5000};
// A peer that connects must send its whole request within this time.
constexpr int kRequestTimeoutMs = 2000;

// Handles of other processes' windows: a tag bit, the process id, and the handle there.
constexpr std::uint64_t kRemoteTag = std::uint64_t{1} << 62;

HWND MakeRemoteHandle(pid_t pid, std::uint64_t handle) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(kRemoteTag | (static_cast<std::uint64_t>(pid) << 32) |
                                                            (handle & 0xffffffffu)));
}

pid_t RemotePid(HWND h) {
  return static_cast<pid_t>((reinterpret_cast<std::uintptr_t>(h) & ~kRemoteTag) >> 32);
}

std::uint64_t RemoteHandle(HWND h) { return reinterpret_cast<std::uintptr_t>(h) & 0xffffffffu; }

fs::path SocketPath(const fs::path& folder, pid_t pid) { return folder / (std::to_string(pid) + ".sock"); }

bool FillAddress(const fs::path& path, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  const std::string text = path.string();
  if (text.size() >= sizeof addr->sun_path) return false;
  std::memcpy(addr->sun_path, text.c_str(), text.size() + 1);
  return true;
}

bool ProcessGone(pid_t pid) { return kill(pid, 0) == -1 && errno == ESRCH; }

// The peer's credentials must name this user (and, when given, the expected process).
bool PeerIsTrusted(int fd, pid_t expectedPid) {
  ucred cred{};
  socklen_t size = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || size != sizeof cred) return false;
  if (cred.uid != geteuid()) return false;
  return expectedPid == 0 || cred.pid == expectedPid;
}

int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool WriteAll(int fd, const std::vector<unsigned char>& bytes, Clock::time_point deadline) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      const int ms = RemainingMs(deadline);
      if (ms == 0 || poll(&p, 1, ms) <= 0) return false;
      continue;
    }
    return false;
  }
  return true;
}

// Reads exactly size bytes before the deadline. While waiting, serve (when given) runs so that
// messages sent to this thread meanwhile are handled, as a sending thread does.
bool ReadAll(int fd, unsigned char* out, std::size_t size, Clock::time_point deadline, detail::ThreadQueue* serve) {
  std::size_t done = 0;
  while (done < size) {
    const int ms = RemainingMs(deadline);
    if (ms == 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, serve ? std::min(ms, 10) : ms);
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) {
      if (serve) detail::ServeSentMessages(*serve);
      continue;
    }
    const ssize_t n = recv(fd, out + done, size - done, MSG_DONTWAIT);
    if (n == 0) return false;
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

// Connects to the listener of process pid after checking who it is, giving up at the deadline. A
// listener that accepts nothing (a stopped or hung process) fills its backlog, and a blocking
// connect would then wait for ever; the socket is non-blocking so the wait stays bounded. A socket
// left by a process that has died is removed.
int ConnectTo(const fs::path& folder, pid_t pid, Clock::time_point deadline) {
  const fs::path path = SocketPath(folder, pid);
  sockaddr_un addr;
  if (!FillAddress(path, &addr)) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  for (;;) {
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) break;
    const int err = errno;
    if (err == EINTR) continue;
    // A full backlog answers EAGAIN at once; try again shortly while time is left.
    if (err == EAGAIN && RemainingMs(deadline) > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(5, RemainingMs(deadline))));
      continue;
    }
    close(fd);
    if ((err == ECONNREFUSED || err == ENOENT) && ProcessGone(pid)) unlink(path.c_str());
    return -1;
  }
  if (!PeerIsTrusted(fd, pid)) {
    close(fd);
    return -1;
  }
  return fd;
}

// One request to process pid; the reply's result, or nullopt when it could not be had in time.
std::optional<std::int64_t> Exchange(pid_t pid, const std::vector<unsigned char>& request, DWORD timeoutMs) {
  const fs::path folder = CrossProcessFolder();
  if (folder.empty()) return std::nullopt;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  Fd conn(ConnectTo(folder, pid, deadline));
  if (conn.fd < 0 || !WriteAll(conn.fd, request, deadline)) return std::nullopt;
  auto self = detail::CurrentQueue();
  unsigned char head[detail::kFrameHeaderSize];
  if (!ReadAll(conn.fd, head, sizeof head, deadline, self.get())) return std::nullopt;
  const auto header = detail::DecodeHeader(head);
  if (!header || header->kind != FrameKind::kReply || header->length != 8) return std::nullopt;
  std::vector<unsigned char> body(header->length);
  if (!ReadAll(conn.fd, body.data(), body.size(), deadline, self.get())) return std::nullopt;
  return detail::DecodeReply(body);
}

std::vector<pid_t> OtherListeners(const fs::path& folder) {
  std::vector<pid_t> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".sock") != 0) continue;
    const std::string digits = name.substr(0, name.size() - 5);
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid > 0 && pid != getpid()) out.push_back(pid);
  }
  return out;
}

LRESULT Deliver(const detail::CopyDataRequest& request) {
  const HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(request.hwnd));
  if (!IsWindow(hwnd)) return 0;
  COPYDATASTRUCT cds{static_cast<ULONG_PTR>(request.dwData), static_cast<DWORD>(request.data.size()),
                     request.data.empty() ? nullptr : const_cast<unsigned char*>(request.data.data())};
  // No handle of the sending process means anything here, so the sender window is null.
  return SendMessageW(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

// Serves one connection: one request, one reply. Malformed or refused requests are answered by
// closing the connection.
void Serve(int fd) {
  if (!PeerIsTrusted(fd, 0)) return;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kRequestTimeoutMs);
  unsigned char head[detail::kFrameHeaderSize];
  if (!ReadAll(fd, head, sizeof head, deadline, nullptr)) return;
  const auto header = detail::DecodeHeader(head);
  if (!header || header->kind == FrameKind::kReply) return;
  std::vector<unsigned char> body(header->length);
  if (!ReadAll(fd, body.data(), body.size(), deadline, nullptr)) return;
  LRESULT result = 0;
  if (header->kind == FrameKind::kFind) {
    const auto find = detail::DecodeFind(body);
    if (!find) return;
    const std::wstring cls = find->className ? Utf8ToWide(*find->className) : std::wstring();
    const std::wstring title = find->title ? Utf8ToWide(*find->title) : std::wstring();
    result = reinterpret_cast<LRESULT>(
        detail::FindLocalWindow(find->className ? cls.c_str() : nullptr, find->title ? title.c_str() : nullptr));
  } else {
    const auto copy = detail::DecodeCopyData(std::move(body));
    if (!copy) return;
    result = Deliver(*copy);
  }
  WriteAll(fd, detail::EncodeReply(result), Clock::now() + std::chrono::milliseconds(kRequestTimeoutMs));
}

// This process's listening socket and the threads that serve it.
class Listener {
 public:
  void Start() {
    const fs::path folder = CrossProcessFolder();
    if (folder.empty()) return;
    path_ = SocketPath(folder, getpid());
    sockaddr_un addr;
    if (!FillAddress(path_, &addr)) return;
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    // A socket under this process id can only be left by a dead process that had it before.
    unlink(path_.c_str());
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || chmod(path_.c_str(), 0600) != 0 ||
        listen(fd_, 16) != 0) {
      close(fd_);
      fd_ = -1;
      return;
    }
    thread_ = platform::StartThread("process message listener", [this] { Run(); });
  }

  ~Listener() {
    if (fd_ < 0) return;
    stopping_ = true;
    shutdown(fd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    for (auto& w : workers_) w.thread.join();
    close(fd_);
    unlink(path_.c_str());
  }

 private:
  void Run() {
    while (!stopping_) {
      const int conn = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (conn < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (stopping_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      Reap();
      // With every worker busy (windows slow to answer) the connection is refused at once rather
      // than served here: a listening thread that waits on a window stops accepting, and every
      // other process that asks this one would then wait on it in turn.
      if (workers_.size() >= kMaxWorkers) {
        close(conn);
        continue;
      }
      auto done = std::make_shared<std::atomic<bool>>(false);
      workers_.push_back(Worker{platform::StartThread("process message worker",
                                                      [conn, done] {
                                                        platform::RunGuarded("process message worker",
                                                                             [conn] { ServeAndClose(conn); });
                                                        *done = true;
                                                      }),
                                done});
    }
  }

  static void ServeAndClose(int conn) {
    Serve(conn);
    close(conn);
  }

  void Reap() {
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (!*it->done) {
        ++it;
        continue;
      }
      it->thread.join();
      it = workers_.erase(it);
    }
  }

  // Each connection is served on its own thread, so that a window slow to answer holds up
  // neither the searches of other processes nor messages to other windows.
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  static constexpr std::size_t kMaxWorkers = 8;

  fs::path path_;
  int fd_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::vector<Worker> workers_;  // touched by the listening thread, then by the destructor
};

}  // namespace

fs::path CrossProcessFolder() { return platform::PrivateRuntimeFolder("almanac-windows"); }

void SetCrossProcessSendTimeout(DWORD milliseconds) { g_sendTimeoutMs = milliseconds; }

}  // namespace platform::win

namespace platform::win::detail {

void StartCrossProcessListener() {
  static std::once_flag once;
  static Listener listener;
  std::call_once(once, [] { listener.Start(); });
}

bool IsRemoteWindow(HWND hwnd) { return (reinterpret_cast<std::uintptr_t>(hwnd) & kRemoteTag) != 0; }

HWND FindRemoteWindow(LPCWSTR className, LPCWSTR title) {
  const fs::path folder = CrossProcessFolder();
  if (folder.empty()) return nullptr;
  FindRequest request;
  if (className) request.className = WideToUtf8(className);
  if (title) request.title = WideToUtf8(title);
  if ((request.className && request.className->size() > kMaxFindText) ||
      (request.title && request.title->size() > kMaxFindText))
    return nullptr;
  const auto frame = EncodeFind(request);
  for (pid_t pid : OtherListeners(folder)) {
    const auto found = Exchange(pid, frame, g_sendTimeoutMs.load());
    if (found && *found > 0 && *found <= 0xffffffff) return MakeRemoteHandle(pid, static_cast<std::uint64_t>(*found));
  }
  return nullptr;
}

LRESULT SendRemoteMessage(HWND hwnd, UINT msg, WPARAM, LPARAM lParam) {
  if (msg != WM_COPYDATA || !lParam) return 0;
  const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (cds->cbData > kMaxCopyDataBytes || (cds->cbData && !cds->lpData)) return 0;
  const auto frame = EncodeCopyData(RemoteHandle(hwnd), cds->dwData, cds->lpData, cds->cbData);
  return Exchange(RemotePid(hwnd), frame, g_sendTimeoutMs.load()).value_or(0);
}

}  // namespace platform::win::detail
