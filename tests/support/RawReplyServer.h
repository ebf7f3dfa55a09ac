#pragma once
// A loopback TCP server that answers every connection with the same bytes, whatever was asked,
// and then closes it: for replies that break HTTP, which the fake HTTP server cannot send.
#include <atomic>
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

 private:
  void Serve();
  std::mutex lock_;
  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace testsupport
