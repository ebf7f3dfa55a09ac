#pragma once
// A plain-HTTP forward proxy on 127.0.0.1, for tests of requests made through a proxy. It takes
// requests in the absolute form a proxy must be sent ("GET http://host:port/path HTTP/1.1"),
// records the targets as they arrived, and passes each on to one origin server on this machine,
// whatever host the address names. A request in origin form ("/path") gets 400, as from a real
// proxy, and goes nowhere.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class FakeHttpProxy {
 public:
  // Forwards to 127.0.0.1:originPort.
  explicit FakeHttpProxy(int originPort);
  ~FakeHttpProxy();
  FakeHttpProxy(const FakeHttpProxy&) = delete;
  FakeHttpProxy& operator=(const FakeHttpProxy&) = delete;

  // "http://127.0.0.1:<port>", as a proxy setting names it.
  std::string Url() const;
  // The request targets received, in order.
  std::vector<std::string> Targets() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Names a proxy for plain HTTP in the environment (http_proxy) while it lives, and restores the
// setting it found. Loopback addresses stay bypassed (no_proxy), so use another host name.
class UseHttpProxy {
 public:
  explicit UseHttpProxy(const std::string& proxyUrl);
  ~UseHttpProxy();
  UseHttpProxy(const UseHttpProxy&) = delete;
  UseHttpProxy& operator=(const UseHttpProxy&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace testsupport
