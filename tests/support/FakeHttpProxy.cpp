#include "support/FakeHttpProxy.h"
#include "support/FakeHttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <strings.h>

#include <cstdlib>
#include <mutex>
#include <thread>

namespace testsupport {
namespace {

// Headers that belong to one hop and are not passed on.
bool IsHopHeader(const std::string& name) {
  // Content-Length and Transfer-Encoding are dropped because the body is held whole here and
  // httplib frames it anew on the next connection. The last four names are entries httplib adds to
  // a received request itself.
  static const char* const kHop[] = {"Connection", "Proxy-Connection", "Keep-Alive", "Proxy-Authorization",
                                     "TE", "Trailer", "Transfer-Encoding", "Upgrade", "Content-Length",
                                     "REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};
  for (const char* h : kHop) {
    if (strcasecmp(h, name.c_str()) == 0) return true;
  }
  return false;
}

}  // namespace

struct FakeHttpProxy::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  int originPort = 0;
  mutable std::mutex mutex;
  std::vector<std::string> targets;

  void Forward(const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard lock(mutex);
      targets.push_back(req.target);
    }
    // Only the absolute form names the server a proxy is to reach.
    const std::string scheme = "http://";
    if (req.target.compare(0, scheme.size(), scheme) != 0) {
      res.status = 400;
      res.set_content("a proxy needs the absolute address", "text/plain");
      return;
    }
    const std::size_t pathStart = req.target.find('/', scheme.size());
    const std::string path = pathStart == std::string::npos ? "/" : req.target.substr(pathStart);
    httplib::Request out;
    out.method = req.method;
    out.path = path;
    out.body = req.body;
    for (const auto& [name, value] : req.headers) {
      if (!IsHopHeader(name)) out.headers.emplace(name, value);
    }
    httplib::Client origin("127.0.0.1", originPort);
    httplib::Response reply;
    httplib::Error error = httplib::Error::Success;
    if (!origin.send(out, reply, error)) {
      res.status = 502;
      return;
    }
    res.status = reply.status;
    res.body = reply.body;
    for (const auto& [name, value] : reply.headers) {
      if (!IsHopHeader(name)) res.headers.emplace(name, value);
    }
  }
};

FakeHttpProxy::FakeHttpProxy(int originPort) : impl_(std::make_unique<Impl>()) {
  impl_->originPort = originPort;
  Impl* impl = impl_.get();
  auto forward = [impl](const httplib::Request& req, httplib::Response& res) { impl->Forward(req, res); };
  const std::string any = ".*";
  impl_->server.Get(any, forward);
  impl_->server.Post(any, forward);
  impl_->server.Put(any, forward);
  impl_->server.Delete(any, forward);
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) {
    ADD_FAILURE() << "fake proxy could not bind a port";
    return;
  }
  // The thread and the routes hold a plain pointer to Impl, so the destructor has to stop and join
  // before Impl is freed.
  impl_->thread = std::thread([impl] { impl->server.listen_after_bind(); });
  WaitUntilServing(impl_->server);
}

FakeHttpProxy::~FakeHttpProxy() {
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::string FakeHttpProxy::Url() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

std::vector<std::string> FakeHttpProxy::Targets() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->targets;
}

UseHttpProxy::UseHttpProxy(const std::string& proxyUrl) {
  // The value is copied because setenv may invalidate the pointer from getenv. An empty previous_
  // means the variable was not set, which the destructor restores with unsetenv.
  if (const char* old = std::getenv("http_proxy")) previous_ = old;
  setenv("http_proxy", proxyUrl.c_str(), 1);
}

UseHttpProxy::~UseHttpProxy() {
  if (previous_) setenv("http_proxy", previous_->c_str(), 1);
  else unsetenv("http_proxy");
}

}  // namespace testsupport
