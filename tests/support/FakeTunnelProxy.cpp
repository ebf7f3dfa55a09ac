#include "support/FakeTunnelProxy.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/LoopbackListener.h"

namespace testsupport {

namespace {

constexpr int kQuietMs = 50;
constexpr std::size_t kHeadLimit = 8192;

bool SendAll(int fd, const char* data, std::size_t size) {
  for (std::size_t sent = 0; sent < size;) {
    const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// The request head up to its blank line; what came after it (the client's first TLS bytes) goes
// to rest. Empty when the client went away or sent too much without a head.
std::string ReadHead(int fd, const std::atomic<bool>& stopping, std::string& rest) {
  std::string head;
  char buffer[4096];
  while (!stopping && head.size() < kHeadLimit) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kQuietMs) <= 0) continue;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    head.append(buffer, static_cast<std::size_t>(n));
    const std::size_t end = head.find("\r\n\r\n");
    if (end != std::string::npos) {
      rest = head.substr(end + 4);
      head.resize(end);
      return head;
    }
  }
  return {};
}

int ConnectLocal(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Relays bytes both ways until either side closes or the proxy stops.
void Relay(int a, int b, const std::atomic<bool>& stopping) {
  char buffer[16384];
  while (!stopping) {
    pollfd p[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    if (::poll(p, 2, kQuietMs) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::recv(p[i].fd, buffer, sizeof buffer, 0);
      if (n <= 0 || !SendAll(p[1 - i].fd, buffer, static_cast<std::size_t>(n))) return;
    }
  }
}

}  // namespace

FakeTunnelProxy::FakeTunnelProxy() {
  int port = 0;
  listener_ = ListenOnLoopback(16, port);
  if (listener_ < 0) {
    ADD_FAILURE() << "the tunnel proxy could not listen";
    return;
  }
  port_ = port;
  thread_ = std::thread([this] { Serve(); });
}

FakeTunnelProxy::~FakeTunnelProxy() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  for (std::thread& t : tunnels_) t.join();
  if (listener_ >= 0) ::close(listener_);
}

void FakeTunnelProxy::Route(const std::string& target, int localPort) {
  std::lock_guard guard(lock_);
  routes_[target] = localPort;
}

std::string FakeTunnelProxy::Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> FakeTunnelProxy::Targets() const {
  std::lock_guard guard(lock_);
  return targets_;
}

void FakeTunnelProxy::Serve() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, kQuietMs) <= 0) continue;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    // Only this thread touches the list of tunnels; they end when the proxy stops.
    tunnels_.emplace_back([this, client] { Tunnel(client); });
  }
}

void FakeTunnelProxy::Tunnel(int client) {
  std::string rest;
  const std::string head = ReadHead(client, stopping_, rest);
  // "CONNECT host:port HTTP/1.1"
  const std::size_t space = head.find(' '), second = head.find(' ', space + 1);
  const bool connect = head.rfind("CONNECT ", 0) == 0 && second != std::string::npos;
  const std::string target = connect ? head.substr(space + 1, second - space - 1) : std::string();
  int port = 0;
  {
    std::lock_guard guard(lock_);
    if (connect) targets_.push_back(target);
    if (auto it = routes_.find(target); it != routes_.end()) port = it->second;
  }
  const int server = port ? ConnectLocal(port) : -1;
  if (server < 0) {
    const std::string refusal = connect ? "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n"
                                        : "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
    SendAll(client, refusal.data(), refusal.size());
    ::close(client);
    return;
  }
  const std::string established = "HTTP/1.1 200 Connection established\r\n\r\n";
  if (SendAll(client, established.data(), established.size()) && SendAll(server, rest.data(), rest.size())) {
    Relay(client, server, stopping_);
  }
  ::close(server);
  ::close(client);
}

}  // namespace testsupport
