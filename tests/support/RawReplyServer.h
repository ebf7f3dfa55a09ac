#pragma once
// A loopback TCP server that answers every connection with the same bytes, whatever was asked,
// and then closes it: for replies that break HTTP, which the fake HTTP server cannot send, and for
// replies that trickle in one byte at a time. Connections are served one after another.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class RawReplyServer {
 public:
  explicit RawReplyServer(std::string reply);
  ~RawReplyServer();
  RawReplyServer(const RawReplyServer&) = delete;
  RawReplyServer& operator=(const RawReplyServer&) = delete;

  int Port() const { return port_; }
  // The bytes sent to every later connection.
  void SetReply(std::string reply);
  // Later replies go out with their head (up to the blank line) at once and the rest one byte at
  // a time with this pause before each (0: all at once). A trickle is cut short when the server
  // stops.
  void SetBytePause(int milliseconds);
  // The connections accepted so far.
  int Accepted() const { return accepted_; }

 private:
  void Serve();
  std::mutex lock_;
  std::shared_ptr<const std::string> reply_;  // shared with a connection being served, not copied
  int bytePauseMs_ = 0;
  std::atomic<int> accepted_{0};
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace testsupport
