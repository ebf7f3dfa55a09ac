/*
 * Serves HTTP or HTTPS on a loopback port from a thread of its own, records what arrives and
 * answers it from a handler or a queue of prepared replies. Every route leads to Impl::Answer,
 * which runs on httplib's threads while the test calls the public methods, so the request list,
 * the script and the stop flag share one mutex. Construction binds, starts the thread and waits
 * for the loop; Stop wakes delayed replies, ends the loop and joins.
 */
#include "support/FakeHttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "support/TestCertificates.h"

namespace testsupport {
namespace {

// Headers the server library adds to a request on its own; they were never sent.
bool IsServerAddedHeader(const std::string& name) {
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

// Requests to the fakes must not go through a proxy named in the environment of the machine that
// runs the tests.
void BypassProxiesForFakes() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
      const char* old = std::getenv(name);
      std::string value = "127.0.0.1,localhost,.fake.test,.invalid";
      if (old && *old) value = std::string(old) + "," + value;
      setenv(name, value.c_str(), 1);
    }
  });
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

FakeReply MakeReply(int status, std::string body, int delayMs) {
  FakeReply r;
  r.status = status;
  r.body = std::move(body);
  r.delayMs = delayMs;
  return r;
}

// An absent header and one with an empty value both give ""; HasHeader tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& [n, v] : headers) {
    if (SameName(n, name)) return v;
  }
  return "";
}

bool RecordedRequest::HasHeader(const std::string& name) const {
  for (const auto& h : headers) {
    if (SameName(h.first, name)) return true;
  }
  return false;
}

std::vector<std::string> RecordedRequest::HeaderNames() const {
  std::vector<std::string> names;
  for (const auto& h : headers) names.push_back(h.first);
  return names;
}

struct FakeHttpServer::Impl {
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = 0;
  bool tls = false;

  mutable std::mutex mutex;
  std::condition_variable stopped;
  bool stopping = false;
  std::vector<RecordedRequest> requests;
  std::deque<FakeReply> queued;
  FakeReply defaultReply;
  std::function<FakeReply(const RecordedRequest&)> handler;

  void Answer(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest rec;
    rec.method = req.method;
    rec.target = req.target;
    for (const auto& [name, value] : req.headers) {
      if (!IsServerAddedHeader(name)) rec.headers.emplace_back(name, value);
    }
    rec.body = req.body;
    FakeReply reply;
    std::function<FakeReply(const RecordedRequest&)> h;
    {
      // The request is recorded before any delay, so a test can see it while its reply is still
      // held back. Taking a queued reply under the same lock gives concurrent requests different
      // ones. With a handler set, the queue is left untouched.
      std::lock_guard lock(mutex);
      requests.push_back(rec);
      h = handler;
      if (!h) {
        if (!queued.empty()) {
          reply = queued.front();
          queued.pop_front();
        } else {
          reply = defaultReply;
        }
      }
    }
    // The handler runs on a copy and outside the lock, so it can call Requests() or Reply() on
    // this server without a deadlock, and may run for several requests at once.
    if (h) reply = h(rec);
    if (reply.delayMs > 0) {
      // Waiting on the condition releases the mutex, so other requests are answered during the
      // delay. A stop ends the wait early, and the reply is then filled in as usual.
      std::unique_lock lock(mutex);
      stopped.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping; });
    }
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, reply.contentType);
  }
};

FakeHttpServer::FakeHttpServer(Tls tls) : impl_(std::make_unique<Impl>()) {
  BypassProxiesForFakes();
  impl_->tls = tls == Tls::On;
  if (impl_->tls) {
    const auto& certs = TestCertificates::Get();
    impl_->server = std::make_unique<httplib::SSLServer>(certs.certFile.c_str(), certs.keyFile.c_str());
  } else {
    impl_->server = std::make_unique<httplib::Server>();
  }
  // On either setup failure the constructor returns without a thread; Stop checks joinable() for
  // that reason.
  if (!impl_->server->is_valid()) {
    ADD_FAILURE() << "fake server could not be set up";
    return;
  }
  Impl* impl = impl_.get();
  // Routes of every method (not the pre-routing hook, which runs before the body is read).
  auto answer = [impl](const httplib::Request& req, httplib::Response& res) { impl->Answer(req, res); };
  const std::string any = ".*";
  impl_->server->Get(any, answer);
  impl_->server->Post(any, answer);
  impl_->server->Put(any, answer);
  impl_->server->Patch(any, answer);
  impl_->server->Delete(any, answer);
  impl_->server->Options(any, answer);
  impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) {
    ADD_FAILURE() << "fake server could not bind a port";
    return;
  }
  impl_->thread = std::thread([impl] { impl->server->listen_after_bind(); });
  // A stop before the loop runs would be missed and leave the thread serving for ever.
  WaitUntilServing(*impl_->server);
}

FakeHttpServer::~FakeHttpServer() { Stop(); }

int FakeHttpServer::Port() const { return impl_->port; }

std::string FakeHttpServer::BaseUrl() const {
  return std::string(impl_->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port);
}

std::wstring FakeHttpServer::BaseUrlW() const {
  const std::string url = BaseUrl();
  // Widening byte by byte is enough because the URL is plain ASCII.
  return std::wstring(url.begin(), url.end());
}

void FakeHttpServer::Reply(FakeReply reply) {
  std::lock_guard lock(impl_->mutex);
  impl_->queued.push_back(std::move(reply));
}

void FakeHttpServer::SetDefaultReply(FakeReply reply) {
  std::lock_guard lock(impl_->mutex);
  impl_->defaultReply = std::move(reply);
}

void FakeHttpServer::SetHandler(std::function<FakeReply(const RecordedRequest&)> handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->handler = std::move(handler);
}

std::vector<RecordedRequest> FakeHttpServer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

std::size_t FakeHttpServer::RequestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests.size();
}

RecordedRequest FakeHttpServer::LastRequest() const {
  std::lock_guard lock(impl_->mutex);
  if (impl_->requests.empty()) {
    ADD_FAILURE() << "the fake server received no request";
    return {};
  }
  return impl_->requests.back();
}

void FakeHttpServer::Stop() {
  {
    // The flag is set under the mutex so that a delayed reply cannot miss the wake-up between its
    // check and its sleep. It must come before the join, which would otherwise last as long as the
    // longest delay. A second call, as from the destructor after an explicit Stop, finds nothing
    // to join.
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->stopped.notify_all();
  if (impl_->server) impl_->server->stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

void WaitUntilServing(const httplib::Server& server) {
  // After 5000 naps of 1 ms it returns without reporting that the loop never started.
  for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int RefusedPort() {
  // Bind an ephemeral port, then close it without listening: nothing accepts there afterwards.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  int port = 0;
  // Port 0 lets the system pick a free port, and getsockname reads back which one. If any of the
  // calls fails, the result is 0.
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  if (fd >= 0) ::close(fd);
  return port;
}

}  // namespace testsupport
