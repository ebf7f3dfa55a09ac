/*
 * Serves one connection at a time on a background thread: Serve accepts, and Answer reads the
 * request, sends a copy of the current reply and half-closes. The lock guards the reply, which
 * SetReply may change while the thread runs; the constructor sets socket and port before it starts
 * the thread.
 */
#include "tests/fuzz/support/RawReplyServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "tests/fuzz/support/FuzzSupport.h"

namespace fuzz {

namespace {

// Reads the request: its head and a body of the length it gives. Gives up after a quiet second.
void ReadRequest(int fd) {
  std::string request;
  // Stays npos until the blank line after the head arrives, then holds the full request size: a
  // head ending at 40 with a length of 5 gives 40 + 4 + 5 = 49.
  std::size_t wanted = std::string::npos;
  char buffer[4096];
  while (wanted == std::string::npos || request.size() < wanted) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 1000) <= 0) return;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
    const std::size_t headEnd = request.find("\r\n\r\n");
    if (wanted == std::string::npos && headEnd != std::string::npos) {
      std::size_t length = 0;
      const std::size_t at = request.find("Content-Length:");
      if (at != std::string::npos && at < headEnd) length = std::strtoul(request.c_str() + at + 15, nullptr, 10);
      wanted = headEnd + 4 + length;
    }
  }
}

}  // namespace

RawReplyServer::RawReplyServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port left at zero lets the system pick a free one, which getsockname reads back.
  Check(listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(listener_, 16) == 0 &&
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0,
        "the reply server listens");
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

// The shutdown makes a blocked accept4 fail, which ends Serve and lets the join return.
RawReplyServer::~RawReplyServer() {
  ::shutdown(listener_, SHUT_RDWR);
  ::close(listener_);
  thread_.join();
}

void RawReplyServer::SetReply(std::string bytes) {
  std::lock_guard guard(lock_);
  reply_ = std::move(bytes);
}

void RawReplyServer::Serve() {
  for (;;) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    Answer(fd);
    ::close(fd);
  }
}

void RawReplyServer::Answer(int fd) {
  ReadRequest(fd);
  std::string reply;
  {
    std::lock_guard guard(lock_);
    reply = reply_;
  }
  for (std::string_view rest = reply; !rest.empty();) {
    // A send may take only part of the bytes; MSG_NOSIGNAL turns a client that hung up into an
    // error here instead of a SIGPIPE.
    const ssize_t n = ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  // The end of the reply is the end of the connection; wait for the client to let go.
  ::shutdown(fd, SHUT_WR);
  char sink[1024];
  pollfd p{fd, POLLIN, 0};
  // Closing with request bytes still unread could reset the connection and lose the end of the
  // reply.
  while (::poll(&p, 1, 1000) > 0 && ::recv(fd, sink, sizeof sink, 0) > 0) {
  }
}

}  // namespace fuzz
