/*
 * Serves a canned reply from one background thread. The constructor listens and starts Serve,
 * which takes a connection, reads its request, copies the reply pointer and the pause under the
 * lock, and sends from those copies. A setter thus affects only replies not yet begun. The
 * destructor raises the stop flag, which Serve checks between polls and pieces.
 */
#include "support/RawReplyServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "support/LoopbackListener.h"

namespace testsupport {

namespace {

// Reads the request head and the body of the length it gives, so that closing the connection
// after the reply resets nothing the client still waits to read. Gives up after two quiet seconds.
void ReadRequest(int conn) {
  std::string request;
  std::size_t wanted = std::string::npos;
  char buffer[4096];
  while (wanted == std::string::npos || request.size() < wanted) {
    pollfd c{conn, POLLIN, 0};
    if (::poll(&c, 1, 2000) <= 0) return;
    const ssize_t n = ::recv(conn, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
    const std::size_t headEnd = request.find("\r\n\r\n");
    if (wanted == std::string::npos && headEnd != std::string::npos) {
      // Fifteen is the length of "Content-Length:". A match behind the head belongs to the body
      // and counts as no length.
      const std::size_t at = request.find("Content-Length:");
      const std::size_t length =
          at != std::string::npos && at < headEnd ? std::strtoul(request.c_str() + at + 15, nullptr, 10) : 0;
      // The 4 covers the blank line: found at 96 with a length of 20, it makes the loop read until
      // 120 bytes are in.
      wanted = headEnd + 4 + length;
    }
  }
}

}  // namespace

RawReplyServer::RawReplyServer(std::string reply) : reply_(std::make_shared<const std::string>(std::move(reply))) {
  int port = 0;
  listener_ = ListenOnLoopback(8, port);
  if (listener_ < 0) {
    ADD_FAILURE() << "raw reply server could not listen";
    return;
  }
  port_ = port;
  thread_ = std::thread([this] { Serve(); });
}

RawReplyServer::~RawReplyServer() {
  stopping_ = true;
  // Joined before the listener closes, because Serve still polls that descriptor. When listening
  // failed there is no thread to join.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

void RawReplyServer::SetReply(std::string reply) {
  auto shared = std::make_shared<const std::string>(std::move(reply));
  std::lock_guard guard(lock_);
  reply_ = std::move(shared);
}

void RawReplyServer::SetBytePause(int milliseconds) {
  std::lock_guard guard(lock_);
  bytePauseMs_ = milliseconds;
}

void RawReplyServer::Serve() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int conn = ::accept(listener_, nullptr, nullptr);
    if (conn < 0) continue;
    ++accepted_;
    ReadRequest(conn);
    std::shared_ptr<const std::string> shared;
    int pauseMs = 0;
    {
      std::lock_guard guard(lock_);
      shared = reply_;
      pauseMs = bytePauseMs_;
    }
    const std::string& reply = *shared;
    const std::size_t headEnd = reply.find("\r\n\r\n");
    // A reply without a blank line has no head, so with a pause set it trickles from its first
    // byte.
    const std::size_t head = headEnd == std::string::npos ? 0 : headEnd + 4;
    for (std::size_t sent = 0; sent < reply.size() && !stopping_;) {
      const bool trickling = pauseMs > 0 && sent >= head;
      if (trickling) ::poll(nullptr, 0, pauseMs);
      // With a pause, a 40-byte head is offered whole and then single bytes follow; a short send
      // goes on from where it stopped.
      const std::size_t piece = trickling ? 1 : (pauseMs > 0 ? head : reply.size()) - sent;
      // Without MSG_NOSIGNAL a client that has already gone would raise SIGPIPE and end the test
      // program.
      const ssize_t n = ::send(conn, reply.data() + sent, piece, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::shutdown(conn, SHUT_WR);
    ::close(conn);
  }
}

}  // namespace testsupport
